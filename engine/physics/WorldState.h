#pragma once
// The physics world's bookkeeping, shared by its implementation files (not for the game).
// Colliders and bodies are found again through handles (slot + generation) and ordered by
// serial numbers given at registration, never reused; so a collider disabled and enabled
// again is a new collider, and event order does not depend on addresses.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/ShapeGeometry.h"

namespace mb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct BodyState;

struct ColliderHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

enum class ColliderRole { Pending, BodySolid, StaticSolid, Trigger };

/// What a Bullet collision object's user index says it is.
enum ObjectKind : int { kBodyObject = 1, kStaticObject = 2 };

/// One entry of a trigger's overlap list: a body (or a static collider) and the collider of
/// it that represents it in the callbacks.
struct TriggerEntry {
  std::uint64_t key = 0;  ///< the body's serial, or the static collider's
  ColliderHandle collider;
};

struct WorldState;

// Fields that every step reads of every bead (the trigger, event and sync passes) come
// first, so that they share a cache line or two: at 1,000 beads those passes are mostly
// waits for memory.
struct ColliderState {
  ColliderRole role = ColliderRole::Pending;
  int layer = 0;
  BodyState* body = nullptr;  ///< solids and triggers that move with a body
  GameObject* object = nullptr;  ///< the owner's, kept to spare a read of the owner
  Transform* transform = nullptr;
  std::uint64_t serial = 0;
  std::uint64_t chainVersion = 0;
  // The hooks its object's components may use, as read when GameObject::GetHookGrowths() was
  // hooksReadAt: most events reach objects without a component that has their hook.
  std::uint64_t hooksReadAt = 0;
  std::uint8_t objectHooks = 0;
  bool shapeDirty = true;
  ColliderHandle handle;
  Collider* owner = nullptr;
  WorldState* world = nullptr;  ///< null while not registered
  std::unique_ptr<btCollisionShape> shape;
  ShapeGeometry geometry;
  Vec3 shapeScale{0, 0, 0};
  btTransform local = btTransform::getIdentity();  ///< pose in the body's frame (body solids)
  btTransform pose = btTransform::getIdentity();   ///< pose in the world (statics, triggers)
  std::unique_ptr<btRigidBody> staticObject;       ///< static solids
  std::vector<TriggerEntry> overlaps;  ///< triggers: sorted by key
  // Triggers: what the last overlap pass saw of the trigger, so that a sleeping body's answer
  // can be reused while the trigger stands still.
  btTransform testedPose = btTransform::getIdentity();
  int testedLayer = -1;
  std::uint64_t testedLayersVersion = 0;
};

/// Driven through its motion state, a kinematic body reaches the target in the step and
/// bodies it pushes see the velocity that took it there.
class KinematicMotionState : public btMotionState {
 public:
  void getWorldTransform(btTransform& out) const override { out = target; }
  void setWorldTransform(const btTransform&) override {}
  btTransform target = btTransform::getIdentity();
};

struct BodyState {  // hot fields first, as in ColliderState
  std::uint64_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> colliders;  ///< solid colliders, by serial
  Transform* transform = nullptr;  ///< the owner's
  GameObject* object = nullptr;
  bool inWorld = false;
  bool kinematic = false;  ///< the mode Bullet has
  bool shapeDirty = true;
  bool modeDirty = true;
  bool wasActive = true;
  std::uint8_t objectHooks = 0;  ///< as in ColliderState, for the body's object
  std::uint64_t chainVersion = 0;
  std::uint64_t hooksReadAt = 0;
  int filterLayer = -1;
  std::uint32_t filterMask = 0;
  Rigidbody* owner = nullptr;
  WorldState* world = nullptr;  ///< null while not registered
  std::size_t index = 0;  ///< in WorldState::bodies
  std::unique_ptr<btCollisionShape> ownShape;  ///< compound or empty; null when a collider's shape is used
  KinematicMotionState motion;
  Vec3 lossyScale{1, 1, 1};
};

/// A body the trigger pass tests afresh, with the box of its broadphase leaf as the step left
/// it: read once by the write-back rather than once by every trigger (at 1,000 beads, a few
/// hundred awake beads times every trigger, each read three pointers away).
struct UnsettledBody {
  const BodyState* body = nullptr;
  btDbvtVolume leafBox;
  bool inTree = false;  ///< has a leaf (leafBox is its box)
};

enum class EventKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct PhysicsEvent {
  EventKind kind;
  ColliderHandle a;  ///< the trigger, or the first collider of a contact
  ColliderHandle b;
  /// Stays: no component of either side had the hook when the stay was found. Delivery
  /// trusts it while no object's hooks have grown since (WorldState::staysCheckedAt).
  bool unheard = false;
};

struct ColliderSlot {
  ColliderState* state = nullptr;
  std::uint32_t generation = 0;
};

struct WorldState {
  BulletWorld bullet;
  LayerMatrix layers;
  bool filtersDirty = false;
  std::uint64_t layersVersion = 1;  ///< counts the layer matrix's changes (RefreshAllFilters)
  Vec3 gravity{0, -9.81f, 0};
  std::uint64_t nextSerial = 1;
  std::uint64_t stepCount = 0;
  double lastBulletSeconds = 0;  ///< real time of the last step's Bullet part

  std::vector<ColliderSlot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<ColliderState*> pending;   ///< colliders waiting to find their body
  std::vector<ColliderState*> statics;   ///< by serial
  std::vector<ColliderState*> triggers;  ///< by serial
  std::vector<BodyState*> bodies;        ///< by registration; nulls until compacted
  bool bodiesHaveHoles = false;
  int bodiesInWorld = 0;
  std::unique_ptr<btEmptyShape> emptyShape = std::make_unique<btEmptyShape>();

  // Reused every step so that a settled scene allocates nothing.
  std::vector<const btCollisionObject*> candidates;
  std::vector<TriggerEntry> current;
  /// Bodies in the world whose trigger answers cannot be reused this step (awake, or not one
  /// collider), as the last write-back found them.
  std::vector<UnsettledBody> unsettled;
  btAlignedObjectArray<const btDbvtNode*> treeStack;
  std::vector<const void*> entryReads;  ///< a trigger's last entries, read a step at a time
  std::vector<const btPersistentManifold*> startedContacts;
  std::vector<PhysicsEvent> exits, enters, stays, contacts;
  std::vector<PhysicsEvent> delivering;
  std::uint64_t staysCheckedAt = 0;  ///< GameObject::GetHookGrowths() when the stays were found
  /// Tests: triggers always walk the broadphase and every stay is checked when delivered,
  /// the answers the shortcuts must give.
  bool plainPasses = false;

  ColliderState* Resolve(ColliderHandle h) const {
    if (h.slot >= slots.size()) return nullptr;
    const ColliderSlot& s = slots[h.slot];
    return s.generation == h.generation ? s.state : nullptr;
  }
};

// Registration (ColliderRegistry.cpp).
void RegisterCollider(WorldState& w, Collider& collider, ColliderState& state);
void UnregisterCollider(WorldState& w, ColliderState& state);
void RegisterBody(WorldState& w, Rigidbody& body, BodyState& state);
void UnregisterBody(WorldState& w, BodyState& state);
void ResolvePending(WorldState& w);
/// Drops a collider from its role and queues it to find its body again.
void DetachToPending(WorldState& w, ColliderState& state);
void RemoveStaticObject(WorldState& w, ColliderState& state);
/// Wakes the dynamic bodies whose bounds meet `object`'s, before it leaves the world or
/// changes its shape: Bullet drops its contacts without waking the bodies on their other
/// side, so a bead asleep on a support that goes (a bead taken by the tube, a part switched
/// off) would hang in the air. Bodies resting but not yet asleep start their way to sleep
/// again, their support having changed.
void WakeBodiesAround(WorldState& w, const btCollisionObject& object);
void CompactBodies(WorldState& w);

// Bodies (BodySync.cpp, BodyShape.cpp).
void SyncBodiesBeforeStep(WorldState& w, float dt);
/// Makes the Bullet bodies of bodies registered since the last step.
void CreateNewBodies(WorldState& w);
void WriteBackBodies(WorldState& w);
void RebuildBodyShape(WorldState& w, BodyState& b);
void ApplyBodyMode(WorldState& w, BodyState& b);
void AddBodyToWorld(WorldState& w, BodyState& b);
void RemoveBodyFromWorld(WorldState& w, BodyState& b);
void ApplyPendingMotion(BodyState& b);
void ApplyGravity(WorldState& w, BodyState& b);
/// The registered body nearest above the collider (its own object first), or null.
BodyState* FindBody(WorldState& w, const Collider& collider);

// Static colliders and triggers (StaticSync.cpp).
void SyncStaticsAndTriggers(WorldState& w);
void BuildStaticObject(WorldState& w, ColliderState& c);
/// The collider's pose from its transform (center included) and its lossy scale.
btTransform ColliderWorldPose(const Collider& collider);
void EnsureShape(ColliderState& c);

// Filters (Layers).
std::uint32_t GroupBit(int layer);
/// Sets an object's broadphase group and mask; true when they changed (the caller then
/// refreshes the proxy, or the change would only apply to new pairs).
bool SetFilter(btCollisionObject& object, std::uint32_t group, std::uint32_t mask);
int FilterLayerOf(const BodyState& b);
bool SetBodyFilter(WorldState& w, BodyState& b);
void RefreshAllFilters(WorldState& w);

// Events (TriggerTracking.cpp, ContactEvents.cpp, EventDelivery.cpp).
void UpdateTriggers(WorldState& w);
void BeginContactCapture(WorldState& w);
void EndContactCapture(WorldState& w);
void CollectContactEvents(WorldState& w);
void DeliverEvents(WorldState& w);
/// False when no component of either side of the event can hear it: delivery passes it by.
bool MayBeHeard(const WorldState& w, const PhysicsEvent& e);
std::uint64_t GroupKey(const ColliderState& c);

}  // namespace mb
