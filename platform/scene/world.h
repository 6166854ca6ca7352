#pragma once
// One game world: the object and component tables, the frame loop, the clock, the random
// source, input, timed tasks, scenes and the engine systems that plug into the frame.
//
// Nothing here is global: two worlds can live side by side in one test.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/input/input.h"
#include "platform/random/random.h"
#include "platform/scene/function_ref.h"
#include "platform/scene/object_query.h"
#include "platform/scene/game_object.h"
#include "platform/task/task_scheduler.h"
#include "platform/time/time.h"

namespace eng {

class Resources;
class Services;

// An engine system joins the frame at fixed phases (UI events, physics, animation and tweens,
// audio, rendering). Systems are called in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void afterInput(World&) {}        // UI event dispatch: clicks run before updates
  virtual void physicsStep(World&, double) {}  // once per fixed step, after fixed updates
  virtual void animate(World&) {}           // animators and tweens, after late updates
  virtual void render(World&) {}
  virtual void endOfFrame(World&) {}
  virtual void objectDestroyed(World&, GameObject&) {}
  virtual void sceneUnloaded(World&) {}
};

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- objects ----
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Deep copy of `original` and its subtree under `parent` (null: scene root). References
  // inside the copy are rewired to the copies; references outside stay.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, GameObject* parent, Vec3 position, Quat rotation);
  void destroy(GameObject& object);        // at the end of this frame
  void destroy(Component& component);      // at the end of this frame
  void destroyImmediate(GameObject& object);
  void destroyImmediate(Component& component);
  void dontDestroyOnLoad(GameObject& object);

  GameObject* object(ObjectId id) const;
  Component* component(ComponentId id) const;
  const std::vector<ObjectId>& roots() const { return roots_; }
  // "Root/Child/Grandchild" among active and inactive objects; first match.
  GameObject* find(std::string_view path) const;
  GameObject* findWithTag(std::string_view tag) const;  // active objects only
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // Pre-order walk; fn returns false to skip an object's children. Walks never allocate.
  // While an object's children are walked its child list is locked: children added during the
  // walk are kept for the next walk, and removing or reordering children of that object
  // (destroyImmediate, setParent away, setSiblingIndex) is refused with an error line; use
  // destroy() or do it after the walk. The same holds for the roots under walkAll and for
  // the walks that deliver awake/onEnable/onDisable/onDestroy.
  void walk(GameObject& from, FunctionRef<bool(GameObject&)> fn) const;
  void walkAll(FunctionRef<bool(GameObject&)> fn) const;
  std::string pathOf(const GameObject& object) const;

  // ---- frame ----
  // input -> start -> fixed steps due -> start -> updates -> timed tasks -> late updates
  // -> animation/tweens -> render -> end-of-frame tasks -> deferred destroys (and a requested
  // scene load). A behaviour's start runs before its first fixed step, update or late update;
  // components that become live during a pass join from the next pass.
  void runFrame(double realDeltaSeconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  TaskScheduler& tasks() { return tasks_; }
  Clock clock() const { return {time_.frameCount, time_.time, time_.unscaledTime}; }
  bool quitRequested() const { return quitRequested_; }
  void quit() { quitRequested_ = true; }

  // ---- scenes ----
  // Scenes are registered by name; the build index is the order of registration.
  void registerScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return int(scenes_.size()); }
  int sceneIndex(std::string_view name) const;  // -1 when not registered
  bool hasScene(std::string_view name) const { return sceneIndex(name) >= 0; }
  // Replaces the scene at the end of this frame, keeping persistent objects. Unknown scenes
  // are refused with a log line and return false.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  void loadSceneNow(int buildIndex);  // at once (start-up and tests)
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const { return activeSceneIndex_; }

  // ---- systems and services ----
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& r = *s;
    systemIndex_[typeid(T)] = s.get();
    systems_.push_back(std::move(s));
    return r;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  Resources& resources() { return *resources_; }
  Inspector& inspector() { return inspector_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Services& services() { return *services_; }

  // Template objects are built once, kept out of every scene and only ever copied.
  GameObject& createTemplateRoot(std::string name);
  void destroyTemplates();

  // ---- used by GameObject / Component ----
  void addComponentTo(GameObject& object, std::unique_ptr<Component> component);
  void setActive(GameObject& object, bool active);
  void setParent(GameObject& object, GameObject* parent, bool keepWorldPosition);
  void setComponentEnabled(Component& c, bool on);
  bool isWalkingChildrenOf(const GameObject& object) const { return object.childWalks_ > 0; }
  bool isWalkingRoots() const { return rootWalks_ > 0; }
  uint32_t serial() const { return serial_; }

 private:
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  ObjectId allocObject();
  ComponentId allocComponent(Component* c);
  void registerComponent(GameObject& object, Component& c);
  void refreshActiveFlags(GameObject& object);  // after its own or its parent's flag changed
  void activateTree(GameObject& object);    // entering the active hierarchy: parent first
  void deactivateTree(GameObject& object);  // leaving it: children in reverse, then the object
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyTree(GameObject& object);
  void releaseTree(GameObject& object);  // frees the slots of a subtree; no hooks
  void destroyComponentNow(Component& c);
  void flushDestroys();
  void unloadSceneObjects();
  void forEachLive(FunctionRef<void(Component&)> fn, bool onlyActive);
  void startPending();  // start for every live component that has not started yet
  // Guard for a change that takes `object` out of its parent's (or the roots') list.
  bool refuseWhileWalked(const GameObject& object, const char* change, const char* fix) const;
  struct ChildWalk;  // locks one child list (or the roots) for the length of a loop over it
  GameObject& copyTree(const GameObject& original, GameObject* parent, RemapTable& remap,
                       std::vector<const Component*>& copies);

  uint32_t serial_;
  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  std::vector<ObjectId> roots_;
  std::vector<ObjectId> templateRoots_;
  std::vector<ComponentId> order_;  // every live component in creation order
  uint64_t nextOrder_ = 1;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ComponentId> componentDestroyQueue_;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> scenes_;
  std::string activeScene_;
  int activeSceneIndex_ = -1;
  int sceneCounter_ = 0;
  int pendingScene_ = -1;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemIndex_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Services> services_;

  Time time_;
  Screen screen_;
  Inspector inspector_;
  Random random_;
  Input input_;
  TaskScheduler tasks_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool startPending_ = false;  // a component became live and has not started yet
  mutable uint32_t rootWalks_ = 0;
  mutable uint32_t walks_ = 0;  // child-list loops in progress anywhere in this world
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  walkAll([&](GameObject& o) {
    if (found) return false;
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (auto* t = o.getComponent<T>()) found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  walkAll([&](GameObject& o) {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    for (T* t : o.getComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace eng
