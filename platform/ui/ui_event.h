#pragma once
// The handler list of a UI event (a button's onClick, a slider's onValueChanged, ...).
//
// Two kinds of handlers, called in this order:
//   persistent  (target component, member function[, bound arguments]) pairs set on a screen
//               template. They are copied with the component, and World::instantiate rewires
//               the target handle (and bound Ref / Handle arguments) to the copies when they
//               point inside the copied subtree; targets outside stay as they are.
//   run-time    closures added by game code while it runs. They belong to whoever added them
//               and are NOT copied: a copy of the component starts with none.
//
//   button.onClick.addPersistent(Handle<PlayUI>(ui), &PlayUI::Func_Click_Button_Back);
//   tab.onClick.addPersistent(Handle<StartUI>(s), &StartUI::Func_Button_Change_Panel, Ref(panel));
//   button.onClick.addListener([h = Handle<PlayUI>(ui), i] { if (h) h->pick(i); });
//
// A persistent method with no bound arguments whose parameters match the event's receives
// the event's values (a slider's float); otherwise it receives its bound arguments. A bound
// Ref converts to a GameObject* or Transform* parameter, a bound Handle<X> to an X*. A handler
// whose target is gone is skipped. Handlers see a snapshot: adding or removing handlers while
// the event runs takes effect from the next invoke.
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"

namespace eng {

namespace detail {
// Converts a stored bound argument into the parameter type of the target method.
template <class P>
struct BoundArg {
  template <class B>
  static P from(const B& b) {
    return b;
  }
};
template <>
struct BoundArg<GameObject*> {
  static GameObject* from(const Ref& r) { return r.get(); }
};
template <>
struct BoundArg<Transform*> {
  static Transform* from(const Ref& r) {
    GameObject* o = r.get();
    return o ? &o->transform() : nullptr;
  }
};
template <class X>
struct BoundArg<X*> {
  static X* from(const Handle<X>& h) { return h.get(); }
};
}  // namespace detail

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // Copies keep the persistent handlers (rewired by an active instantiate remap) and drop
  // the run-time listeners.
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    listeners_.clear();
    return *this;
  }

  template <class T, class R, class... P, class... B>
  void addPersistent(Handle<T> target, R (T::*method)(P...), B... bound) {
    std::function<void(Component&, Args...)> call;
    if constexpr (sizeof...(B) == 0 && std::is_invocable_v<R (T::*)(P...), T&, Args...>) {
      call = [method](Component& c, Args... args) {
        if (auto* t = dynamic_cast<T*>(&c)) (t->*method)(args...);
      };
    } else {
      static_assert(sizeof...(P) == sizeof...(B),
                    "bind one argument per parameter, or none when the method takes the event's values");
      call = [method, bound = std::tuple<B...>(std::move(bound)...)](Component& c, Args...) {
        auto* t = dynamic_cast<T*>(&c);
        if (!t) return;
        std::apply([&](const B&... b) { (t->*method)(detail::BoundArg<P>::from(b)...); }, bound);
      };
    }
    persistent_.push_back({Handle<Component>(target), std::move(call)});
  }
  size_t persistentCount() const { return persistent_.size(); }
  void clearPersistent() { persistent_.clear(); }

  ListenerId addListener(Listener fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // Run-time listeners only: the persistent handlers belong to the template.
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    // Snapshot first: a handler may add handlers or destroy the component that owns us.
    auto persistent = persistent_;
    auto listeners = listeners_;
    for (auto& p : persistent)
      if (Component* c = p.target.get()) p.call(*c, args...);
    for (auto& l : listeners)
      if (l.fn) l.fn(args...);
  }

 private:
  struct Persistent {
    Handle<Component> target;
    std::function<void(Component&, Args...)> call;
  };
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Persistent> persistent_;
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace eng
