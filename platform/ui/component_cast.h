#pragma once
// A fast "is this component a T" for the UI passes, which ask it of every component of every
// UI object several times a frame. A dynamic_cast that fails walks the class's bases and
// compares type names; here the answer is remembered per concrete class (keyed by its
// type_info), so a component that is not a T costs one table probe, and one that is costs the
// dynamic_cast it would have cost anyway.
#include <cstdint>
#include <typeinfo>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace eng::ui {

template <class T>
T* componentAs(Component* c) {
  if (!c) return nullptr;
  struct Entry {
    const std::type_info* type;
    bool is;
  };
  constexpr size_t kSlots = 256;  // the game has well under a hundred component classes
  thread_local Entry table[kSlots] = {};
  const std::type_info* t = &typeid(*c);
  size_t h = (reinterpret_cast<uintptr_t>(t) >> 4) % kSlots;
  for (size_t probe = 0; probe < kSlots; ++probe, h = (h + 1) % kSlots) {
    Entry& e = table[h];
    if (e.type == t) return e.is ? dynamic_cast<T*>(c) : nullptr;
    if (!e.type) {
      T* r = dynamic_cast<T*>(c);
      e = {t, r != nullptr};
      return r;
    }
  }
  return dynamic_cast<T*>(c);  // the table is full: ask the slow way
}

// GameObject::getComponent<T>() for passes that ask it of every object: an object with no T
// answers without a dynamic_cast; one with a T asks getComponent (which also skips destroyed
// components) as before.
template <class T>
T* componentOf(const GameObject& o) {
  for (const auto& c : o.components())
    if (componentAs<T>(c.get())) return o.getComponent<T>();
  return nullptr;
}

}  // namespace eng::ui
