#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world
// values derived from the chain of parents. Every change bumps a version so that systems
// that mirror transforms (physics bodies, drawing) know what moved.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mb {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }

  // Hierarchy. Re-parenting keeps the world pose by default, as the common engines do.
  Transform* GetParent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  /// Child at `index`, or null when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& GetChildren() const { return children_; }
  /// Room for `count` more children, so that objects put under this one later (in play, say)
  /// do not touch the heap.
  void ReserveMoreChildren(int count) { children_.reserve(children_.size() + static_cast<std::size_t>(count)); }
  /// Direct child with that name, or null.
  Transform* FindChild(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Local values.
  Vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  void SetLocalPose(Vec3 position, Quat rotation);

  // World values.
  Vec3 GetPosition() const;
  void SetPosition(Vec3 world);
  Quat GetRotation() const;
  void SetRotation(Quat world);
  Vec3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  /// World scale as the product of the scales up the chain (no shear).
  Vec3 GetLossyScale() const;
  void SetLossyScale(Vec3 world);
  /// World position and rotation in one call (cheaper than two).
  void SetPose(Vec3 worldPosition, Quat worldRotation);

  Vec3 GetForward() const { return GetRotation() * Vec3::Forward(); }
  Vec3 GetRight() const { return GetRotation() * Vec3::Right(); }
  Vec3 GetUp() const { return GetRotation() * Vec3::Up(); }

  /// Turns the forward axis toward `target`, with the up axis toward `upHint`.
  void LookAt(Vec3 target, Vec3 upHint = Vec3::Up());
  /// Rotates by `degrees` about `axis` given in the object's own space.
  void Rotate(Vec3 axis, float degrees);
  /// Rotates by Euler angles (degrees) in the object's own space.
  void RotateEuler(Vec3 degrees);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return GetRotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return GetRotation().Inverse() * world; }

  /// Grows whenever this transform or any parent changed or the chain was re-parented.
  std::uint64_t GetChainVersion() const;
  std::uint64_t GetVersion() const { return version_; }

 private:
  friend class Scene;
  void Touch();
  void DetachFromParent();
  /// Derives the world position and rotation again unless nothing in the chain has changed
  /// since they were (a change anywhere in it gives its chain version a new, larger value).
  void RefreshWorld() const;

  // The chain version's walk reads the parent and the version of every transform above: side
  // by side, with the object's layer just before (GameObject), one cache line per object.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  // Kept for children, asked each frame by physics, triggers and controllers: derived the
  // same way every time, so a kept value is the value that would be derived now.
  static constexpr std::uint64_t kNotDerived = ~std::uint64_t{0};
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable std::uint64_t worldDerivedAt_ = kNotDerived;
};

}  // namespace mb
