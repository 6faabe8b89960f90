#pragma once
// Raw Bullet beside the game: a second Bullet world, set up like the game's, holding copies
// of every solid body of the game's world (same shapes, masses, materials, filters, flags).
// Before each step the copies take the game's current poses and velocities, so the raw step
// simulates exactly what the game's step did, without the component layer around it.

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/BulletWorld.h"

namespace mb {

class PhysicsWorld;

class RawMirror {
 public:
  /// Copies the solid bodies of `game`'s world as they are now (triggers are not Bullet
  /// bodies of their own there, and contact-free objects are left out).
  explicit RawMirror(PhysicsWorld& game);
  ~RawMirror();
  RawMirror(const RawMirror&) = delete;
  RawMirror& operator=(const RawMirror&) = delete;

  /// The game's bodies (removed ones dropped, new ones copied), poses, velocities, sleep
  /// states, masses, filters and kinematic flags onto the copies.
  void Sync();
  void Step(float dt) { raw_.Step(dt); }
  int GetBodyCount() const { return static_cast<int>(copies_.size()); }

 private:
  struct Copy {
    const btRigidBody* original;
    std::unique_ptr<btRigidBody> body;
  };
  static bool IsMirrored(const btRigidBody& original);
  void MatchBodies();

  btDiscreteDynamicsWorld& game_;
  BulletWorld raw_;
  std::vector<Copy> copies_;
  std::unordered_set<const btRigidBody*> live_;  ///< scratch of MatchBodies
};

}  // namespace mb
