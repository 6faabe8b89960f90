/*
 * Builds canvas elements from code. At and Fill work out a layout, Element makes a scene object
 * that carries it, and AddImage and AddText put a picture or a label on such an object.
 * LabelledImage chains these steps.
 */
#include "src/game/GameSceneUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mb::ui {

// With the pivot on the anchor, the position is the offset between matching points: anchor {1, 1}
// and position {-50, -120} leave 50 pixels free on the right and 120 above.
RectLayout At(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .anchoredPosition = position,
          .sizeDelta = size};
}

// Between stretched anchors sizeDelta adds to the parent's size, so an inset of 12 gives -24, 12
// for each side.
RectLayout Fill(float inset) {
  return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f},
          .anchoredPosition = {0, 0}, .sizeDelta = {-2 * inset, -2 * inset}};
}

GameObject* Element(Scene& scene, const std::string& name, Transform* parent, const RectLayout& layout) {
  GameObject* object = scene.CreateObject(name, parent);
  object->AddComponent<RectTransform>(layout);
  return object;
}

Image* AddImage(GameObject* object, Color color, const std::string& sprite) {
  auto* image = object->AddComponent<Image>(color);
  image->SetSprite(sprite);
  return image;
}

Text* AddText(GameObject* object, const std::string& text, int fontSize, Color color) {
  auto* label = object->AddComponent<Text>(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(TextAnchor::MiddleCenter);
  // Labels never take the pointer, so a press on a labelled button reaches the button.
  label->SetRaycastTarget(false);
  return label;
}

Image* LabelledImage(Scene& scene, const std::string& name, Transform* parent,
                     const RectLayout& layout, Color color, const std::string& label, int fontSize) {
  GameObject* object = Element(scene, name, parent, layout);
  Image* image = AddImage(object, color);
  // An empty label makes no child at all.
  if (!label.empty()) AddText(Element(scene, "Label", &object->GetTransform(), Fill()), label, fontSize);
  return image;
}

GameObject* Hidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

}  // namespace mb::ui
