// The event hub: subscription order, and subscribing from inside a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_event.h"

namespace {

TEST(GameEventTest, HandlersRunInSubscriptionOrderWithTheTotal) {
  game::GameEvent hub;
  std::vector<std::string> seen;
  hub.Event_CoinChange += [&](int n) { seen.push_back("store " + std::to_string(n)); };
  hub.Event_CoinChange += [&](int n) { seen.push_back("label " + std::to_string(n)); };
  hub.Event_CoinChange.invoke(125);
  EXPECT_EQ(seen, (std::vector<std::string>{"store 125", "label 125"}));
  hub.Event_GemChange.invoke(3);  // no handler: nothing happens
  EXPECT_EQ(seen.size(), 2u);
}

TEST(GameEventTest, SubscribingDuringARaiseWaitsForTheNextRaise) {
  game::GameEvent hub;
  int late = 0;
  bool finished = false;
  // A small closure lives inside its handler slot; it reads its captures after subscribing
  // many more handlers, so those subscriptions must not move the slot it runs from.
  hub.Event_Virate_Change += [&hub, &finished] {
    for (int i = 0; i < 100; ++i) hub.Event_Virate_Change += [] {};
    finished = true;
  };
  hub.Event_Virate_Change += [&late] { ++late; };
  hub.Event_Virate_Change.invoke();
  EXPECT_TRUE(finished);
  EXPECT_EQ(late, 1) << "the handlers added during the raise wait for the next one";
  EXPECT_EQ(hub.Event_Virate_Change.size(), 102u);
}

}  // namespace
