/*
 * Creates, clones, finds, steps and frees scene objects. objects_ owns them, and the other lists
 * hold raw pointers into them. Destroy only marks and queues; the memory goes in FlushDestroyed,
 * so the walks can go by index while callbacks create or destroy objects. FlushDestroyed itself
 * must not run inside such a walk, because it compacts the lists. Instantiate works in phases:
 * objects, then components, then references between them, then activation.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/CloneMap.h"

namespace mb {
namespace {

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().GetChildren()) {
    CollectSubtree(child->GetGameObject(), out);
  }
}

std::size_t SubtreeSize(const GameObject& root) {
  std::size_t size = 1;
  for (const Transform* child : root.GetTransform().GetChildren()) size += SubtreeSize(child->GetGameObject());
  return size;
}

}  // namespace

Scene::~Scene() {
  // Free children before parents is not needed: transforms only hold raw links, and no
  // callbacks run from here.
  fixedUpdaters_.clear();
  updaters_.clear();
  updatesAsleep_.clear();
  objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextId_++));
  GameObject* object = objects_.back().get();
  if (parent) object->GetTransform().SetParent(parent, false);
  return object;
}

// Copies objects only, depth first. Instantiate adds the components later and pairs `made` with
// the originals by index, so a parent must be pushed before its children here.
GameObject* Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                             std::vector<GameObject*>& made) {
  GameObject* copy = CreateObject(original.GetName(), parent);
  copy->activeSelf_ = original.activeSelf_;
  copy->layer_ = original.layer_;
  // A clone of a keep-alive object is an ordinary one: as a root, it goes with the next UnloadAll.
  copy->keepAlive_ = false;
  const Transform& from = original.GetTransform();
  copy->GetTransform().SetLocalPose(from.GetLocalPosition(), from.GetLocalRotation());
  copy->GetTransform().SetLocalScale(from.GetLocalScale());
  map.Add(&original, copy);
  made.push_back(copy);
  for (Transform* child : from.GetChildren()) {
    if (!child->GetGameObject().IsDestroyPending()) {
      CloneTree(child->GetGameObject(), &copy->GetTransform(), map, made);
    }
  }
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
  // Room for every object and copy at once: a bead's clone grew these lists a block at a time.
  const std::size_t objects = SubtreeSize(original);
  CloneMap map;
  map.ReserveObjects(objects);
  std::vector<GameObject*> made;
  made.reserve(objects);
  // The root stays inactive while components are copied and remapped, so that no Awake
  // sees a half-made clone; activating it at the end wakes the subtree parent first.
  GameObject* root = CloneTree(original, parent, map, made);
  const bool rootActive = root->activeSelf_;
  root->activeSelf_ = false;
  // Walk the original subtree in the same order CloneTree did.
  std::vector<GameObject*> originals;
  originals.reserve(objects);
  CollectSubtree(const_cast<GameObject&>(original), originals);
  // A pending child got no copy, so it has to leave this list too or the indexes stop matching: if
  // A holds pending B and then C, `made` has the copies of A and C, and index 1 would pair B with
  // the copy of C.
  originals.erase(std::remove_if(originals.begin(), originals.end(),
                                 [](GameObject* o) { return o->IsDestroyPending(); }),
                  originals.end());
  std::size_t components = 0;
  for (const GameObject* o : originals) components += o->components_.size();
  std::vector<Component*> copies;
  copies.reserve(components);
  map.ReserveComponents(components);
  for (std::size_t i = 0; i < originals.size() && i < made.size(); ++i) {
    for (const auto& component : originals[i]->components_) {
      if (component->destroyed_ || !component->cloner_) continue;
      std::unique_ptr<Component> copy = component->cloner_(*component);
      if (!copy) continue;
      // The map and `copies` take the raw pointer before Attach receives the ownership and leaves
      // `copy` empty.
      map.Add(component.get(), copy.get());
      copies.push_back(copy.get());
      made[i]->Attach(std::move(copy), component->cloner_, component->typeKey_);
    }
  }
  // Only now does the map hold all the copied components; remapping inside the loop above would
  // miss references to ones copied later.
  for (Component* copy : copies) copy->RemapReferences(map);
  root->SetActive(rootActive);
  return root;
}

GameObject* Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  GameObject* root = Instantiate(original, parent);
  // The call above has already activated the copy, so callbacks run by that activation see the
  // pose from before this line.
  root->GetTransform().SetPose(position, rotation);
  return root;
}

void Scene::SnapshotSubtree(GameObject& root) { CollectSubtree(root, subtreeSnapshots_); }

// Works on its own stretch of the shared buffer: if an outer walk holds entries 0 to 2, this one
// begins at 3 and cuts the buffer back to 3 at the end. Entries are read by index because a nested
// walk may make the buffer reallocate.
void Scene::MarkDestroyed(GameObject& object) {
  if (object.destroyPending_) return;
  const std::size_t begin = subtreeSnapshots_.size();
  SnapshotSubtree(object);
  const std::size_t end = subtreeSnapshots_.size();
  for (std::size_t i = begin; i < end; ++i) {
    GameObject* o = subtreeSnapshots_[i];
    if (o->destroyPending_) continue;
    o->destroyPending_ = true;
    pendingObjects_.push_back(o);
  }
  // A second pass, so that callbacks started here find the whole subtree marked already and a
  // repeated Destroy on it returns at once.
  for (std::size_t i = begin; i < end; ++i) subtreeSnapshots_[i]->RefreshComponents();
  subtreeSnapshots_.resize(begin);
}

void Scene::Destroy(GameObject* object) {
  if (object) MarkDestroyed(*object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  component->Refresh();
  pendingComponents_.push_back(component);
}

void Scene::UnloadAll() {
  // Goes over a copy, since Destroy can run callbacks that create objects. The pointers stay valid
  // because nothing is freed before FlushDestroyed.
  for (GameObject* root : GetRootObjects()) {
    if (!root->IsKeepAlive()) Destroy(root);
  }
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->GetName() == name && o->IsActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->destroyPending_ && o->GetName() == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::GetRootObjects() const {
  std::vector<GameObject*> roots;
  ForEachRoot([&roots](GameObject& root) { roots.push_back(&root); });
  return roots;
}

void Scene::AddDestroyListener(DestroyListener listener) {
  destroyListeners_.push_back(std::move(listener));
}

void Scene::RunStarts() {
  // Only the components that became live since the last call: walking every behaviour here
  // cost a measurable share of each step. A Start may make more live; the index loop takes them.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c->WantsStart()) c->CallStart();
  }
  pendingStarts_.clear();
}

void Scene::RunFixedUpdates() {
  // The count is taken once, so a component added by a callback waits for the next walk, unlike in
  // RunStarts.
  const std::size_t count = fixedUpdaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->live_ && c->started_) c->FixedUpdate();
  }
}

void Scene::WakeUpdatesOf(const void* typeKey) {
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    // Clearing the flag during RunUpdates lets a sleeper further down the list run in that same
    // walk; one already passed waits for the next.
    if (updatesAsleep_[i] && updaters_[i]->typeKey_ == typeKey) updatesAsleep_[i] = 0;
  }
}

void Scene::RunUpdates() {
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (updatesAsleep_[i]) continue;
    Component* c = updaters_[i];
    if (c->live_ && c->started_) c->Update();
  }
}

// Packs both parallel lists in place. With three entries and the middle one destroyed, the third
// moves from slot 2 to slot 1 together with its sleep flag, and its updateSlot_ becomes 1.
void Scene::DropDestroyedUpdaters() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c->destroyed_) continue;
    c->updateSlot_ = static_cast<std::uint32_t>(kept);
    updaters_[kept] = c;
    updatesAsleep_[kept] = updatesAsleep_[i];
    ++kept;
  }
  updaters_.resize(kept);
  updatesAsleep_.resize(kept);
}

void Scene::FlushDestroyed() {
  if (pendingObjects_.empty() && pendingComponents_.empty()) return;
  // OnDestroy may destroy more; the index loops pick those up too.
  for (std::size_t i = 0; i < pendingComponents_.size(); ++i) pendingComponents_[i]->OnDestroy();
  for (std::size_t i = 0; i < pendingObjects_.size(); ++i) {
    GameObject* object = pendingObjects_[i];
    // Children attached after Destroy go with their parent.
    const std::vector<Transform*> children = object->GetTransform().GetChildren();
    for (Transform* child : children) MarkDestroyed(child->GetGameObject());
    for (std::size_t k = 0; k < object->components_.size(); ++k) {
      Component* c = object->components_[k].get();
      // Skips what Destroy has already marked. Marking before OnDestroy also makes a component's
      // Destroy of itself from there do nothing.
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      c->OnDestroy();
    }
  }
  // Runs while the objects and their parent links still exist. A listener must not destroy objects
  // or add listeners: growing either list would invalidate these loops.
  for (GameObject* object : pendingObjects_) {
    for (const auto& listener : destroyListeners_) listener(*object);
  }

  // Unlink from surviving parents, one pass per parent.
  std::unordered_set<Transform*> parents;
  for (GameObject* object : pendingObjects_) {
    Transform* parent = object->GetTransform().GetParent();
    if (parent && !parent->GetGameObject().destroyPending_) parents.insert(parent);
  }
  for (Transform* parent : parents) {
    auto& kids = parent->children_;
    kids.erase(std::remove_if(kids.begin(), kids.end(),
                              [](Transform* t) { return t->GetGameObject().destroyPending_; }),
               kids.end());
  }

  // The walks' lists must lose their raw pointers before anything is freed.
  fixedUpdaters_.erase(std::remove_if(fixedUpdaters_.begin(), fixedUpdaters_.end(),
                                      [](Component* c) { return c->destroyed_; }),
                       fixedUpdaters_.end());
  DropDestroyedUpdaters();
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return c->destroyed_; }),
                       pendingStarts_.end());
  for (Component* c : pendingComponents_) {
    // Reads the owner, so this loop has to come before objects_ is pruned.
    GameObject* owner = c->owner_;
    if (owner->destroyPending_) continue;  // freed with its object below
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
  }
  pendingComponents_.clear();
  pendingObjects_.clear();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; }),
                 objects_.end());
}

}  // namespace mb
