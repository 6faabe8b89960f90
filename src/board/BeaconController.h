#pragma once
// One beacon of the last-bead shine: a glowing marker left where one of the last beads out
// of its compartment lay. The game keeps a pool of them and places them; they never follow
// a bead.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class MeshRenderer;

class BeaconController : public Component {
 public:
  MeshRenderer* mesh = nullptr;  ///< the marker itself: takes the color, main and emission
  /// A soft light over the marker; takes the color's hue at its own, see-through alpha.
  MeshRenderer* glow = nullptr;
  Color color = Color::White();  ///< the color last given

  BeaconController() = default;
  BeaconController(const BeaconController& other);

  /// Moves the beacon to `position` and colors it.
  void SetBeaconAtPosition(Color color, Vec3 position);

 protected:
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace mb
