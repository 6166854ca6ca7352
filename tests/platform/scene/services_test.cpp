// The world's services: a service set again under the same interface replaces the first one,
// which is deleted then (not leaked); the last one goes with the services.
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/services.h"

namespace {

struct Counted {
  int& deleted;
  explicit Counted(int& d) : deleted(d) {}
  ~Counted() { ++deleted; }
};

TEST(ServicesTest, SettingAgainDeletesTheReplacedServiceOnly) {
  int deleted = 0;
  Counted borrowed(deleted);
  {
    eng::Services services;
    services.set(std::make_unique<Counted>(deleted));
    Counted& second = services.set(std::make_unique<Counted>(deleted));
    EXPECT_EQ(deleted, 1) << "the first one, at once";
    EXPECT_EQ(services.get<Counted>(), &second);
    services.borrow(borrowed);
    EXPECT_EQ(deleted, 2) << "the second one";
    EXPECT_EQ(services.get<Counted>(), &borrowed);
  }
  EXPECT_EQ(deleted, 2) << "a borrowed service stays with its owner";
}

}  // namespace
