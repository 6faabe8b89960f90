#pragma once
// A body simulated by the physics world. Its colliders are the solid colliders on its object
// and on child objects (down to the next Rigidbody). A dynamic body is moved by the
// simulation and its pose is written back to the transform after each step; a kinematic body
// follows its transform (also when a parent moves it) and pushes dynamic bodies with its
// real velocity. Setting the transform of a dynamic body moves the body there.
//
// Drag is a per-second coefficient applied each step as v <- v / (1 + drag * dt).
// The centre of mass is the object's origin.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

struct BodyState;

enum class ForceMode {
  Force,          ///< newtons, over the next step: v += F / m * dt
  Acceleration,   ///< units/s^2, over the next step, mass ignored
  Impulse,        ///< N*s, at once: v += J / m
  VelocityChange  ///< units/s, at once
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  /// Kilograms, > 0 (smaller values are raised to 1e-4).
  float GetMass() const { return mass_; }
  void SetMass(float mass);
  /// Per-second linear drag, >= 0.
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  /// Per-second angular drag, >= 0.
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool IsKinematic() const { return isKinematic_; }
  /// Takes effect at the next physics step.
  void SetIsKinematic(bool kinematic);
  bool UsesGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  /// Units per second, world space.
  Vec3 GetVelocity() const;
  void SetVelocity(Vec3 velocity);
  /// Radians per second, world space.
  Vec3 GetAngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  /// Wakes the body. Ignored by kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// Moves the body's object (a kinematic body is driven there during the next step).
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend struct BodyAccess;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  // Motion asked for before the body reaches the world.
  Vec3 pendingVelocity_;
  Vec3 pendingAngularVelocity_;
  Vec3 pendingForce_;
  std::unique_ptr<BodyState> state_;
};

}  // namespace mb
