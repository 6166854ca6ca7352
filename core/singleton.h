#pragma once
// Single-instance behaviour bases. Each closed type (Singleton<GameMng>, ...) has one slot per
// world (core/instance_slots.h), a weak handle that reads empty once the instance is gone; two
// worlds in one process each keep their own instance.
//
//   class GameMng : public Singleton<GameMng, GameMngBase> {...};     // lives with its scene
//   class AdsController : public PersistentSingleton<AdsController> {...};  // survives loads
//
// `Base` is the class the singleton extends (a behaviour base by default). When it is a class of
// its own, the instance is found under it as well: the subsystems reach the game manager as
// GameMngBase::Instance(world) without knowing the class that runs start-up.
//
// The creation step is awake(), and it is final: a derived class does its own set-up in
// start() (or later), never in awake. A duplicate removes itself there: a Singleton only its
// behaviour, a PersistentSingleton its whole scene object (so a scene that brings along a
// second copy of a persistent service leaves the first one alone).
//
// Instance(world) only returns the slot: it never searches the scene and never creates anything.
#include <type_traits>

#include "core/instance_slots.h"
#include "platform/scene/scene.h"

namespace game {

namespace detail {

template <class T, class Base, bool Persistent>
class SingleInstance : public eng::Cloneable<T, Base> {
 public:
  static T* Instance(eng::World& world) { return instanceSlots(world).get<T>(); }

  void awake() final {
    InstanceSlots& slots = instanceSlots(this->world());
    T* existing = slots.get<T>();
    if (existing && existing != this) {
      // Destroying is deferred to the end of the frame; disabled, the duplicate never starts
      // or updates in the meantime (its start would run the game's start-up a second time).
      this->setEnabled(false);
      if constexpr (Persistent)
        this->world().destroy(this->gameObject());
      else
        this->world().destroy(*this);
      return;
    }
    T* self = static_cast<T*>(this);
    slots.set<T>(self);
    if constexpr (kFoundAsBase) slots.set<Base>(self);
    if constexpr (Persistent) this->world().dontDestroyOnLoad(this->gameObject());
  }

  // A derived onDestroy must call this one.
  void onDestroy() override {
    InstanceSlots& slots = instanceSlots(this->world());
    const T* self = static_cast<const T*>(this);
    slots.releaseIf<T>(self);
    if constexpr (kFoundAsBase) slots.releaseIf<Base>(self);
  }

 private:
  static constexpr bool kFoundAsBase = !std::is_same_v<Base, eng::BehaviourBase>;
};

}  // namespace detail

template <class T, class Base = eng::BehaviourBase>
using Singleton = detail::SingleInstance<T, Base, false>;

template <class T, class Base = eng::BehaviourBase>
using PersistentSingleton = detail::SingleInstance<T, Base, true>;

}  // namespace game
