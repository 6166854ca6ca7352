#include "platform/scene/world.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <stdexcept>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/services.h"

namespace eng {

// ===== handles =====================================================================

namespace detail {
// While null, copying a Ref or Handle keeps its id; instantiate sets it only around the clone
// calls.
thread_local const RemapTable* tActiveRemap = nullptr;
namespace {
// Slot 0 is "no world". Worlds live on the main thread; the table is only touched there.
std::vector<World*>& worldTable() {
  static std::vector<World*> table{nullptr};
  return table;
}
}  // namespace
World* worldBySerial(uint32_t serial) {
  auto& t = worldTable();
  return serial < t.size() ? t[serial] : nullptr;
}
uint32_t serialOf(const World* world) { return world ? world->serial() : 0; }
GameObject* resolveObject(uint32_t world, ObjectId id) {
  World* w = worldBySerial(world);
  return w ? w->object(id) : nullptr;
}
Component* resolveComponent(uint32_t world, ComponentId id) {
  World* w = worldBySerial(world);
  return w ? w->component(id) : nullptr;
}
uint32_t registerWorld(World* w) {
  // Serials grow and are never handed out twice, so a handle into a dead world cannot land in a
  // newer one.
  worldTable().push_back(w);
  return uint32_t(worldTable().size() - 1);
}
void unregisterWorld(uint32_t serial) { worldTable()[serial] = nullptr; }
}  // namespace detail

Ref::Ref(GameObject* object) {
  if (object) {
    world_ = detail::serialOf(&object->world());
    id_ = object->id();
  }
}

void Services::missing(const char* type) {
  log::error(std::string("a service was used that this run does not provide: ") + type +
             " (set it with world.services().set<...>() before the scene starts)");
  std::abort();
}

// ===== Component / GameObject ======================================================

Ref Component::objectRef() const { return owner_->ref(); }
void Component::setEnabled(bool on) { world_->setComponentEnabled(*this, on); }
bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroyed_; }

std::string Component::typeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  // Drop template arguments, then namespaces: "game::Singleton<game::GameMng>" -> "Singleton".
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  // Template arguments must be gone by now: otherwise the last "::" would be the one inside them,
  // and the example above would end up as "GameMng>".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

TaskId BehaviourBase::startCoroutine(Task task) {
  // Only the hierarchy decides here: a disabled behaviour on an active object may still start a
  // task, in line with setComponentEnabled leaving its tasks running.
  if (!isActiveAndEnabled() && !gameObject().activeInHierarchy()) {
    log::warning("coroutine not started: '" + gameObject().name + "' is not active (activate it first)");
    return {};
  }
  // The component id is the task's owner key, which is what lets stopAll end its tasks on
  // deactivation or destruction.
  return world().tasks().start(id(), std::move(task), world().clock());
}
void BehaviourBase::stopCoroutine(TaskId tid) { world().tasks().stop(tid); }
void BehaviourBase::stopAllCoroutines() { world().tasks().stopAll(id()); }
bool BehaviourBase::isCoroutineRunning(TaskId tid) const { return world().tasks().isRunning(tid); }

void GameObject::setActive(bool active) { world_->setActive(*this, active); }
GameObject* GameObject::parent() const { return parent_.isNull() ? nullptr : world_->object(parent_); }
void GameObject::setParent(GameObject* p, bool keep) { world_->setParent(*this, p, keep); }
GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? world_->object(children_[index]) : nullptr;
}

GameObject* GameObject::findChild(std::string_view childName) const {
  for (ObjectId id : children_)
    if (GameObject* c = world_->object(id); c && c->name == childName) return c;
  return nullptr;
}

// Takes the first child of each name and does not back up: with two children named "Panel",
// "Panel/Button" looks only in the first. An empty path returns this object.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    cur = cur->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

size_t GameObject::siblingIndex() const {
  const std::vector<ObjectId>& list = parent() ? parent()->children_ : world_->roots();
  auto it = std::find(list.begin(), list.end(), id_);
  return it == list.end() ? 0 : size_t(it - list.begin());
}

void GameObject::setSiblingIndex(size_t index) {
  GameObject* p = parent();
  if (!p) return;  // root order is creation order
  if (world_->isWalkingChildrenOf(*p)) {
    log::error("cannot reorder '" + name + "' while the children of '" + p->name +
               "' are being walked; do it after the walk");
    return;
  }
  auto& list = p->children_;
  std::erase(list, id_);
  index = std::min(index, list.size());
  list.insert(list.begin() + long(index), id_);
}

void GameObject::setAsLastSibling() { setSiblingIndex(parent() ? parent()->children_.size() : 0); }

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  world_->addComponentTo(*this, std::move(component));
  return c;
}

// ===== World =======================================================================

struct World::ChildWalk {
  const World& world;
  GameObject* object;  // null: the scene roots
  ChildWalk(const World& w, GameObject* o) : world(w), object(o) {
    if (object)
      ++object->childWalks_;
    else
      ++world.rootWalks_;
    ++world.walks_;
  }
  ~ChildWalk() {
    if (object)
      --object->childWalks_;
    else
      --world.rootWalks_;
    --world.walks_;
  }
  ChildWalk(const ChildWalk&) = delete;
  ChildWalk& operator=(const ChildWalk&) = delete;
};

namespace {
const GameObject* walkedInSubtree(const World& world, const GameObject& o) {
  if (world.isWalkingChildrenOf(o)) return &o;
  for (ObjectId id : o.childIds())
    if (const GameObject* k = world.object(id))
      if (const GameObject* hit = walkedInSubtree(world, *k)) return hit;
  return nullptr;
}
}  // namespace

bool World::refuseWhileWalked(const GameObject& o, const char* change, const char* fix) const {
  if (walks_ == 0) return false;
  std::string where;
  if (const GameObject* p = o.parent()) {
    if (p->childWalks_ > 0) where = "the children of '" + p->name + "'";
  } else if (rootWalks_ > 0 && !o.template_) {
    where = "the scene roots";
  }
  if (where.empty()) return false;
  log::error(std::string("cannot ") + change + " '" + o.name + "' while " + where + " are being walked; " +
             fix);
  return true;
}

World::World()
    : serial_(detail::registerWorld(this)),
      resources_(std::make_unique<Resources>(*this)),
      services_(std::make_unique<Services>()) {}

World::~World() {
  // No lifecycle calls here: the process or test is ending, and hooks must not run against
  // half-destroyed managers. Handles into this world read empty from here on.
  detail::unregisterWorld(serial_);
  tasks_.clear();
  for (auto& slot : objects_) {
    if (slot.object)
      for (auto& c : slot.object->components_) c->destroyed_ = true;
  }
  objects_.clear();
  systems_.clear();
}

ObjectId World::allocObject() {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = uint32_t(objects_.size());
    objects_.emplace_back();
  }
  // The generation was already raised when the slot was freed, so a reused index still gives a new
  // id.
  return {index, objects_[index].generation};
}

ComponentId World::allocComponent(Component* c) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = uint32_t(components_.size());
    components_.emplace_back();
  }
  components_[index].component = c;
  return {index, components_[index].generation};
}

GameObject* World::object(ObjectId id) const {
  if (id.isNull() || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  // Once slot 5 goes from generation 1 to 2 on being freed, an old id {5, 1} finds nothing, even
  // when a new object fills the slot.
  return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::component(ComponentId id) const {
  if (id.isNull() || id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  return s.generation == id.generation ? s.component : nullptr;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  ObjectId id = allocObject();
  objects_[id.index].object.reset(new GameObject(this, id));
  GameObject& o = *objects_[id.index].object;
  o.name = std::move(name);
  o.scene_ = sceneCounter_;
  if (parent) {
    o.parent_ = parent->id_;
    o.template_ = parent->template_;
    o.chainActive_ = parent->chainActive_;
    o.scene_ = parent->scene_;
    parent->children_.push_back(id);
  } else {
    roots_.push_back(id);
  }
  return o;
}

GameObject& World::createTemplateRoot(std::string name) {
  ObjectId id = allocObject();
  objects_[id.index].object.reset(new GameObject(this, id));
  GameObject& o = *objects_[id.index].object;
  o.name = std::move(name);
  o.template_ = true;
  o.scene_ = -1;
  // Kept out of roots_, so walkAll, find and scene unloads do not reach templates.
  templateRoots_.push_back(id);
  return o;
}

void World::destroyTemplates() {
  if (walks_ > 0) {
    log::error("cannot destroy the templates while objects are being walked; do it after the walk");
    return;
  }
  for (ObjectId id : std::exchange(templateRoots_, {}))
    if (GameObject* t = object(id)) releaseTree(*t);
}

void World::releaseTree(GameObject& o) {
  // No hooks run here. Components still live at this point (templates, or components added by
  // an onDestroy hook after the walk passed them) are released too, so no slot keeps
  // pointing at a deleted component and no timed task outlives its owner.
  for (auto& c : o.components_) {
    if (c->destroyed_) continue;
    tasks_.stopAll(c->id_);
    c->destroyed_ = true;
    ComponentSlot& cs = components_[c->id_.index];
    cs.component = nullptr;
    if (++cs.generation == 0) cs.generation = 1;
    freeComponents_.push_back(c->id_.index);
  }
  ObjectSlot& s = objects_[o.id_.index];
  std::unique_ptr<GameObject> hold = std::move(s.object);  // freed after its children
  if (++s.generation == 0) s.generation = 1;
  freeObjects_.push_back(o.id_.index);
  for (ObjectId kid : o.children_)
    if (GameObject* k = object(kid)) releaseTree(*k);
}

void World::registerComponent(GameObject& object, Component& c) {
  c.owner_ = &object;
  c.world_ = this;
  c.id_ = allocComponent(&c);
  c.order_ = nextOrder_++;
  order_.push_back(c.id_);
}

void World::addComponentTo(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  registerComponent(object, c);
  // Attached before awake so that the hook can already find its own component through
  // getComponent. On an inactive object both hooks wait for activateTree.
  object.components_.push_back(std::move(component));
  if (object.activeInHierarchy()) {
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.destroyed_ && object.activeInHierarchy()) enableComponent(c);
  }
}

void World::enableComponent(Component& c) {
  if (c.enableDelivered_) return;
  c.enableDelivered_ = true;
  if (!c.started_) startPending_ = true;
  c.onEnable();
}

void World::disableComponent(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  // Timed tasks belong to an active object; leaving the hierarchy stops them.
  tasks_.stopAll(c.id_);
  c.onDisable();
}

void World::setComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  if (!c.owner_->activeInHierarchy()) return;
  if (on) {
    // activateTree wakes components one by one, so an earlier one's awake can enable a later one
    // it has not reached yet.
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    enableComponent(c);
  } else if (c.enableDelivered_) {
    // Disabling a single behaviour stops its update calls, not its timed tasks.
    c.enableDelivered_ = false;
    c.onDisable();
  }
}

void World::refreshActiveFlags(GameObject& o) {
  const GameObject* p = o.parent();
  bool chain = o.activeSelf_ && (!p || p->chainActive_);
  if (chain == o.chainActive_) return;  // then nothing below changes either
  o.chainActive_ = chain;
  for (ObjectId id : o.children_)
    if (GameObject* k = object(id)) refreshActiveFlags(*k);
}

void World::activateTree(GameObject& o) {
  if (!o.activeSelf_ || o.pendingDestroy_) return;
  // Components and children added by the hooks were handled on creation: loop to the ends
  // the lists had when the walk began. A hook may also destroy components, or the object
  // itself, at once.
  const ObjectId id = o.id_;
  const size_t n = o.components_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!object(id) || !o.activeInHierarchy()) return;
    if (i >= o.components_.size()) break;
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy()) enableComponent(c);
  }
  if (!object(id)) return;
  ChildWalk lock(*this, &o);  // from here on o cannot be destroyed at once
  size_t end = o.children_.size();
  for (size_t i = 0; i < end && o.activeInHierarchy(); ++i)
    if (GameObject* k = object(o.children_[i])) activateTree(*k);
}

void World::deactivateTree(GameObject& o) {
  {
    ChildWalk lock(*this, &o);
    for (size_t i = o.children_.size(); i-- > 0;)
      if (GameObject* k = object(o.children_[i])) deactivateTree(*k);
  }
  const ObjectId id = o.id_;
  for (size_t i = o.components_.size(); i-- > 0;) {
    if (!object(id)) return;                  // a hook destroyed the object at once
    if (i >= o.components_.size()) continue;  // or some of its components
    Component& c = *o.components_[i];
    tasks_.stopAll(c.id_);  // also stops tasks of disabled behaviours on a deactivated object
    disableComponent(c);
  }
}

void World::setActive(GameObject& o, bool active) {
  if (o.activeSelf_ == active) return;
  bool wasActive = o.activeInHierarchy();
  o.activeSelf_ = active;
  refreshActiveFlags(o);
  bool nowActive = o.activeInHierarchy();
  if (!wasActive && nowActive) activateTree(o);
  if (wasActive && !nowActive) {
    // Hooks see the object already inactive, as game code expects in on-disable.
    deactivateTree(o);
  }
}

void World::setParent(GameObject& o, GameObject* p, bool keepWorldPosition) {
  if (p == o.parent()) return;
  for (GameObject* a = p; a; a = a->parent())
    if (a == &o) {
      log::error("cannot parent '" + o.name + "' under its own descendant '" + p->name + "'");
      return;
    }
  if (refuseWhileWalked(o, "move", "do it after the walk")) return;
  Vec3 pos = o.transform_.position();
  Quat rot = o.transform_.rotation();
  bool wasActive = o.activeInHierarchy();
  if (GameObject* old = o.parent())
    std::erase(old->children_, o.id_);
  else
    std::erase(roots_, o.id_);
  if (p) {
    o.parent_ = p->id_;
    p->children_.push_back(o.id_);
  } else {
    o.parent_ = {};
    roots_.push_back(o.id_);
  }
  refreshActiveFlags(o);
  if (keepWorldPosition) {
    o.transform_.setPosition(pos);
    o.transform_.setRotation(rot);
  }
  bool nowActive = o.activeInHierarchy();
  if (!wasActive && nowActive) activateTree(o);
  if (wasActive && !nowActive) deactivateTree(o);
}

void World::dontDestroyOnLoad(GameObject& o) {
  GameObject* root = &o;
  while (root->parent()) root = root->parent();
  // The root must carry the flag because unloadSceneObjects tests roots only.
  root->persistent_ = true;
  walk(*root, [](GameObject& x) {
    x.persistent_ = true;
    return true;
  });
}

// ----- instantiate -----

GameObject& World::copyTree(const GameObject& original, GameObject* parent, RemapTable& remap,
                            std::vector<const Component*>& copies) {
  const size_t end = original.children_.size();  // children added by hooks are not copied
  GameObject& copy = createObject(original.name, parent);
  copy.template_ = false;
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  refreshActiveFlags(copy);
  copy.transform_.localPosition = original.transform_.localPosition;
  copy.transform_.localRotation = original.transform_.localRotation;
  copy.transform_.localScale = original.transform_.localScale;
  copy.transform_.rect = original.transform_.rect;
  remap.objects[original.id_] = copy.id_;
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    // Reserve the copy's id now so references between copied components can be rewired.
    remap.components[c->id_] = allocComponent(nullptr);
    copies.push_back(c.get());
  }
  for (size_t i = 0; i < end; ++i)
    if (GameObject* k = object(original.children_[i])) copyTree(*k, &copy, remap, copies);
  return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  RemapTable remap;
  std::vector<const Component*> pending;
  // A copy placed below its own original is built as a root and moved in afterwards, so the
  // copy never walks into itself. It was appended last, after any walk's end, so moving it
  // out of the roots disturbs no walk.
  bool belowOriginal = false;
  for (const GameObject* a = parent; a && !belowOriginal; a = a->parent()) belowOriginal = a == &original;
  GameObject& root = copyTree(original, belowOriginal ? nullptr : parent, remap, pending);
  if (!parent) root.scene_ = sceneCounter_;
  if (belowOriginal) {
    roots_.pop_back();
    root.parent_ = parent->id_;
    root.scene_ = parent->scene_;
    parent->children_.push_back(root.id_);
    refreshActiveFlags(root);
  }

  // Copy every component with the remap installed, then attach the copies in order.
  std::vector<std::unique_ptr<Component>> made;
  made.reserve(pending.size());
  {
    const RemapTable* previous = detail::tActiveRemap;
    detail::tActiveRemap = &remap;
    for (const Component* src : pending) made.push_back(src->clone());
    detail::tActiveRemap = previous;
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    const Component* src = pending[i];
    GameObject* owner = object(remap.objects.at(src->owner_->id_));
    Component& c = *made[i];
    c.owner_ = owner;
    c.world_ = this;
    c.id_ = remap.components.at(src->id_);
    components_[c.id_.index].component = &c;
    c.order_ = nextOrder_++;
    order_.push_back(c.id_);
    owner->components_.push_back(std::move(made[i]));
  }
  if (root.activeInHierarchy()) activateTree(root);
  return root;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent, Vec3 position, Quat rotation) {
  GameObject& o = instantiate(original, parent);
  o.transform_.setPosition(position);
  o.transform_.setRotation(rotation);
  return o;
}

// ----- destroy -----

void World::destroy(GameObject& o) {
  if (o.pendingDestroy_) return;
  // The flag keeps the object from being queued twice and makes forEachLive skip its own
  // components until flushDestroys runs.
  o.pendingDestroy_ = true;
  destroyQueue_.push_back(o.id_);
}

void World::destroy(Component& c) {
  if (c.destroyed_) return;
  // Queueing twice does no harm: the first destroy raises the slot's generation, so the second id
  // finds nothing.
  componentDestroyQueue_.push_back(c.id_);
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  tasks_.stopAll(c.id_);
  disableComponent(c);
  // onDisable comes before onDestroy, and the slot is released after both, so handles to the
  // component still resolve inside these hooks.
  if (c.awoken_) c.onDestroy();
  c.destroyed_ = true;
  ComponentSlot& s = components_[c.id_.index];
  s.component = nullptr;
  if (++s.generation == 0) s.generation = 1;
  freeComponents_.push_back(c.id_.index);
}

void World::destroyImmediate(Component& c) {
  GameObject& owner = *c.owner_;
  // Hooks run while the component is still in the owner's list; the erase then frees it, which is
  // why the owner was read first.
  destroyComponentNow(c);
  std::erase_if(owner.components_, [&](auto& p) { return p.get() == &c; });
}

void World::destroyTree(GameObject& o) {
  // Leaving: children in reverse order first, then the object itself.
  {
    ChildWalk lock(*this, &o);
    for (size_t i = o.children_.size(); i-- > 0;)
      if (GameObject* k = object(o.children_[i])) destroyTree(*k);
  }
  const ObjectId id = o.id_;
  for (auto& sys : systems_) sys->objectDestroyed(*this, o);
  for (size_t i = o.components_.size(); i-- > 0;) {
    if (!object(id)) return;  // an onDestroy hook destroyed the object at once
    if (i < o.components_.size()) destroyComponentNow(*o.components_[i]);
  }
}

void World::destroyImmediate(GameObject& o) {
  ObjectId id = o.id_;
  if (!object(id) || o.destroying_) return;  // a hook of its own asked again: it is under way
  if (refuseWhileWalked(o, "destroy", "defer this with destroy()")) return;
  if (walks_ > 0)
    if (const GameObject* walked = walkedInSubtree(*this, o)) {
      log::error("cannot destroy '" + o.name + "' while the children of '" + walked->name +
                 "' are being walked; defer this with destroy()");
      return;
    }
  o.destroying_ = true;
  destroyTree(o);
  GameObject* live = object(id);
  if (!live) return;
  if (GameObject* p = live->parent())
    std::erase(p->children_, id);
  else
    std::erase(roots_, id);
  releaseTree(*live);
}

void World::flushDestroys() {
  // Whatever the destroys below destroy in their own hooks is flushed in the same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out of the member first, as hooks may queue more while the loop runs. Components go
    // before objects.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (ComponentId id : comps)
      if (Component* c = component(id)) destroyImmediate(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : objs)
      if (GameObject* o = object(id)) destroyImmediate(*o);
  }
  // Compact the update order once dead entries pile up.
  if (order_.size() > 64) {
    size_t dead = size_t(std::count_if(order_.begin(), order_.end(), [&](ComponentId id) { return !component(id); }));
    // More than a quarter must be dead: with 100 entries, 25 dead ones stay and 26 trigger the
    // sweep. Removal keeps the others in creation order.
    if (dead * 4 > order_.size()) std::erase_if(order_, [&](ComponentId id) { return !component(id); });
  }
}

// ----- lookups -----

void World::walk(GameObject& from, FunctionRef<bool(GameObject&)> fn) const {
  ObjectId id = from.id_;
  if (!fn(from)) return;
  GameObject* self = object(id);  // fn may have destroyed it at once
  if (!self) return;
  // The list is locked, so only appends can happen: loop to the end it had at the start.
  ChildWalk lock(*this, self);
  size_t end = self->children_.size();
  for (size_t i = 0; i < end; ++i)
    if (GameObject* k = object(self->children_[i])) walk(*k, fn);
}

void World::walkAll(FunctionRef<bool(GameObject&)> fn) const {
  ChildWalk lock(*this, nullptr);
  size_t end = roots_.size();
  for (size_t i = 0; i < end; ++i)
    if (GameObject* r = object(roots_[i])) walk(*r, fn);
}

GameObject* World::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (ObjectId id : roots_) {
    GameObject* r = object(id);
    if (!r || r->name != head) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* hit = r->find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  walkAll([&](GameObject& o) {
    // Once found is set, each remaining branch is cut at its top, so the first match in
    // depth-first order is kept.
    if (found || !o.activeInHierarchy()) return false;
    if (o.tag == tag) found = &o;
    return true;
  });
  return found;
}

std::string World::pathOf(const GameObject& o) const {
  std::string path = o.name;
  for (GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// ----- scenes -----

void World::registerScene(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

int World::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return int(i);
  return -1;
}

bool World::loadScene(std::string_view name) {
  int index = sceneIndex(name);
  if (index < 0) {
    log::warning("scene '" + std::string(name) + "' is not registered; staying in '" + activeScene_ + "'");
    return false;
  }
  // Only a request: runFrame loads it after the frame's destroys, and a later request in the same
  // frame replaces it.
  pendingScene_ = index;
  return true;
}

bool World::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
    log::warning("scene index " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  pendingScene_ = buildIndex;
  return true;
}

void World::unloadSceneObjects() {
  std::vector<ObjectId> roots = roots_;
  for (ObjectId id : roots)
    if (GameObject* r = object(id); r && !r->persistent_) destroyImmediate(*r);
  for (auto& sys : systems_) sys->sceneUnloaded(*this);
}

void World::loadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(scenes_.size())) return;
  if (walks_ > 0) {
    log::error("cannot load scene '" + scenes_[buildIndex].name +
               "' while objects are being walked; defer this with loadScene() (end of frame)");
    return;
  }
  unloadSceneObjects();
  ++sceneCounter_;
  activeScene_ = scenes_[buildIndex].name;
  activeSceneIndex_ = buildIndex;
  scenes_[buildIndex].builder(*this);
}

// ----- frame -----

void World::forEachLive(FunctionRef<void(Component&)> fn, bool onlyActive) {
  // Components created during the pass begin on the next one.
  size_t end = order_.size();
  for (size_t i = 0; i < end; ++i) {
    Component* c = component(order_[i]);
    if (!c || c->destroyed_ || c->owner_->pendingDestroy_) continue;
    if (onlyActive && !(c->enabled_ && c->enableDelivered_)) continue;
    fn(*c);
  }
}

void World::startPending() {
  if (!startPending_) return;
  startPending_ = false;  // set again by whatever becomes live during the pass
  forEachLive(
      [](Component& c) {
        if (!c.started_) {
          c.started_ = true;
          c.start();
        }
      },
      true);
}

void World::runFrame(double realDt) {
  realDt = std::max(0.0, realDt);
  double dt = std::min(realDt, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = realDt;
  time_.unscaledTime += realDt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  const Clock clk = clock();

  // 1. Input: this frame's touches and keys, then UI events (clicks run before updates so a
  //    screen opened by a click is updated in the same frame).
  input_.beginFrame();
  for (auto& sys : systems_) sys->afterInput(*this);

  // 2. Fixed steps due by the scaled clock; game code sees the step as its delta time. What
  //    became live since the last pass starts first (start sees the frame's delta time), so
  //    no fixed step reaches a behaviour before its start.
  fixedAccumulator_ += time_.deltaTime;
  double frameDelta = time_.deltaTime;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-9) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    startPending();
    time_.deltaTime = time_.fixedDeltaTime;
    forEachLive(
        [](Component& c) {
          if (c.started_) c.fixedUpdate();
        },
        true);
    for (auto& sys : systems_) sys->physicsStep(*this, time_.fixedDeltaTime);
    time_.deltaTime = frameDelta;
  }

  // 3. Start (once, before the first update) for what became live in the fixed steps, then
  //    updates.
  startPending();
  forEachLive(
      [](Component& c) {
        if (c.started_) c.update();
      },
      true);

  // 4. Timed tasks whose waits are over.
  tasks_.runTimed(clk);

  // 5. Late updates: cameras and followers see this frame's movement.
  forEachLive(
      [](Component& c) {
        if (c.started_) c.lateUpdate();
      },
      true);

  // 6. Animation and tweens, then 7. rendering.
  for (auto& sys : systems_) sys->animate(*this);
  for (auto& sys : systems_) sys->render(*this);

  // 8. End-of-frame tasks (after rendering, so a snapshot sees the finished frame).
  tasks_.runEndOfFrame(clk);
  for (auto& sys : systems_) sys->endOfFrame(*this);

  // 9. Deferred destroys, then a requested scene load.
  flushDestroys();
  if (pendingScene_ >= 0) {
    int next = std::exchange(pendingScene_, -1);
    loadSceneNow(next);
  }
}

}  // namespace eng
