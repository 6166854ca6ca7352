// The set the play slime is shown on, in the whole game: each shape fills most of the screen's
// width and a good share of its height with the middle of the screen on it, shows its own set,
// keeps its decorations and toppings on the face the player sees, and throws a shadow that
// follows it when squished and settles back with it.
#include "content/play/play_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/physics/queries.h"
#include "platform/render/camera.h"
#include "tests/play/play_fixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using playtest::kPlay;

// The slime's deformed surface seen by the main camera: its screen box (pixels, y up) and its
// depth range.
struct Seen {
  float x0 = std::numeric_limits<float>::max(), x1 = -std::numeric_limits<float>::max();
  float y0 = std::numeric_limits<float>::max(), y1 = -std::numeric_limits<float>::max();
  float nearest = std::numeric_limits<float>::max();
  // Within the box grown by `margin` pixels (a topping floats a little in front of its vertex).
  bool contains(Vec2 p, float margin = 0) const {
    return p.x >= x0 - margin && p.x <= x1 + margin && p.y >= y0 - margin && p.y <= y1 + margin;
  }
};

struct StageWorld : playtest::PlayWorld {
  explicit StageWorld(bool flat) {
    openPlay();
    if (flat) tap(kPlay + "/Top_Bar/TypeButton");
    frame();
  }
  eng::GameObject& shown() {
    eng::GameObject& plane = *slime().m_Slime_Plane;
    return plane.activeSelf() ? plane : *slime().m_Slime_Sphere;
  }
  content::PlayStage& stage() { return *world.findObjectOfType<content::PlayStage>(); }
  Seen seen() {
    eng::GameObject& o = shown();
    const eng::Mat4 toWorld = o.transform().localToWorld();
    Seen s;
    const auto v = o.getComponent<game::MeshDeformer>()->displacedVertices();
    for (size_t i = 0; i < v.size(); ++i) {
      Vec3 p = camera().worldToScreenPoint(toWorld.transformPoint(v[i]));
      s.x0 = std::min(s.x0, p.x), s.x1 = std::max(s.x1, p.x);
      s.y0 = std::min(s.y0, p.y), s.y1 = std::max(s.y1, p.y);
      s.nearest = std::min(s.nearest, p.z);
    }
    return s;
  }
  const content::PlayStage::Shadow& shadow() {
    return shown().name == "Slime_Plane" ? stage().m_Shadow_Flat : stage().m_Shadow_Round;
  }
  // How far the shadows' places and sizes in the set are from `other`'s.
  struct Fit {
    Vec3 at[2], size[2];
    float from(const Fit& other) const {
      float d = 0;
      for (int i = 0; i < 2; ++i) d += (at[i] - other.at[i]).length() + (size[i] - other.size[i]).length();
      return d;
    }
  };
  Fit fit() {
    Fit f;
    const eng::Transform& c = shadow().contact->transform();
    const eng::Transform& k = shadow().cast->transform();
    f.at[0] = c.localPosition, f.size[0] = c.localScale, f.at[1] = k.localPosition, f.size[1] = k.localScale;
    return f;
  }
  // Nothing of the slime between the camera and this point (a picture or topping on its face).
  bool inFront(Vec3 p) {
    const Vec3 eye = camera().transform().position();
    eng::Ray ray{eye, (p - eye).normalized()};
    eng::RaycastHit hit;
    if (!eng::physics::raycast(world, ray, &hit) || hit.object.get() != &shown()) return true;
    return hit.distance > (p - eye).length() - 0.05f;
  }
};

struct ShapeCase {
  const char* name;
  bool flat;
  float minHeight;  // share of the screen's height; before the set: 0.24 round, 0.35 flat
};
const ShapeCase kShapes[] = {{"round", false, 0.32f}, {"flat", true, 0.4f}};

TEST(PlayStage, EachShapeFillsMostOfTheWidthWithTheMiddleOfTheScreenOnIt) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    StageWorld w(c.flat);
    const float width = float(w.world.screen().width), height = float(w.world.screen().height);
    const Seen s = w.seen();
    EXPECT_GT((s.x1 - s.x0) / width, 0.86f) << "before the set: 0.72";
    EXPECT_GE(s.x0, 0.0f) << "the whole slime is on the screen";
    EXPECT_LE(s.x1, width);
    EXPECT_GT((s.y1 - s.y0) / height, c.minHeight);
    EXPECT_LT(s.y1, height * 0.9f) << "clear of the top bar";
    EXPECT_GT(s.y0, height * 0.1f) << "and of the bottom row of buttons";

    // A finger in the middle of the screen lands on the shown slime, nothing of the set in front.
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::physics::raycast(w.world, w.camera().screenPointToRay(w.centre()), &hit));
    EXPECT_EQ(hit.object.get(), &w.shown());

    // Each shape shows its own set.
    EXPECT_EQ(w.stage().m_Set_Round->activeSelf(), !c.flat);
    EXPECT_EQ(w.stage().m_Set_Flat->activeSelf(), c.flat);
  }
}

TEST(PlayStage, DecorationsAndDroppedToppingsSitOnTheFaceThePlayerSees) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    StageWorld w(c.flat);
    const Seen s = w.seen();
    for (const game::Topping& t : w.shown().getComponent<game::MeshDeformer>()->m_list_Toppings) {
      const Vec3 at = t.m_trans->transform().position();
      Vec3 p = w.camera().worldToScreenPoint(at);
      EXPECT_TRUE(s.contains({p.x, p.y}, 4)) << t.m_trans->name;
      EXPECT_TRUE(w.inFront(at)) << t.m_trans->name << " is on the face the camera sees";
    }
    // Squish until a drop: every topping lands on the slime, in front of it.
    w.down(w.centre());
    for (int i = 0; i < 200 && w.toppings().empty(); ++i) w.frame();
    w.release();
    ASSERT_FALSE(w.toppings().empty());
    for (eng::GameObject* t : w.toppings()) {
      Vec3 p = w.camera().worldToScreenPoint(t->transform().position());
      EXPECT_TRUE(s.contains({p.x, p.y}, 0.03f * float(w.world.screen().width)));
      EXPECT_TRUE(w.inFront(t->transform().position()));
    }
  }
}

TEST(PlayStage, TheShadowFollowsASquishAndSettlesBackWithTheSlime) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    StageWorld w(c.flat);
    const StageWorld::Fit rest = w.fit();
    ASSERT_TRUE(w.shadow().contact->gameObject().activeInHierarchy());
    const Seen s = w.seen();
    const Vec3 under = w.camera().worldToScreenPoint(w.shadow().contact->transform().position());
    EXPECT_GT(under.x, s.x0 + (s.x1 - s.x0) * 0.4f) << "the shadow lies under the slime's middle";
    EXPECT_LT(under.x, s.x0 + (s.x1 - s.x0) * 0.6f);
    EXPECT_GT(under.z, s.nearest) << "behind its nearest point";
    // Two fingers low on the slime, where it meets the table: its shadow moves with it.
    const float low = s.y0 + (s.y1 - s.y0) * 0.2f, mid = (s.x0 + s.x1) * 0.5f, wide = s.x1 - s.x0;
    w.down({mid - wide * 0.2f, low}, 0);
    w.down({mid + wide * 0.25f, low + 20}, 1);
    w.frames(20);
    EXPECT_GT(w.fit().from(rest), 0.01f);
    w.up(0);
    w.up(1);
    w.frames(600);
    EXPECT_LT(w.fit().from(rest), 1e-3f) << "back with the slime at rest";
  }
}

TEST(PlayStage, SwitchingShapeBackAndForthRestoresTheRoundSlimesPlaceAndSet) {
  StageWorld w(false);
  const Seen before = w.seen();
  w.tap(kPlay + "/Top_Bar/TypeButton");
  w.frame();
  EXPECT_TRUE(w.stage().m_Set_Flat->activeSelf());
  w.tap(kPlay + "/Top_Bar/TypeButton");
  w.frame();
  const Seen after = w.seen();
  EXPECT_TRUE(w.stage().m_Set_Round->activeSelf());
  EXPECT_FALSE(w.stage().m_Set_Flat->activeSelf());
  EXPECT_NEAR(after.x0, before.x0, 0.5f);
  EXPECT_NEAR(after.y0, before.y0, 0.5f);
  EXPECT_NEAR(after.y1, before.y1, 0.5f);
}

}  // namespace
