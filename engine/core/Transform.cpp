/*
 * Stores local position, rotation and scale, and derives the world values through the chain of
 * parents. World setters convert into the parent's space and end in the local setters, which stamp
 * a new version through Touch. For a transform with a parent, world position and rotation are kept
 * and derived again only when the chain version differs from the one they were derived at.
 * SetParent updates the links on both sides and tells the owner when its activity in the hierarchy
 * changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace mb {
namespace {

// One counter for all transforms: a change anywhere gets a number larger than any before,
// so the largest version up a chain tells whether anything in it changed.
std::uint64_t g_versionCounter = 0;

Vec3 SafeDivide(Vec3 a, Vec3 b) {
  // A zero divisor gives 0 instead of infinity: (6, 4, 5) by (2, 0, 1) is (3, 0, 5). An axis
  // scaled to zero therefore can't be recovered by the inverse.
  auto div = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

void Transform::Touch() { version_ = ++g_versionCounter; }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::FindChild(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_->GetName() == name) return child;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world values and the activity depend on the old parent, so they are read before the links
  // change.
  const Vec3 worldPos = GetPosition();
  const Quat worldRot = GetRotation();
  const Vec3 worldScale = GetLossyScale();
  const bool wasActive = owner_->IsActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPose(worldPos, worldRot);
    SetLossyScale(worldScale);
  }
  // Needed even when no local value changed. A transform at version 12, moved from a parent at 5
  // to one at 9, would otherwise keep chain version 12 and go on using its old world values.
  Touch();
  if (wasActive != owner_->IsActiveInHierarchy()) owner_->OnHierarchyActivityChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
  localPosition_ = position;
  localRotation_ = rotation.Normalized();
  Touch();
}

// Needs a parent; GetPosition and GetRotation return the local value for a root before they get
// here.
void Transform::RefreshWorld() const {
  const std::uint64_t version = GetChainVersion();
  if (version == worldDerivedAt_) return;
  worldPosition_ = parent_->TransformPoint(localPosition_);
  worldRotation_ = parent_->GetRotation() * localRotation_;
  worldDerivedAt_ = version;
}

Vec3 Transform::GetPosition() const {
  if (!parent_) return localPosition_;
  RefreshWorld();
  return worldPosition_;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::GetRotation() const {
  if (!parent_) return localRotation_;
  RefreshWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? parent_->GetRotation().Inverse() * world : world);
}

void Transform::SetPose(Vec3 worldPosition, Quat worldRotation) {
  if (!parent_) {
    SetLocalPose(worldPosition, worldRotation);
    return;
  }
  SetLocalPose(parent_->InverseTransformPoint(worldPosition),
               parent_->GetRotation().Inverse() * worldRotation);
}

Vec3 Transform::GetLossyScale() const {
  return parent_ ? Scale(parent_->GetLossyScale(), localScale_) : localScale_;
}

void Transform::SetLossyScale(Vec3 world) {
  SetLocalScale(parent_ ? SafeDivide(world, parent_->GetLossyScale()) : world);
}

void Transform::LookAt(Vec3 target, Vec3 upHint) {
  const Vec3 dir = target - GetPosition();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (dir.SqrLength() == 0) return;
  SetRotation(Quat::LookRotation(dir, upHint));
}

void Transform::Rotate(Vec3 axis, float degrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
}

void Transform::RotateEuler(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order. With position x = 1, scale 2 and no rotation, local x
  // = 3 goes to 7, and back as (7 - 1) / 2 = 3.
  return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

std::uint64_t Transform::GetChainVersion() const {
  std::uint64_t v = version_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
  return v;
}

}  // namespace mb
