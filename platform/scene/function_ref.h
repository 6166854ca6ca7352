#pragma once
// A non-owning reference to something callable, for callbacks that are only called during the
// call that receives them (tree walks, component passes). Unlike std::function it never
// allocates, however much the lambda captures, so a walk every frame costs no heap traffic.
//
//   void walk(FunctionRef<bool(GameObject&)> visit);
//   walk([&](GameObject& o) { ...; return true; });
//
// The referenced callable must outlive the FunctionRef: pass lambdas straight into the call.
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
      FunctionRef(F&& f)
  noexcept  // NOLINT: converts implicitly, like a function pointer
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

}  // namespace eng
