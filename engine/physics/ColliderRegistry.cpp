// Colliders and bodies joining and leaving the world, and colliders finding their body.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/ComponentAccess.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

// Serials are handed out in registration order, so lists sorted this way do not depend on when a
// collider was resolved.
bool BySerial(const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; }

// Keeps the list sorted by serial, so a collider that is detached and resolved again returns to
// its old place: 5 put into 3, 7, 9 gives 3, 5, 7, 9.
void InsertBySerial(std::vector<ColliderState*>& list, ColliderState* state) {
  list.insert(std::upper_bound(list.begin(), list.end(), state, BySerial), state);
}

void Erase(std::vector<ColliderState*>& list, ColliderState* state) {
  // Search from the back: what just joined a list usually leaves it first.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i] == state) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// Blanks the entry rather than erasing it, so a walk by index stays good; ResolvePending passes
// over the nulls.
void ErasePending(WorldState& w, ColliderState* state) {
  for (std::size_t i = w.pending.size(); i-- > 0;) {
    if (w.pending[i] == state) {
      w.pending[i] = nullptr;
      return;
    }
  }
}

// Reuses the slot freed last before growing the table. A reused slot keeps the generation that
// UnregisterCollider raised, which tells its new handle from older ones.
std::uint32_t AllocateSlot(WorldState& w) {
  if (!w.freeSlots.empty()) {
    const std::uint32_t slot = w.freeSlots.back();
    w.freeSlots.pop_back();
    return slot;
  }
  w.slots.push_back({});
  return static_cast<std::uint32_t>(w.slots.size() - 1);
}

// Role and body say which list holds the collider, so both must still be unchanged on entry.
// Afterwards the role is Pending but the collider is in no list: the caller queues it or lets it
// go.
void LeaveRole(WorldState& w, ColliderState& s) {
  switch (s.role) {
    case ColliderRole::Pending:
      ErasePending(w, &s);
      break;
    case ColliderRole::BodySolid:
      if (s.body) {
        Erase(s.body->colliders, &s);
        s.body->shapeDirty = true;
      }
      break;
    case ColliderRole::StaticSolid:
      RemoveStaticObject(w, s);
      Erase(w.statics, &s);
      break;
    case ColliderRole::Trigger:
      Erase(w.triggers, &s);
      break;
  }
  s.role = ColliderRole::Pending;
  s.body = nullptr;
}

template <class Fn>
void ForEachInSubtree(GameObject& root, const Fn& fn) {
  fn(root);
  for (Transform* child : root.GetTransform().GetChildren()) ForEachInSubtree(child->GetGameObject(), fn);
}

// Expects a collider that is in no role list. A trigger keeps its body pointer but is listed only
// in the world's triggers, so it never makes the body's shape dirty.
void Resolve(WorldState& w, ColliderState& s) {
  s.body = FindBody(w, *s.owner);
  s.chainVersion = 0;
  if (s.owner->IsTrigger()) {
    s.role = ColliderRole::Trigger;
    InsertBySerial(w.triggers, &s);
  } else if (s.body) {
    s.role = ColliderRole::BodySolid;
    InsertBySerial(s.body->colliders, &s);
    s.body->shapeDirty = true;
  } else {
    s.role = ColliderRole::StaticSolid;
    InsertBySerial(w.statics, &s);
    BuildStaticObject(w, s);
  }
}

}  // namespace

// Walks from the collider's own object up to the root. A Rigidbody without state in this world is
// passed over, and the search goes on with the parent.
BodyState* FindBody(WorldState& w, const Collider& collider) {
  for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent()) {
    // The first Rigidbody of an object is its body; a disabled one does not count.
    if (Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>()) {
      BodyState* state = BodyAccess::State(*rb);
      if (state && state->world == &w) return state;
    }
  }
  return nullptr;
}

// Only queues the collider: its body is looked up in ResolvePending, once parents and bodies
// registered meanwhile are in place.
void RegisterCollider(WorldState& w, Collider& collider, ColliderState& s) {
  s.owner = &collider;
  s.object = &collider.GetGameObject();
  s.transform = &collider.GetTransform();
  s.world = &w;
  s.serial = w.nextSerial++;
  s.role = ColliderRole::Pending;
  s.body = nullptr;
  s.shapeDirty = true;
  s.chainVersion = 0;
  s.overlaps.clear();
  s.layer = collider.GetGameObject().GetLayer();
  const std::uint32_t slot = AllocateSlot(w);
  w.slots[slot].state = &s;
  s.handle = {slot, w.slots[slot].generation};
  w.pending.push_back(&s);
}

void UnregisterCollider(WorldState& w, ColliderState& s) {
  LeaveRole(w, s);
  ColliderSlot& slot = w.slots[s.handle.slot];
  slot.state = nullptr;
  // Handles given out before carry the old number: after this, {4, 2} no longer matches slot 4 at
  // generation 3.
  ++slot.generation;
  w.freeSlots.push_back(s.handle.slot);
  s.overlaps.clear();
  s.world = nullptr;
}

// Unlike unregistering, this keeps the slot, handle, serial and overlaps, so the collider stays
// the same one to holders of its handle.
void DetachToPending(WorldState& w, ColliderState& s) {
  LeaveRole(w, s);
  w.pending.push_back(&s);
}

void ResolvePending(WorldState& w) {
  // Resolve may not add to the list it walks, but keep to indices anyway.
  for (std::size_t i = 0; i < w.pending.size(); ++i) {
    if (ColliderState* s = w.pending[i]) Resolve(w, *s);
  }
  w.pending.clear();
}

void RegisterBody(WorldState& w, Rigidbody& rb, BodyState& b) {
  b.owner = &rb;
  b.object = &rb.GetGameObject();
  b.transform = &rb.GetTransform();
  b.world = &w;
  b.serial = w.nextSerial++;
  b.index = w.bodies.size();
  b.shapeDirty = true;
  b.modeDirty = true;
  b.wasActive = true;
  w.bodies.push_back(&b);
  // Colliders below now belong to this body (or to a nearer one below it).
  ForEachInSubtree(rb.GetGameObject(), [&](GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>()) {
      ColliderState* s = ColliderAccess::State(*c);
      // One already pending is left alone; queueing it twice would resolve it twice and list it
      // twice.
      if (s && s->world == &w && s->role != ColliderRole::Pending) DetachToPending(w, *s);
    }
  });
}

// Both lists are copied before the loops because DetachToPending erases from the originals.
// Triggers need a loop of their own, as the body's collider list holds only solids.
void UnregisterBody(WorldState& w, BodyState& b) {
  RemoveBodyFromWorld(w, b);
  const std::vector<ColliderState*> solids = b.colliders;
  for (ColliderState* s : solids) DetachToPending(w, *s);
  const std::vector<ColliderState*> triggers = w.triggers;
  for (ColliderState* s : triggers) {
    if (s->body == &b) DetachToPending(w, *s);
  }
  b.colliders.clear();
  b.body.reset();
  b.ownShape.reset();
  // A hole keeps the index of every other body true until CompactBodies closes it.
  w.bodies[b.index] = nullptr;
  w.bodiesHaveHoles = true;
  b.world = nullptr;
}

// Keeps the order and renumbers: with a hole at 1, the body at 2 moves to 1 and its index follows.
void CompactBodies(WorldState& w) {
  w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), nullptr), w.bodies.end());
  for (std::size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->index = i;
  w.bodiesHaveHoles = false;
}

}  // namespace mb
