// Callbacks to the components of the objects involved: each collider's own object and, when
// different, its body's object. Events were gathered first; before every single call both
// colliders are checked again, since any callback may disable, destroy, re-parent or
// re-layer objects. Components whose type does not override the event's hook are passed by
// (most of a bead's components, and every stay in a compartment).

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"

namespace mb {
namespace {

bool StillValid(const WorldState& w, const PhysicsEvent& e) { return w.Resolve(e.a) && w.Resolve(e.b); }

template <class State>
std::uint8_t KeptHooks(State& state, const GameObject& object, std::uint64_t now) {
  if (state.hooksReadAt != now) {
    state.objectHooks = object.KeepUsedHooks();
    state.hooksReadAt = now;
  }
  return state.objectHooks;
}

/// The hooks of the objects a side's calls go to: the collider's object and its body's.
std::uint8_t HooksOfSide(ColliderState& c) {
  const std::uint64_t now = GameObject::GetHookGrowths();
  std::uint8_t hooks = KeptHooks(c, *c.object, now);
  if (BodyState* body = c.body) hooks |= KeptHooks(*body, *body->object, now);
  return hooks;
}

ComponentHook HookOf(EventKind kind) {
  switch (kind) {
    case EventKind::TriggerEnter: return ComponentHook::TriggerEnter;
    case EventKind::TriggerStay: return ComponentHook::TriggerStay;
    case EventKind::TriggerExit: return ComponentHook::TriggerExit;
    case EventKind::CollisionEnter: return ComponentHook::CollisionEnter;
  }
  return ComponentHook::TriggerEnter;
}

void Call(Component& component, EventKind kind, Collider& other) {
  switch (kind) {
    case EventKind::TriggerEnter: component.OnTriggerEnter(other); break;
    case EventKind::TriggerStay: component.OnTriggerStay(other); break;
    case EventKind::TriggerExit: component.OnTriggerExit(other); break;
    case EventKind::CollisionEnter: component.OnCollisionEnter(other); break;
  }
}

/// False when the event went stale during the calls (only a call can make it so).
bool CallObject(const WorldState& w, const PhysicsEvent& e, GameObject& object, Collider& other) {
  const ComponentHook hook = HookOf(e.kind);
  if (!object.MayUseHook(hook)) return true;
  const auto& components = object.GetAllComponents();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (!component.IsActiveAndEnabled() || component.IsHookUnused(hook)) continue;
    if (!StillValid(w, e)) return false;
    Call(component, e.kind, other);
  }
  return true;
}

bool CallSide(const WorldState& w, const PhysicsEvent& e, ColliderHandle self, ColliderHandle other) {
  const ColliderState* s = w.Resolve(self);
  const ColliderState* o = w.Resolve(other);
  if (!s || !o) return false;
  Collider& otherCollider = *o->owner;
  GameObject& own = s->owner->GetGameObject();
  GameObject* bodyObject = s->body ? &s->body->owner->GetGameObject() : nullptr;
  if (!CallObject(w, e, own, otherCollider)) return false;
  if (bodyObject && bodyObject != &own) return CallObject(w, e, *bodyObject, otherCollider);
  return true;
}

void Deliver(const WorldState& w, const PhysicsEvent& e) {
  // Passing the event by before its objects and components are read: at 1,000 beads most
  // of a step's events are stays in the compartments, which neither side listens to. A stay
  // found unheard stays so until some object's hooks grow (a side's hooks can only shrink
  // meanwhile: a collider detached in a callback loses its body until the next step).
  if (e.unheard && !w.plainPasses && GameObject::GetHookGrowths() == w.staysCheckedAt) return;
  if (!MayBeHeard(w, e)) return;
  if (CallSide(w, e, e.a, e.b)) CallSide(w, e, e.b, e.a);
}

void Append(std::vector<PhysicsEvent>& to, std::vector<PhysicsEvent>& from) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

}  // namespace

bool MayBeHeard(const WorldState& w, const PhysicsEvent& e) {
  ColliderState* a = w.Resolve(e.a);
  ColliderState* b = w.Resolve(e.b);
  return a && b && ((HooksOfSide(*a) | HooksOfSide(*b)) & static_cast<std::uint8_t>(HookOf(e.kind)));
}

void DeliverEvents(WorldState& w) {
  w.delivering.clear();
  Append(w.delivering, w.exits);
  Append(w.delivering, w.enters);
  Append(w.delivering, w.stays);
  Append(w.delivering, w.contacts);
  for (std::size_t i = 0; i < w.delivering.size(); ++i) Deliver(w, w.delivering[i]);
  w.delivering.clear();
}

}  // namespace mb
