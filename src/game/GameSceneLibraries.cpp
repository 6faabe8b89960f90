/*
 * Turns the content's skin records into what the renderer's two libraries hold. FillLibraries
 * walks the skin objects and then the skin packs, and the two converters copy each model or icon
 * field by field. IconNameOf decides whether a record's sprite id gives an icon to register.
 */
#include "src/game/GameSceneLibraries.h"

namespace mb {
namespace {

constexpr std::string_view kIconPrefix = "icon:";

}  // namespace

std::string IconNameOf(std::string_view sprite) {
  // substr clamps, so an id shorter than the prefix just compares unequal. A bare "icon:" gives an
  // empty name too, which FillLibraries skips like any other sprite.
  if (sprite.substr(0, kIconPrefix.size()) != kIconPrefix) return {};
  return std::string(sprite.substr(kIconPrefix.size()));
}

std::string SkinObjectModelName(SkinObject object) {
  return "skin/" + std::string(SkinObjectName(object));
}

std::vector<ModelPartData> ToModelParts(const ModelDef& model) {
  std::vector<ModelPartData> parts;
  parts.reserve(model.parts.size());
  for (const ModelPart& part : model.parts) {
    // Of a part's material only the main color is carried over.
    parts.push_back({.primitive = part.primitive,
                     .color = part.material.mainColor,
                     .position = part.position,
                     .rotationDeg = part.rotation,
                     .scale = part.scale});
  }
  return parts;
}

IconData ToIconData(const IconDef& icon) {
  IconData data;
  data.background = icon.background;
  data.shapes.reserve(icon.shapes.size());
  for (const IconShape& shape : icon.shapes) {
    data.shapes.push_back({.shape = shape.shape,
                           .color = shape.color,
                           .center = shape.center,
                           .size = shape.size,
                           .rotationDeg = shape.rotation});
  }
  return data;
}

void FillLibraries(const GameContent& content, ModelLibrary& models, IconLibrary& icons) {
  for (const SkinObjectDef& def : content.skinObjects) {
    models.Set(SkinObjectModelName(def.data.skinObject), ToModelParts(def.model));
    const std::string icon = IconNameOf(def.data.SkinObjectIcon);
    // Without an icon name only the icon is skipped; the model above is already set.
    if (!icon.empty()) icons.Set(icon, ToIconData(def.icon));
  }
  for (const SkinPackDef& def : content.skinPacks) {
    const std::string icon = IconNameOf(def.pack.packIcon);
    if (!icon.empty()) icons.Set(icon, ToIconData(def.icon));
  }
}

}  // namespace mb
