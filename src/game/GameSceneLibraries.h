#pragma once
// The models and icons the renderer draws for the game: every skin object's model and icon
// and every skin pack's icon, named as the records' sprite ids name them ("icon:skin/Apple"
// draws icon "skin/Apple"; the model of a skin object is "skin/Apple" as well).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IconData.h"
#include "engine/core/Model.h"
#include "src/game/Content.h"

namespace mb {

/// The library name an "icon:<name>" sprite id draws; empty for any other sprite.
std::string IconNameOf(std::string_view sprite);
/// The name of skin object `object`'s model in the model library.
std::string SkinObjectModelName(SkinObject object);

std::vector<ModelPartData> ToModelParts(const ModelDef& model);
IconData ToIconData(const IconDef& icon);

/// Adds the models and icons of the content's skin objects and skin packs.
void FillLibraries(const GameContent& content, ModelLibrary& models, IconLibrary& icons);

}  // namespace mb
