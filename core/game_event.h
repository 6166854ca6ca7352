#pragma once
// The event hub of the main scene: coin, gem and vibration changes travel through it.
// Raising calls every handler in subscription order; handlers are never removed. One hub is
// made per start-up of the main scene, so handlers of an unloaded scene die with their hub.
#include <deque>
#include <functional>

namespace game {

using OnNumberChange = std::function<void(int number)>;
using OnValueChange = std::function<void()>;

template <class Handler>
class Multicast {
 public:
  void operator+=(Handler h) { handlers_.push_back(std::move(h)); }
  template <class... Args>
  void invoke(Args... args) const {
    // A handler that subscribes during the raise is called from the next raise on. The
    // handlers sit in a deque so that such a subscription never moves the handler that is
    // running (a vector would reallocate under it).
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) handlers_[i](args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::deque<Handler> handlers_;
};

class GameEvent {
 public:
  Multicast<OnNumberChange> Event_CoinChange;  // the NEW coin total
  Multicast<OnNumberChange> Event_GemChange;   // the NEW gem total
  Multicast<OnValueChange> Event_Virate_Change;
};

}  // namespace game
