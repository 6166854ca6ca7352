#pragma once
// A scene object: name, tag, layer, own active flag, parent, ORDERED children, a transform
// and components. Screens address children by position, so child order is kept exactly.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace eng {

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  ObjectId id() const { return id_; }
  Ref ref() { return Ref(world_, id_); }
  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by setActive, setParent and creation, so asking costs nothing.
  bool activeInHierarchy() const { return chainActive_ && !template_; }
  void setActive(bool active);

  GameObject* parent() const;
  // Moves this object under `parent` (null: a scene root) at the end of its children.
  void setParent(GameObject* parent, bool keepWorldPosition = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  const std::vector<ObjectId>& childIds() const { return children_; }
  GameObject* findChild(std::string_view childName) const;  // direct children only
  // A slash-separated path below this object ("Panel/Button").
  GameObject* find(std::string_view path) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }

  template <class T, class... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; includeInactive as game code asks.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isPersistent() const { return persistent_; }
  bool isTemplate() const { return template_; }
  bool isPendingDestroy() const { return pendingDestroy_; }
  int sceneHandle() const { return scene_; }

 private:
  friend class World;
  // Private, so objects come only from the World, which hands in the id of the slot it has just
  // allocated.
  GameObject(World* world, ObjectId id) : transform_(this), world_(world), id_(id) {}

  Transform transform_;
  World* world_;
  ObjectId id_;
  ObjectId parent_{};
  std::vector<ObjectId> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool chainActive_ = true;  // this object and every ancestor are active themselves
  uint32_t childWalks_ = 0;  // walks now inside the loop over children_ (the list is locked)
  bool persistent_ = false;  // survives scene loads (roots only)
  bool template_ = false;    // part of a loaded template: never updated, only copied
  bool pendingDestroy_ = false;
  bool destroying_ = false;  // destroyImmediate is delivering its hooks
  int scene_ = 0;
};


template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  // The reference is taken before the move empties c. On an active object awake has already run by
  // the time it is returned, so values that awake needs must go in through args.
  T& ref = *c;
  addComponent(std::move(c));
  return ref;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  // Tested again at each level, so an inactive child hides its whole branch. Template objects
  // never count as active; searching one needs includeInactive.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (size_t i = 0; i < children_.size(); ++i)
    if (GameObject* c = child(i))
      if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  out = getComponents<T>();
  for (size_t i = 0; i < children_.size(); ++i)
    if (GameObject* c = child(i))
      for (T* t : c->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  // Starts with this object itself and ignores active flags; the nearest match wins.
  for (const GameObject* o = this; o; o = o->parent())
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

template <class T>
Handle<T>::Handle(T* component) {
  // A null pointer leaves world serial 0, so the handle reads empty.
  if (component) {
    world_ = detail::serialOf(&component->world());
    id_ = component->id();
  }
}

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace eng
