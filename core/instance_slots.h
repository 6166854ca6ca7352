#pragma once
// The world's slots for its single-instance behaviours: one weak handle per class, kept as a
// world service, so two worlds in one process each hold their own game manager, ad service and
// object pool. A slot reads empty once its instance is destroyed.
//
//   instanceSlots(world).set<ObjectPolling>(this);
//   ObjectPolling* pool = instanceSlots(world).get<ObjectPolling>();
#include <typeindex>
#include <unordered_map>

#include "platform/scene/scene.h"

namespace game {

class InstanceSlots {
 public:
  template <class T>
  T* get() const {
    auto it = slots_.find(typeid(T));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void set(T* instance) {
    slots_[typeid(T)] = eng::Handle<eng::Component>(static_cast<eng::Component*>(instance));
  }
  // Empties T's slot when it holds `instance` (a later instance keeps its slot).
  template <class T>
  void releaseIf(const T* instance) {
    auto it = slots_.find(typeid(T));
    if (it != slots_.end() && it->second.get() == static_cast<const eng::Component*>(instance))
      slots_.erase(it);
  }

 private:
  std::unordered_map<std::type_index, eng::Handle<eng::Component>> slots_;
};

// The world's slots, made empty on first use.
InstanceSlots& instanceSlots(eng::World& world);

}  // namespace game
