/*
 * Moves the confetti by hand: Burst draws a random Flight for each piece, and Update advances it
 * and writes position, width and alpha. flights_ runs parallel to pieces, and age_ at 0 marks a
 * burst not yet stepped.
 */
#include "src/ui/ConfettiController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace mb {

void ConfettiController::RemapReferences(const CloneMap& map) { map.RemapAll(pieces); }

float ConfettiController::Next() {
  // xorshift32: small, deterministic, and apart from the engine's random source.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ConfettiController::Burst() {
  age_ = 0;
  seed_ = seed_ * 1664525u + 1013904223u;  // each burst differs from the last
  // Xorshift would stay at zero forever, so the low bit is forced on.
  state_ = seed_ | 1u;
  flights_.resize(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Flight& f = flights_[i];
    const float angle = (90 + spread * (2 * Next() - 1)) * kDegToRad;
    const float speed = launchSpeed * (0.45f + 0.55f * Next());
    f.position = {(Next() - 0.5f) * 500, -300 + 300 * Next()};
    f.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    f.phase = Next() * 2 * kPi;
    f.spin = flutterSpeed * (0.4f + 0.6f * Next());
    f.size = 0.7f + 0.6f * Next();
  }
  // Places the pieces at once, with no time step, so none shows where the last burst left it.
  Update();
}

void ConfettiController::Update() {
  const float dt = age_ == 0 ? 0 : GetEngine().GetTime().deltaTime;
  // The tiny minimum takes age_ off 0 even on a step of no time.
  age_ += std::max(dt, 1e-6f);
  // With the defaults, alpha is 1 until 1.6 seconds, 0.5 at 1.9 and 0 at 2.2.
  const float alpha = std::clamp((duration - age_) / fadeSeconds, 0.0f, 1.0f);
  for (std::size_t i = 0; i < pieces.size() && i < flights_.size(); ++i) {
    Flight& f = flights_[i];
    // Air slows the fall: the pieces drift down rather than drop.
    f.velocity.y = std::max(f.velocity.y - gravity * dt, -700.0f);
    f.velocity.x *= 1 / (1 + 1.2f * dt);
    f.position = f.position + f.velocity * dt;
    Image* piece = pieces[i];
    if (!piece) continue;
    if (auto* rect = piece->GetGameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition(f.position);
    const float flutter = std::cos(f.phase + f.spin * age_);
    piece->GetTransform().SetLocalScale({f.size * (0.25f + 0.75f * std::fabs(flutter)), f.size, 1});
    piece->SetAlpha(alpha);
  }
}

}  // namespace mb
