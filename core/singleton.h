#pragma once
// Single-instance behaviour bases. Each closed type (Singleton<GameMng>, ...) has its own
// class-wide slot `_instance`, kept as a weak handle: it reads empty once the instance is gone.
//
//   class GameMng : public Singleton<GameMng> {...};                  // lives with its scene
//   class AdsController : public PersistentSingleton<AdsController> {...};  // survives loads
//
// The creation step is awake(), and it is final: a derived class does its own set-up in
// start() (or later), never in awake. A duplicate removes itself there: a Singleton only its
// behaviour, a PersistentSingleton its whole scene object (so a scene that brings along a
// second copy of a persistent service leaves the first one alone).
//
// Instance() only returns the slot: it never searches the scene and never creates anything.
#include "platform/scene/scene.h"

namespace game {

template <class T>
class Singleton : public eng::Behaviour<T> {
 public:
  static T* Instance() { return _instance.get(); }

  void awake() final {
    T* existing = _instance.get();
    if (existing && existing != this) {
      // Destroying is deferred to the end of the frame; disabled, the duplicate never starts
      // or updates in the meantime (its start would run the game's start-up a second time).
      this->setEnabled(false);
      this->world().destroy(*this);
      return;
    }
    _instance = eng::Handle<T>(this->gameObject().template getComponent<T>());
  }

  // A derived onDestroy must call this one.
  void onDestroy() override {
    if (_instance.get() == this) _instance.reset();
  }

 private:
  static inline eng::Handle<T> _instance;
};

template <class T>
class PersistentSingleton : public eng::Behaviour<T> {
 public:
  static T* Instance() { return _instance.get(); }

  void awake() final {
    T* existing = _instance.get();
    if (existing && existing != this) {
      this->setEnabled(false);
      this->world().destroy(this->gameObject());
      return;
    }
    _instance = eng::Handle<T>(this->gameObject().template getComponent<T>());
    this->world().dontDestroyOnLoad(this->gameObject());
  }

  // A derived onDestroy must call this one.
  void onDestroy() override {
    if (_instance.get() == this) _instance.reset();
  }

 private:
  static inline eng::Handle<T> _instance;
};

}  // namespace game
