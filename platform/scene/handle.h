#pragma once
// Weak references between scene objects and components.
//
// Every reference one object keeps to another is a Ref (to a scene object) or a Handle<T>
// (to a component). Both read as empty once their target is destroyed, deferred or at once.
//
// Instantiate rewires references that point inside the copied subtree: while a subtree is
// being copied, a remap table is installed and the copy constructors of Ref and Handle look
// their target up in it. Fields of any component, vectors of handles and template-bound button
// handlers are all rewired this way without each class listing its references.
#include <unordered_map>

#include "platform/scene/ids.h"

namespace eng {

class World;
class GameObject;
class Component;

struct RemapTable {
  std::unordered_map<ObjectId, ObjectId> objects;
  std::unordered_map<ComponentId, ComponentId> components;
};

namespace detail {
// Installed by World::instantiate for the duration of one subtree copy (main thread only).
extern thread_local const RemapTable* tActiveRemap;
// Worlds are known to handles by serial number, so a handle kept past its world (a class-wide
// slot in a test that built a new world) reads empty instead of touching freed memory.
World* worldBySerial(uint32_t serial);
uint32_t serialOf(const World* world);
GameObject* resolveObject(uint32_t world, ObjectId id);
Component* resolveComponent(uint32_t world, ComponentId id);
}  // namespace detail

class Ref {
 public:
  Ref() = default;
  Ref(World* world, ObjectId id) : world_(detail::serialOf(world)), id_(id) {}
  Ref(GameObject* object);  // NOLINT: a raw object converts to its weak reference
  Ref(GameObject& object) : Ref(&object) {}  // NOLINT
  Ref(const Ref& other) : world_(other.world_), id_(remapped(other.id_)) {}
  Ref& operator=(const Ref& other) {
    world_ = other.world_;
    id_ = remapped(other.id_);
    return *this;
  }

  GameObject* get() const { return world_ ? detail::resolveObject(world_, id_) : nullptr; }
  void reset() { *this = Ref(); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  World* world() const { return detail::worldBySerial(world_); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

 private:
  static ObjectId remapped(ObjectId id) {
    if (!detail::tActiveRemap) return id;
    auto it = detail::tActiveRemap->objects.find(id);
    return it == detail::tActiveRemap->objects.end() ? id : it->second;
  }
  uint32_t world_ = 0;
  ObjectId id_{};
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(World* world, ComponentId id) : world_(detail::serialOf(world)), id_(id) {}
  Handle(T* component);  // NOLINT: defined in component.h
  Handle(T& component) : Handle(&component) {}  // NOLINT
  template <class U>
    requires std::is_base_of_v<T, U>
  Handle(const Handle<U>& other) : world_(other.worldSerial()), id_(remapped(other.id())) {}  // NOLINT
  Handle(const Handle& other) : world_(other.world_), id_(remapped(other.id_)) {}
  Handle& operator=(const Handle& other) {
    world_ = other.world_;
    id_ = remapped(other.id_);
    return *this;
  }

  T* get() const {
    if (!world_) return nullptr;
    return static_cast<T*>(detail::resolveComponent(world_, id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }
  ComponentId id() const { return id_; }
  World* world() const { return detail::worldBySerial(world_); }
  uint32_t worldSerial() const { return world_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

 private:
  static ComponentId remapped(ComponentId id) {
    if (!detail::tActiveRemap) return id;
    auto it = detail::tActiveRemap->components.find(id);
    return it == detail::tActiveRemap->components.end() ? id : it->second;
  }
  uint32_t world_ = 0;
  ComponentId id_{};
};

}  // namespace eng
