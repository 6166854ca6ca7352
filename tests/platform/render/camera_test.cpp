// The camera's sense of direction: what is to its right is on the right of the screen.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Puts a camera 10 units from the origin in three poses that face it, then projects the point 10
// units ahead and its neighbours one unit along the camera's own right and up axes. The first must
// hit the middle of the 1000 x 2000 screen with a depth of 10; the others must raise x and y.
TEST(CameraTest, RightIsRightAndUpIsUpOnScreen) {
  World world;
  world.screen().resize(1000, 2000);
  GameObject& o = world.createObject("Camera");
  auto& camera = o.addComponent<Camera>();
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 euler;
  };
  for (Case c :
       {Case{"looking along +Z", {0, 0, -10}, {0, 0, 0}}, Case{"turned around", {0, 0, 10}, {0, 180, 0}},
        Case{"looking down", {0, 10, 0}, {90, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    o.transform().localPosition = c.position;
    o.transform().setLocalEulerAngles(c.euler);
    const Transform& t = o.transform();
    Vec3 ahead = t.position() + t.forward() * 10;
    Vec3 centre = camera.worldToScreenPoint(ahead);
    Vec3 right = camera.worldToScreenPoint(ahead + t.right());
    Vec3 up = camera.worldToScreenPoint(ahead + t.up());
    EXPECT_NEAR(centre.x, 500, 0.5f);
    EXPECT_NEAR(centre.y, 1000, 0.5f);
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    EXPECT_GT(right.x, centre.x + 1);
    EXPECT_NEAR(right.y, centre.y, 0.5f);
    EXPECT_GT(up.y, centre.y + 1);
    // A ray through a point comes back to it.
    Ray ray = camera.screenPointToRay({right.x, right.y});
    // The straight distance is sqrt(10 x 10 + 1) = 10.05, not the depth of 10, so this holds only
    // for a ray that starts at the camera with a unit direction.
    Vec3 back = ray.at(distance(t.position(), ahead + t.right()));
    EXPECT_NEAR(distance(back, ahead + t.right()), 0, 1e-3f);
  }
}

}  // namespace
