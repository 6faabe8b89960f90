/*
 * Keeps components in step with the active flags of their object and its parents. SetActive
 * compares the hierarchy state before and after a change and refreshes the subtree only when it
 * differs; Attach refreshes just the new component.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace mb {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : scene_(&scene), id_(id), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->GetParent()) {
    if (!t->GetGameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both readings are false, so only the flag changes.
  const bool before = IsActiveInHierarchy();
  activeSelf_ = active;
  if (before != IsActiveInHierarchy()) OnHierarchyActivityChanged();
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner,
                        const void* typeKey) {
  Component* raw = component.get();
  raw->owner_ = this;
  raw->cloner_ = cloner;
  raw->typeKey_ = typeKey;
  const std::uint8_t hooksBefore = usedHooks_;
  // Inverting also sets the two bits no hook uses: unused hooks 61 (all but Update) give 194,
  // which is 128 + 64 + 2.
  usedHooks_ |= static_cast<std::uint8_t>(~raw->unusedHooks_);
  if (usedHooks_ != hooksBefore && hooksKept_) ++hookGrowths_;
  components_.push_back(std::move(component));
  scene_->Register(raw);
  raw->Refresh();
}

void GameObject::OnHierarchyActivityChanged() {
  // Snapshot first: callbacks may re-parent or activate objects while we walk. Each
  // component re-reads the live state, so nested changes settle correctly.
  std::vector<GameObject*>& snapshots = scene_->subtreeSnapshots_;
  // The scene's buffer works as a stack: a nested change appends after this range and trims back
  // to its own start. Indexes stay valid if it reallocates.
  const std::size_t begin = snapshots.size();
  scene_->SnapshotSubtree(*this);
  const std::size_t end = snapshots.size();
  for (std::size_t i = begin; i < end; ++i) snapshots[i]->RefreshComponents();
  snapshots.resize(begin);
}

void GameObject::RefreshComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
}

}  // namespace mb
