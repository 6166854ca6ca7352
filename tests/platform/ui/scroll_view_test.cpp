// Scrolling: the content follows a drag, stops or springs back at its edges, and reports
// its normalized position.
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

class ScrollTest : public UiTest {
 protected:
  ScrollView* sv = nullptr;
  GameObject* content = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    // Content of 2000 in a view of 800 leaves a scroll range of 1200, the number the tests below
    // rely on.
    sv = &ui::makeScrollView(*canvas, "List", ui::centered({600, 800}), {600, 2000});
    sv->horizontal = false;
    content = sv->content.get();
  }
  // Zero is the top of the list; the value rises as the content moves up, to 1200 at the bottom.
  float y() const { return content->transform().rect->anchoredPosition.y; }
  // The move is split into a tenth and the rest, so the drag spans two frames instead of a single
  // jump.
  void drag(Vec2 from, Vec2 to) {
    down(from);
    moveTo(from + (to - from) * 0.1f);
    moveTo(to);
    up();
  }
};

TEST_F(ScrollTest, ElasticContentSpringsBackPastItsEdge) {
  Vec2 c = centre(sv->gameObject());
  down(c);
  moveTo(c + Vec2{0, -20});
  moveTo(c + Vec2{0, -420});  // pull the top edge down 400 past its rest
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -400) << "pulling past the edge meets resistance";
  up();
  // Ninety frames are a second and a half for the spring to settle.
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_NEAR(y(), 0, 0.5f);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1, 1e-3f) << "resting at the top";
}

TEST_F(ScrollTest, ClampedContentStopsAtItsEdges) {
  sv->movementType = MovementType::Clamped;
  // With inertia off, the position after release is where the drag left it.
  sv->inertia = false;
  Vec2 c = centre(sv->gameObject());
  drag(c, c + Vec2{0, -300});
  EXPECT_FLOAT_EQ(y(), 0);
  drag(c, c + Vec2{0, 2000});
  EXPECT_FLOAT_EQ(y(), 1200) << "the bottom of the content meets the bottom of the view";
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollTest, InertiaKeepsItSlidingAfterRelease) {
  Vec2 c = centre(sv->gameObject());
  down(c);
  // The pointer rises 30 in the first frame and then 20 per frame up to 130, so it is still moving
  // at release.
  for (int i = 1; i <= 6; ++i) moveTo(c + Vec2{0, 20.0f * float(i) + 10});
  up();
  float atRelease = y();
  EXPECT_GT(sv->velocity().y, 0);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_GT(y(), atRelease + 10);
}

TEST_F(ScrollTest, NormalizedPositionMovesTheContent) {
  std::vector<float> seen;
  sv->onValueChanged.addListener([&](Vec2 p) { seen.push_back(p.y); });
  // Normalized 1 is the top, so 0.5 gives (1 - 0.5) * 1200 = 600. The listener has run by the time
  // the setter returns.
  sv->setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(y(), 600);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
  sv->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(y(), 1200);
}

}  // namespace
