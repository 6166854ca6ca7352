#pragma once
// Components: everything attached to a scene object after its transform.
//
// Behaviours (game classes) and engine parts (renderers, colliders, UI elements, animators)
// share one lifecycle, called by the World in this fixed order:
//   awake       once, when the object first becomes active in the hierarchy
//   onEnable    each time it becomes active and enabled
//   start       once, before its first fixed step, update or late update
//   update / fixedUpdate (each 0.02 s step) / lateUpdate
//   onDisable   when it leaves the active hierarchy or is disabled
//   onDestroy   when it is destroyed (only if it was ever awake)
// Among components the order is creation order, which makes every run repeatable.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/handle.h"
#include "platform/task/task_scheduler.h"

namespace eng {

class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}  // engine state is never copied
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const { return *world_; }
  ComponentId id() const { return id_; }
  Ref objectRef() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // The class name as game code and tools know it, without namespaces ("PlayUI", "Button").
  std::string typeName() const;

  // Lifecycle hooks; see the order above.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  virtual std::unique_ptr<Component> clone() const = 0;

  // Convenience lookups on the owner, as game code uses them everywhere.
  template <class T>
  T* getComponent() const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  World* world_ = nullptr;
  ComponentId id_{};
  uint64_t order_ = 0;  // creation sequence; update order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // onEnable called and onDisable not yet
  bool destroyed_ = false;
};

// Gives a component its copy operation for instantiate. Derive as
//   class Button : public Cloneable<Button> {...};            // an engine part
//   class PlayUI : public Behaviour<PlayUI> {...};            // a game behaviour
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// A game behaviour: a component that can run timed tasks.
class BehaviourBase : public Component {
 public:
  TaskId startCoroutine(Task task);
  void stopCoroutine(TaskId id);
  void stopAllCoroutines();
  bool isCoroutineRunning(TaskId id) const;
};

template <class Derived, class Base = BehaviourBase>
using Behaviour = Cloneable<Derived, Base>;

}  // namespace eng
