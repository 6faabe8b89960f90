#pragma once
// A burst of confetti over the screen when a level is won: each time its object shows, every
// piece (a small colored image under it, made once with the scene) is thrown up and out from
// near the middle of the screen, flutters (its width swings as it turns over), falls under
// gravity and fades out near the end. Pieces are moved by their anchored positions in the
// element's units; nothing is made or freed while it plays. Its own random sequence, seeded
// anew for each burst, so the game's random choices stay as they were.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Image;

class ConfettiController : public Component {
 public:
  std::vector<Image*> pieces;    ///< children laid out from the centre of this element
  float gravity = 2600;          ///< UI units per second squared
  float launchSpeed = 1900;      ///< UI units per second at the most
  float spread = 70;             ///< degrees either side of straight up
  float duration = 2.2f;         ///< seconds until every piece has faded
  float fadeSeconds = 0.6f;      ///< the fade at the end
  float flutterSpeed = 9;        ///< turns of the width, radians per second at the most

  /// Throws every piece from the start again (called when the object shows).
  void Burst();
  /// Seconds since the burst.
  float GetAge() const { return age_; }

 protected:
  void OnEnable() override { Burst(); }
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  struct Flight {
    Vec2 position, velocity;
    float phase = 0, spin = 0;
    float size = 1;
  };
  float Next();  ///< 0..1

  std::vector<Flight> flights_;  ///< one per piece; sized at the first burst
  std::uint32_t seed_ = 0x9E3779B9u;
  std::uint32_t state_ = 0;
  float age_ = 0;
};

}  // namespace mb
