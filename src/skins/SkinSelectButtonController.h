#pragma once
// One pack's button in the skins panel. It works out the pack's state from the store and
// the pack (not reachable yet, to be won, owned, the current skin, coming soon) and shows
// it: the pack's icon, a question mark with the level counter, the coming-soon face, the
// badge of an owned pack never selected, and the face color and outline of the state. A
// press selects an owned pack. The random unlock highlights candidates through it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/game/GameRecords.h"

namespace mb {

class GameManager;
class Image;
class Outline;
class Text;

class SkinSelectButtonController : public Component {
 public:
  enum class ButtonState { Unaquirable = 0, Unaquired = 1, Aquired = 2, Selected = 3, ComingSoon = 4 };

  ButtonState buttonState = ButtonState::Unaquirable;
  int skinIndex = 0;                   ///< the pack's skin id (position in skinPacks)
  Image* mainButton = nullptr;         ///< the face; its color and Outline show the state
  Text* questionMarkText = nullptr;    ///< face of a pack not owned
  Text* requiredLevelText = nullptr;   ///< level progress of a pack earned by playing
  Text* comingSoonText = nullptr;      ///< face of a pack that is coming soon
  Image* AlertImage = nullptr;         ///< badge of an owned pack never selected
  Image* skinIcon = nullptr;           ///< the pack's picture
  bool showingAlert = false;
  bool isSkinSelected = false;
  bool isSkinAcquired = false;
  bool isAvailableForRandomSelection = false;  ///< exactly in state Unaquired
  bool isComingSoon = false;

  Color ButtonBackgroundUnacquiredColor{0.9058824f, 0.9058824f, 0.9058824f, 1};
  Color ButtonBackgroundAcquiredColor{1, 1, 1, 1};
  Color ButtonBorderUnselectedColor{0.7490196f, 0.7490196f, 0.7490196f, 1};
  Color ButtonBorderSelectedColor{0.227451f, 0.6980392f, 0.9058824f, 1};

  /// Binds the button to its pack and shows the pack's state.
  void InitButton(GameManager* game, int index, const SkinPack& pack);
  /// Whether InitButton has bound it (a button beyond the packs stays unbound and inert).
  bool IsBound() const { return gameManager_ != nullptr; }
  /// Works the state out from the store and the pack, and shows it. A pack earned by
  /// reaching its level is owned here, once.
  void RefreshButton();
  void SetButtonState(ButtonState state);
  /// The press: selects pack 0 or an owned pack, unless the panel's input is disabled.
  void OnButtonPressed();
  /// Owned from now on; the look stays until the next refresh.
  void AquireThisSkin();
  /// Owned, the current skin and selected once; then selected in the game.
  void AquireAndSelectThisSkin();
  /// The random unlock's highlight, on candidates only.
  void SetRandomSelected();
  void ClearRandomSelected();

  void RemapReferences(const CloneMap& map) override;

 private:
  static constexpr float QuestionMarkRaisedY = 46;   ///< anchored height above the level text
  static constexpr float SelectedBorderWidth = 10;   ///< outline distance, both axes
  static constexpr float UnselectedBorderWidth = 5;

  Outline* MainOutline() const;
  void ShowOutline(Color color, float distance);
  void ShowIcon();
  void ShowLevelCounter();
  void SendEarnedByLevel();

  GameManager* gameManager_ = nullptr;
  SkinPack skinPack_;
};

const char* ButtonStateName(SkinSelectButtonController::ButtonState state);

}  // namespace mb
