/*
 * Derives whether a component is live from its own flags and its object's state, and fires the
 * lifecycle callbacks on changes. Refresh can be called repeatedly: Awake runs once, before the
 * first OnEnable, and an unchanged state does nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace mb {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }
Engine& Component::GetEngine() const { return *owner_->GetScene().GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Component::Refresh() {
  if (!owner_) return;
  GameObject& object = *owner_;
  const bool objectLive = object.IsActiveInHierarchy() && !object.IsDestroyPending();
  if (!destroyed_ && !awoken_ && objectLive) {
    awoken_ = true;
    Awake();
  }
  // Computed after Awake, which may itself have disabled the component or deactivated the object.
  const bool shouldBeLive =
      !destroyed_ && awoken_ && enabled_ && object.IsActiveInHierarchy() && !object.IsDestroyPending();
  if (shouldBeLive == live_) return;
  // Stored before the callbacks, so a Refresh triggered from inside them compares against the new
  // state.
  live_ = shouldBeLive;
  if (live_) {
    if (!started_) GetScene().QueueStart(this);
    OnEnable();
  } else {
    OnDisable();
  }
}

bool Component::AreUpdatesAsleep() const {
  return owner_ && updateSlot_ != kNoUpdateSlot && owner_->GetScene().updatesAsleep_[updateSlot_] != 0;
}

void Component::SetUpdatesAsleep(bool asleep) {
  if (owner_ && updateSlot_ != kNoUpdateSlot) owner_->GetScene().updatesAsleep_[updateSlot_] = asleep ? 1 : 0;
}

void Component::CallStart() {
  started_ = true;
  Start();
}

}  // namespace mb
