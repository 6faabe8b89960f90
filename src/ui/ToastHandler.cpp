/*
 * Carries one toast from its message to its end. InitToast sets the text, sizes the background
 * from the message's length in UTF-16 units and starts FadeOut, which runs the callback and then
 * destroys the toast. Move turns a slot number into a height for MoveToHeight, which slides the
 * toast's own rectangle. Slides and fades run on the engine's TweenRunner; without one, a slide
 * jumps to its end and a fade ends the toast at once. The background must have its size before a
 * slide is worked out from GetBackgroundHeight.
 */
#include "src/ui/ToastHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mb {
namespace {

RectTransform* RectOf(const Component* component) {
  return component ? component->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

int Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // continues the character before
    units += byte >= 0xF0 ? 2 : 1;        // a four-byte character is a surrogate pair
  }
  return units;
}

Vec2 ToastBackgroundSize(int codeUnits) {
  // A negative count is taken as 0 and gives 100 by 150. Ten units give 600 by 150; 11 to 19 stay
  // 600 wide and are 200 high, and 20 is 250 high.
  const int n = std::max(codeUnits, 0);
  const float width = static_cast<float>(std::min(n, 10) * 50 + 100);
  const float height = n <= 10 ? 150.0f : static_cast<float>((n / 10) * 50 + 150);
  return {width, height};
}

// move_ is left empty, so that a clone's first MoveToHeight does not kill a slide that belongs to
// the original.
ToastHandler::ToastHandler(const ToastHandler& other)
    : Component(other), image(other.image), text(other.text) {}

void ToastHandler::RemapReferences(const CloneMap& map) {
  map.Remap(image);
  map.Remap(text);
}

void ToastHandler::InitToast(const std::string& str, std::function<void()> callback) {
  if (text) text->SetText(str);
  if (RectTransform* background = RectOf(image)) {
    background->SetSize(ToastBackgroundSize(Utf16Length(str)));
  }
  FadeOut(std::move(callback));
}

void ToastHandler::FadeOut(std::function<void()> callback) {
  GameObject* self = &GetGameObject();
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  if (!tweens) {
    // The callback comes before Destroy here and at the end of the fade, so ToastManager drops its
    // pointer while the toast still exists.
    if (callback) callback();
    GetScene().Destroy(self);
    return;
  }
  if (text) {
    Text* label = text;
    tweens->TweenAlpha(
        self, [label] { return label->GetColor(); }, [label](Color c) { label->SetColor(c); }, 0,
        kTextFadeSeconds);
  }
  Image* background = image;
  // Without a background, a delayed call of the same length stands in, so the toast still ends
  // after 3 seconds.
  Tween fade = background
                   ? tweens->TweenAlpha(
                         self, [background] { return background->GetColor(); },
                         [background](Color c) { background->SetColor(c); }, 0, kBackgroundFadeSeconds)
                   : tweens->DelayedCall(kBackgroundFadeSeconds, {});
  // The fade is linked to this toast, so it never calls back once the toast is gone.
  fade.SetTarget(self).OnComplete([this, self, done = std::move(callback)] {
    if (done) done();
    GetScene().Destroy(self);
  });
}

float ToastHandler::GetBackgroundHeight() const {
  const RectTransform* background = RectOf(image);
  return background ? background->GetSize().y : 0.0f;
}

void ToastHandler::Move(float speed, int targetPos) {
  MoveToHeight(speed, GetBackgroundHeight() * static_cast<float>(targetPos));
}

void ToastHandler::MoveToHeight(float speed, float height) {
  RectTransform* rect = RectOf(this);
  if (!rect) return;
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  if (!tweens) {
    rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, height});
    return;
  }
  // A newer slot replaces the slide still under way; two slides would fight over the value.
  tweens->Kill(move_);
  move_ = tweens->TweenFloat(
      &GetGameObject(), [rect] { return rect->GetAnchoredPosition().y; },
      [rect](float v) { rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, v}); }, height,
      speed);
}

}  // namespace mb
