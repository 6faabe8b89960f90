// Trigger overlaps: every step each trigger asks the broadphase for the objects whose boxes
// touch its box, tests their colliders exactly, and diffs the sorted result against the last
// step's list. Entries whose collider left the world (disabled, deactivated, destroyed) are
// dropped without a leave.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

struct CollectObjects : btDbvt::ICollide {
  std::vector<const btCollisionObject*>* out = nullptr;
  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

btDbvtVolume TriggerBounds(const ColliderState& trigger) {
  btVector3 lo, hi;
  trigger.shape->getAabb(trigger.pose, lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}

void GatherCandidates(WorldState& w, const ColliderState& trigger) {
  const btDbvtVolume bounds = TriggerBounds(trigger);
  CollectObjects collect;
  collect.out = &w.candidates;
  w.candidates.clear();
  for (const btDbvt& tree : w.bullet.Broadphase().m_sets) {
    if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, bounds, w.treeStack, collect);
  }
}

bool Touches(const ColliderState& trigger, const ColliderState& other, const btTransform& otherPose) {
  const PlacedShape a{&trigger.geometry, trigger.shape.get(), trigger.pose};
  const PlacedShape b{&other.geometry, other.shape.get(), otherPose};
  return ShapesOverlap(a, b);
}

/// A sleeping body with one collider has not moved, nor changed its shape or layer (each of
/// those wakes it): while the trigger stands still too, its last answer holds. Most beads
/// of a resting board sleep, and the exact test is most of a step's trigger cost.
bool ReuseLastAnswer(WorldState& w, const ColliderState& trigger, const BodyState& body, bool triggerStill) {
  if (!triggerStill || body.colliders.size() != 1 || body.body->isActive()) return false;
  const auto byKey = [](const TriggerEntry& e, std::uint64_t key) { return e.key < key; };
  const auto it = std::lower_bound(trigger.overlaps.begin(), trigger.overlaps.end(), body.serial, byKey);
  if (it != trigger.overlaps.end() && it->key == body.serial) w.current.push_back(*it);
  return true;
}

void TestBody(WorldState& w, const ColliderState& trigger, const BodyState& body, bool triggerStill) {
  if (&body == trigger.body) return;  // a body's own colliders do not trigger it
  if (ReuseLastAnswer(w, trigger, body, triggerStill)) return;
  const btTransform& pose = body.body->getWorldTransform();
  for (const ColliderState* c : body.colliders) {
    if (!c->shape || !w.layers.Collides(trigger.layer, c->layer)) continue;
    if (Touches(trigger, *c, pose * c->local)) {
      w.current.push_back({body.serial, c->handle});
      return;  // one entry per body: its first overlapping collider stands for it
    }
  }
}

void TestStatic(WorldState& w, const ColliderState& trigger, const ColliderState& c) {
  if (!trigger.body) return;  // static against static never reports
  if (!w.layers.Collides(trigger.layer, c.layer)) return;
  if (Touches(trigger, c, c.pose)) w.current.push_back({c.serial, c.handle});
}

void TestCandidates(WorldState& w, const ColliderState& trigger, bool still) {
  GatherCandidates(w, trigger);
  for (const btCollisionObject* object : w.candidates) {
    if (object->getUserIndex() == kBodyObject) {
      TestBody(w, trigger, *static_cast<const BodyState*>(object->getUserPointer()), still);
    } else if (object->getUserIndex() == kStaticObject) {
      TestStatic(w, trigger, *static_cast<const ColliderState*>(object->getUserPointer()));
    }
  }
}

/// The last entries whose bodies are settled and reached by the walk (their leaf's box touches
/// the trigger's: every box above a leaf holds the leaf's box), in their order. Each entry's
/// body is five reads away (slot, collider, body, Bullet body, proxy, leaf), each read waiting
/// for the one before: in passes of short, independent steps over all entries, the reads of
/// many entries are under way at once. False when a last entry no longer names its body's
/// collider.
bool KeepSettledEntries(WorldState& w, const ColliderState& trigger, const btDbvtVolume& bounds) {
  std::vector<const void*>& next = w.entryReads;
  next.clear();
  for (const TriggerEntry& entry : trigger.overlaps) {
    const ColliderState* c = w.Resolve(entry.collider);
    if (!c || c->role != ColliderRole::BodySolid || !c->body) return false;
    next.push_back(c->body);
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    const auto& body = *static_cast<const BodyState*>(next[i]);
    if (body.serial != trigger.overlaps[i].key) return false;
    // Unsettled bodies are tested afresh; one out of the world is out of the walk's reach.
    next[i] = body.inWorld && body.colliders.size() == 1 ? body.body.get() : nullptr;
  }
  for (const void*& read : next) {
    const auto* body = static_cast<const btRigidBody*>(read);
    read = body && !body->isActive() ? body->getBroadphaseHandle() : nullptr;
  }
  for (const void*& read : next) {
    read = read ? static_cast<const btDbvtProxy*>(read)->leaf : nullptr;
  }
  for (std::size_t i = 0; i < next.size(); ++i) {
    const auto* leaf = static_cast<const btDbvtNode*>(next[i]);
    if (leaf && Intersect(leaf->volume, bounds)) w.current.push_back(trigger.overlaps[i]);
  }
  return true;
}

/// The same answer as TestCandidates for a still trigger that moves with no body, without
/// the walk over every bead near it: a settled body (asleep, one collider) the walk reaches
/// keeps its last entry, so only the last entries and the unsettled bodies are looked at.
/// At 1,000 beads this took half the time of the walk or less, with a few or most beads awake.
/// False, with nothing decided, when a last entry no longer names its body's collider.
bool TestStillTrigger(WorldState& w, const ColliderState& trigger) {
  const btDbvtVolume bounds = TriggerBounds(trigger);
  if (!KeepSettledEntries(w, trigger, bounds)) return false;
  for (const UnsettledBody& u : w.unsettled) {
    if (u.inTree && Intersect(u.leafBox, bounds)) TestBody(w, trigger, *u.body, true);
  }
  return true;
}

void CollectOverlaps(WorldState& w, ColliderState& trigger) {
  w.current.clear();
  if (!trigger.shape) return;
  const bool still = trigger.testedPose == trigger.pose && trigger.testedLayer == trigger.layer &&
                     trigger.testedLayersVersion == w.layersVersion;
  trigger.testedPose = trigger.pose;
  trigger.testedLayer = trigger.layer;
  trigger.testedLayersVersion = w.layersVersion;
  if (!(still && !trigger.body && !w.plainPasses && TestStillTrigger(w, trigger))) {
    w.current.clear();
    TestCandidates(w, trigger, still);
  }
  std::sort(w.current.begin(), w.current.end(),
            [](const TriggerEntry& a, const TriggerEntry& b) { return a.key < b.key; });
}

bool StillThere(const WorldState& w, const TriggerEntry& entry) {
  const ColliderState* c = w.Resolve(entry.collider);
  return c && c->role != ColliderRole::Trigger && c->role != ColliderRole::Pending &&
         GroupKey(*c) == entry.key;
}

void Diff(WorldState& w, ColliderState& trigger) {
  const std::vector<TriggerEntry>& before = trigger.overlaps;
  const std::vector<TriggerEntry>& now = w.current;
  std::size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      if (StillThere(w, before[i])) w.exits.push_back({EventKind::TriggerExit, trigger.handle, before[i].collider});
      ++i;
    } else if (i == before.size() || now[j].key < before[i].key) {
      w.enters.push_back({EventKind::TriggerEnter, trigger.handle, now[j].collider});
      ++j;
    } else {
      if (StillThere(w, before[i])) {
        // Read now, while the pass has both colliders in cache.
        PhysicsEvent stay{EventKind::TriggerStay, trigger.handle, now[j].collider};
        stay.unheard = !MayBeHeard(w, stay);
        w.stays.push_back(stay);
      } else {
        w.enters.push_back({EventKind::TriggerEnter, trigger.handle, now[j].collider});
      }
      ++i;
      ++j;
    }
  }
  // Copy, not swap: each trigger keeps its own buffer, grown once to its largest count.
  trigger.overlaps.assign(now.begin(), now.end());
}

}  // namespace

std::uint64_t GroupKey(const ColliderState& c) { return c.body ? c.body->serial : c.serial; }

/// Room for every body in every trigger, taken when the level's bodies arrive, so that beads
/// coming home one by one in play do not grow the lists.
void ReserveOverlapRoom(WorldState& w) {
  const std::size_t most = w.bodies.size() + w.statics.size();
  if (w.current.capacity() >= most) return;
  w.current.reserve(most);
  w.candidates.reserve(most);
  w.entryReads.reserve(most);
  for (ColliderState* trigger : w.triggers) trigger->overlaps.reserve(most);
  for (auto* events : {&w.exits, &w.enters, &w.stays, &w.delivering}) events->reserve(most * w.triggers.size());
}

void UpdateTriggers(WorldState& w) {
  ReserveOverlapRoom(w);
  w.staysCheckedAt = GameObject::GetHookGrowths();
  for (ColliderState* trigger : w.triggers) {
    CollectOverlaps(w, *trigger);
    Diff(w, *trigger);
  }
  w.unsettled.clear();  // its bodies may be gone after the callbacks
}

}  // namespace mb
