#pragma once
// The color-blind symbol of one bead, compartment or color button: while the player has the
// symbols on, it shows the symbol of its owner's color in the level being played (see
// ColorSymbols.h), and nothing otherwise. A bead's symbol sits on the side of the bead that
// faces the camera, however the bead rolls.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class BallController;
class Scene;
class Transform;
class GameManager;
class HomeCompartmentController;
class Text;
class TextMesh;

class ColorSymbolController : public Component {
 public:
  // The owner: the bead or compartment this object is a child of (looked up every frame, so
  // that a copy of a bead follows its own bead; by type key, since every bead does it), or a
  // color button.
  int buttonEntry = -1;  ///< a color button's entry of the level's final colors (button k)

  GameManager* gameManager = nullptr;  ///< for a button; beads and compartments know theirs
  TextMesh* mark = nullptr;            ///< a bead's or compartment's symbol in the scene
  Text* uiMark = nullptr;              ///< a button's

  /// A "ColorSymbol" child of `parent` at `local`, drawing its symbol in the scene as white
  /// text with a dark rim (it reads on every color), `characterSize` as a TextMesh's.
  static ColorSymbolController* AddInScene(Scene& scene, Transform& parent, Vec3 local, float characterSize);

  /// The slot shown now; -1 for none.
  int GetShownSlot() const { return shownSlot_; }

 protected:
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  struct Owner {
    const BallController* ball = nullptr;
    const HomeCompartmentController* home = nullptr;
    const GameManager* game = nullptr;
  };
  Owner FindOwner() const;
  int Slot(const Owner& owner) const;
  void Show(int slot);
  void FaceCamera(const BallController& ball, const GameManager& game);
  /// A button of a skin level shows its object's icon in the middle: the symbol moves to a
  /// corner, smaller, and back to the middle in a level of colors.
  void PlaceOnButton(bool skin);

  /// The bead, compartment or game this symbol marks, found once (its parent never changes).
  Owner owner_;
  bool ownerKnown_ = false;
  int shownSlot_ = -1;
  int placedSkin_ = -1;     ///< 1 placed for a skin level, 0 for colors, -1 not yet
  int middleFontSize_ = 0;  ///< the button symbol's size in the middle
};

}  // namespace mb
