#pragma once
// The records the game reads as configuration (colors, skin objects, skin packs, button
// layouts) and the live groups of beads. Plain data: authored in content, built into the
// scene at start-up, only read by the code afterwards.

#include <string>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "src/game/GameTypes.h"

namespace mb {

class BallController;
class GameObject;

/// A sprite id known to the renderer ("icon:skin/Apple", "icon:pack/3"); empty means none.
using SpriteRef = std::string;

/// The look of one bead color. GameManager::ballColorSchemes is indexed by color value.
struct BallColorScheme {
  BallColor ballColor = BallColor::Blue;   ///< equals the entry's position; not read
  MaterialRef BallColorMaterial;           ///< beads and compartment meshes of this color
  Color BallHighlightColor = Color::White();  ///< flash color of a highlighted bead
  Color UIColor = Color::White();          ///< compartment percentage text
  Color SpriteColor = Color::White();      ///< button, tube sprites, beacon
};

/// The look of one skin object.
struct SkinObjectData {
  SkinObject skinObject = SkinObject::NonSkinObject;  ///< the lookup key
  BallController* skinObjectPrefab = nullptr;  ///< template cloned for each bead
  Color UIColor = Color::White();              ///< compartment percentage text
  Color SpriteColor = Color::White();  ///< button, tube sprites, compartment tint
  SpriteRef SkinObjectIcon;            ///< icon on the object's button
};

/// One selectable skin of the skins panel; its position in GameManager::skinPacks is its
/// skin id, and id 0 stands for the standard colored beads.
struct SkinPack {
  std::string name;  ///< editor label; not read
  bool ComingSoon = false;
  SpriteRef packIcon;
  std::vector<SkinObject> skinsInPack;  ///< a skin level's skin ids index this
  bool availableForRandomSelection = false;
  int availableAfterLevel = 0;  ///< user-facing level number from which it is earned
  int availableAfterLevelRangeStart = 0;
  int availableAfterLevelRangeEnd = 0;
  int autoEnableAfterLevel = 0;  ///< not read
};

/// One layout of the color buttons, for levels with numColorsForLevel colors or skins.
struct UIButtonConfig {
  int numColorsForLevel = 0;
  GameObject* buttonConfigPanel = nullptr;  ///< the panel; shown once the player has tapped
  std::vector<Image*> buttons;    ///< one per entry of the level's final list
  std::vector<Image*> skinIcons;  ///< one per button, shown in skin levels only
  Image* SelectedButtonImage = nullptr;  ///< marker over the selected button
};

/// The live beads of one color.
struct BallColorList {
  BallColor ballColor = BallColor::Blue;
  std::vector<BallController*> balls;
};

/// The live beads of one skin object.
struct SkinObjectList {
  SkinObject skinObject = SkinObject::NonSkinObject;
  std::vector<BallController*> balls;
};

}  // namespace mb
