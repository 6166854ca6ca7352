// The creator's step flow, on the screen the DIY list's create cell opens: opening and reopening, the entries
// shown over a walk, the push step's segments, the blends and what the stage does with the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/queries.h"
#include "tests/creator/creator_fixture.h"

namespace creatortest {
namespace {

constexpr size_t kRed = 1;        // an unlocked colour
constexpr size_t kSprinkles = 3;  // an unlocked plain decoration
constexpr size_t kNone = 0;       // item 0: no colour / no decoration
constexpr size_t kStars = 1;      // an unlocked recolourable decoration

TEST(CreatorFlow, ReopeningStartsOverOnTheTypeStep) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.push();
  w.clickItem(w.canvas().m_Trans_Content_Colors, kRed);
  w.hold(1.0);
  w.tap(kCreator + "/Top_Bar/CloseButton");
  w.frames(2);

  w.open();
  game::CreateSlimeCanvas& c = w.canvas();
  EXPECT_TRUE(w.shown("Bottom/SlimeTypeRow"));
  EXPECT_FALSE(w.shown("Bottom/ColorRow"));
  EXPECT_FALSE(w.shown("Bottom/DecorationRow"));
  EXPECT_FALSE(w.shown("Notice"));
  EXPECT_FALSE(w.shown("Naming"));
  EXPECT_FALSE(w.shown("End"));
  EXPECT_EQ(w.handleText(), "1");
  EXPECT_FLOAT_EQ(c.m_ProCess_Image->value(), 0);
  EXPECT_FLOAT_EQ(c.m_Process_Color_Decoration->value(), 0);
  EXPECT_EQ(w.screenText("End/Reward/RewardLabel"), "50");
  EXPECT_EQ(w.topText(), w.entryTop(0));
  EXPECT_EQ(c.m_nowNumberSlime, 1);
  EXPECT_FALSE(c.m_DoneChooseTypeSlime);
  for (size_t k = 0; k < 4; ++k) {
    eng::GameObject& marker = *c.m_Item_Tick_Process->child(k);
    EXPECT_FALSE(marker.getComponent<eng::Image>()->enabled());
    EXPECT_FALSE(marker.child(0)->activeSelf());
  }
  // The stage starts over too: far away, white, no decoration sprites.
  EXPECT_FLOAT_EQ(w.depth(), 4.5f);
  EXPECT_EQ(w.modelColor(), eng::Color::white());
  for (size_t k = 0; k < w.model().childCount(); ++k) EXPECT_FALSE(w.decoration(k).enabled());
  EXPECT_FALSE(w.model().getComponent<game::MeshDeformer>());
}

// The screens leave with a short slide that ends by switching them off. A screen shown again
// during that slide opens afresh instead of vanishing when the slide ends.
TEST(CreatorFlow, ClosingOrReopeningDuringTheSlideLeavesAScreenToUse) {
  CreatorWorld w;
  w.start();
  w.tap(kCreateCell);
  w.frames(3);  // the home screen is still sliding away
  w.tap(kCreator + "/Top_Bar/CloseButton");
  w.seconds(1);
  EXPECT_TRUE(w.active(test_support::kHome)) << "closed at once: back home";
  EXPECT_FALSE(w.active(kCreator));

  w.open();
  w.tap(kCreator + "/Top_Bar/CloseButton");
  w.frames(2);  // the creator is still sliding away
  w.tap(kCreateCell);
  w.seconds(1);
  EXPECT_TRUE(w.active(kCreator)) << "reopened at once: the creator";
  EXPECT_TRUE(w.shown("Bottom/SlimeTypeRow"));
  EXPECT_FALSE(w.active(test_support::kHome));
}

struct WalkCase {
  const char* name;
  size_t color;       // item of the colour row
  size_t decoration;  // item of the decoration row
  int atDecoration;   // n when the decoration row opens
  int noticeAtDecoration;
  int atNaming;  // n when the naming panel opens
  int noticeAtNaming;
};

class CreatorWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CreatorWalk, ShowsTheEntriesInOrder) {
  const WalkCase& tc = GetParam();
  CreatorWorld w;
  w.start();
  w.open();
  game::CreateSlimeCanvas& c = w.canvas();
  w.chooseType();
  EXPECT_EQ(c.m_Text_Notice_1->text, w.entryBot(1));
  EXPECT_EQ(c.m_nowNumberSlime, 2);
  w.push();
  EXPECT_EQ(c.m_nowNumberSlime, 6);
  EXPECT_TRUE(w.shown("Bottom/ColorRow"));

  w.clickItem(c.m_Trans_Content_Colors, tc.color);
  if (tc.color != kNone) w.blend();
  ASSERT_TRUE(w.shown("Bottom/DecorationRow"));
  EXPECT_EQ(c.m_nowNumberSlime, tc.atDecoration);
  EXPECT_EQ(w.noticeLine2(), w.entryBot(tc.noticeAtDecoration));

  w.clickItem(c.m_Trans_Content_Decorations, tc.decoration);
  if (tc.decoration != kNone) w.blend();
  ASSERT_TRUE(w.shown("Naming"));
  EXPECT_FALSE(w.shown("Bottom"));
  EXPECT_EQ(c.m_nowNumberSlime, tc.atNaming);
  EXPECT_EQ(w.noticeLine2(), w.entryBot(tc.noticeAtNaming));
  EXPECT_EQ(w.topText(), w.entryTop(tc.noticeAtNaming));
}

INSTANTIATE_TEST_SUITE_P(Walks, CreatorWalk,
                         ::testing::Values(WalkCase{"Full", kRed, kSprinkles, 8, 7, 10, 9},
                                           WalkCase{"SkippedColour", kNone, kSprinkles, 8, 7, 10, 9},
                                           WalkCase{"NoDecoration", kRed, kNone, 8, 7, 9, 8}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CreatorPush, FourSegmentsCountTheHandleFromOneToFive) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  EXPECT_EQ(w.handleText(), "1");
  const float ends[] = {3.5f, 2.5f, 1.5f, 0.5f};
  for (int k = 0; k < 4; ++k) {
    w.settleNotice();
    w.hold(2.1);
    EXPECT_EQ(w.handleText(), std::to_string(k + 2)) << "after segment " << k + 1;
    EXPECT_NEAR(w.depth(), ends[k], 1e-4f);
  }
  EXPECT_FLOAT_EQ(w.canvas().m_ProCess_Image->value(), 1);
  EXPECT_TRUE(w.stage().m_isDone);
  // The stage hands the colour blend its clock: 2T.
  EXPECT_FLOAT_EQ(w.stage().m_Time(), 4);
  // Three markers ticked by the stage; the bar and markers go with the push bar.
  int ticked = 0;
  for (size_t k = 0; k < 4; ++k)
    ticked += w.canvas().m_Item_Tick_Process->child(k)->getComponent<eng::Image>()->enabled();
  EXPECT_EQ(ticked, 3);
  EXPECT_FALSE(w.shown("Push_Process"));
  EXPECT_FALSE(w.shown("Notice"));
  EXPECT_TRUE(w.shown("Top_Bar/CoinCounter"));
}

TEST(CreatorPush, HeldTimeAddsUpAcrossHolds) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.hold(1.9, 0.1);
  EXPECT_EQ(w.handleText(), "1");
  EXPECT_NEAR(w.depth(), 4.5f - 0.95f, 1e-3f);
  EXPECT_EQ(w.screenText("Push_Process/Tick_Process/Tick_1/Percent"), "95%");
  w.hold(0.1, 0.1);
  EXPECT_EQ(w.handleText(), "2");
  EXPECT_FLOAT_EQ(w.depth(), 3.5f);
  EXPECT_TRUE(w.screen("Push_Process/Tick_Process/Tick_1").getComponent<eng::Image>()->enabled());
  EXPECT_FALSE(w.screen("Push_Process/Tick_Process/Tick_1/Percent").activeSelf());
}

TEST(CreatorPush, AFingerThatStaysDownDoesNotPushTheNextSegment) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.press();
  w.seconds(2.1);  // segment 1 done; the finger stays
  w.settleNotice();
  w.seconds(3);
  EXPECT_EQ(w.handleText(), "2");
  EXPECT_NEAR(w.depth(), 3.5f, 0.02f);  // one frame of the next segment at most
  w.release();
  w.hold(2.1);  // lifted and touched again: the next segment goes
  EXPECT_EQ(w.handleText(), "3");
  EXPECT_NEAR(w.depth(), 2.5f, 1e-4f);
}

TEST(CreatorPush, WaitsWhileTheNoticeSwitchesLines) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.hold(2.1);
  ASSERT_EQ(w.handleText(), "2");
  // The notice has not finished its switch: holding changes nothing.
  game::NoticeCreate& notice = *w.screen("Notice").getComponent<game::NoticeCreate>();
  notice.m_Done_Change = false;
  w.screen("Notice").getComponent<eng::Animator>()->setController(nullptr);
  w.hold(1.0);
  EXPECT_FLOAT_EQ(w.depth(), 3.5f);
  EXPECT_FLOAT_EQ(w.stage().m_Time(), 2);
  // Once it has switched, the same hold pushes; the incoming line became the current one.
  notice.Func_Change_Text();
  EXPECT_EQ(w.canvas().m_Text_Notice_1->text, w.entryBot(2));
  w.hold(1.0);
  EXPECT_LT(w.depth(), 3.3f);
}

TEST(CreatorBlend, ACompletedColourBlendGivesExactlyTheColour) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.push();
  w.clickItem(w.canvas().m_Trans_Content_Colors, kRed);
  // Untouched, the slime stays nearly white, the bar near 0, the hand hint on.
  w.frames(30);
  EXPECT_GT(w.modelColor().g, 0.99f);
  EXPECT_LT(w.canvas().m_Process_Color_Decoration->value(), 0.01f);
  EXPECT_TRUE(w.canvas().m_Image_Hand->enabled());
  w.blend();
  EXPECT_EQ(w.modelColor(), w.data().m_list_colorDatas_Default[kRed].m_color);
  EXPECT_FALSE(w.stage().m_isChangeColor);
  EXPECT_FALSE(w.canvas().m_Image_Hand->enabled());
}

TEST(CreatorBlend, FewerDecorationChildrenThanRevealsShowsThemAll) {
  CreatorWorld w;
  w.start();
  // A model with three decoration children; the blend stays paced for ten reveals.
  while (w.model().childCount() > 3) w.world.destroyImmediate(*w.model().child(3));
  ASSERT_EQ(w.stage().m_Number_Decorations, 10);
  w.open();
  w.chooseType();
  w.push();
  w.clickItem(w.canvas().m_Trans_Content_Colors, kNone);
  w.clickItem(w.canvas().m_Trans_Content_Decorations, kSprinkles);
  w.hold(1.0);
  int on = 0;
  for (size_t k = 0; k < 3; ++k) on += w.decoration(k).enabled();
  EXPECT_EQ(on, 3);  // at 0, 0.4 and 0.8 s
  w.blend();
  EXPECT_TRUE(w.shown("Naming"));
  for (size_t k = 0; k < 3; ++k) {
    auto* sprite = &w.decoration(k);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(sprite->sprite, w.data().m_list_decorationDatas_Default[kSprinkles].m_sprite);
  }
}

// Where a decoration blend reveals its pictures: on the slime's face, facing the player, and
// wholly over the slime and in front of it (a ray from the camera through any corner of a
// picture meets the picture first, then the slime). The creator pins the pictures to random
// vertices 0 to 4999; after the real reveal every tenth of those vertices is tried as well.
TEST(CreatorBlend, DecorationsAreRevealedOnTheFaceInFrontOfTheSlime) {
  CreatorWorld w;
  w.start();
  w.open();
  w.chooseType();
  w.push();
  w.tapItem(w.canvas().m_Trans_Content_Colors, kNone);
  w.clickItem(w.canvas().m_Trans_Content_Decorations, kSprinkles);
  w.blend();
  w.frames(60);  // the slime settles after the finger

  const eng::Camera& camera = *eng::Camera::main(w.world);
  const eng::Vec3 eye = camera.transform().position(), view = camera.transform().forward();
  auto onTheFace = [&](size_t k) {
    eng::SpriteRenderer& picture = w.decoration(k);
    if (!picture.enabled()) return ::testing::AssertionFailure() << "decoration " << k << " is not shown";
    eng::Vec3 corner[4];
    if (!picture.localCorners(corner))
      return ::testing::AssertionFailure() << "decoration " << k << " has no picture";
    const eng::Mat4 toWorld = picture.transform().localToWorld();
    for (eng::Vec3& c : corner) c = toWorld.transformPoint(c);
    const eng::Vec3 normal = eng::cross(corner[1] - corner[0], corner[3] - corner[0]).normalized();
    if (std::abs(eng::dot(normal, view)) < 0.9f)
      return ::testing::AssertionFailure() << "decoration " << k << " is seen edge-on";
    for (const eng::Vec3& c : corner) {
      const eng::Vec3 toCorner = c - eye;
      eng::RaycastHit hit;
      if (!eng::physics::raycast(w.world, {eye, toCorner}, eng::physics::kInfinity, eng::kAllLayers, &hit,
                                 eng::physics::TriggerHits::Ignore) ||
          hit.object != eng::Ref(&w.model()))
        return ::testing::AssertionFailure()
               << "a corner of decoration " << k << " sticks out past the slime";
      if (hit.distance < toCorner.length())
        return ::testing::AssertionFailure() << "a corner of decoration " << k << " is buried "
                                             << toCorner.length() - hit.distance << " deep";
    }
    return ::testing::AssertionSuccess();
  };
  for (size_t k = 0; k < w.model().childCount(); ++k) EXPECT_TRUE(onTheFace(k));

  std::vector<game::Topping>& pins = w.model().getComponent<game::MeshDeformer>()->m_list_Toppings;
  ASSERT_EQ(pins.size(), w.model().childCount());
  for (int first = 0; first < 5000; first += 10 * int(pins.size())) {
    for (size_t k = 0; k < pins.size(); ++k) pins[k].number = first + 10 * int(k);
    w.frame();
    for (size_t k = 0; k < pins.size(); ++k)
      EXPECT_TRUE(onTheFace(k)) << "pinned to vertex " << pins[k].number;
  }
}

// What a finger paints on the slime's surface, which becomes its picture: nothing while it
// pushes or mixes the colour in; a recolourable decoration's stamp while it is blended in.
TEST(CreatorPaint, OnlyARecolourableDecorationsBlendPaintsTheSurface) {
  CreatorWorld w;
  w.start();
  auto surface = [&] { return w.model().getComponent<eng::PaintableTexture>()->current()->rgba; };
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first creation" : "second creation");
    w.open();
    w.chooseType();
    const std::vector<uint8_t> fresh = surface();
    w.push();
    EXPECT_TRUE(surface() == fresh) << "the pushes painted on the slime";
    w.tapItem(w.canvas().m_Trans_Content_Colors, kRed);
    w.blend();
    EXPECT_TRUE(surface() == fresh) << "the colour blend painted on the slime";
    w.clickItem(w.canvas().m_Trans_Content_Decorations, kStars);
    w.tap(kCreator + "/Color_Decoration/Panel/OkButton");
    w.hold(1.0);
    EXPECT_FALSE(surface() == fresh) << "the stars' stamp is painted where the finger holds";
    w.tap(kCreator + "/Top_Bar/CloseButton");
    w.frames(2);
  }
}

}  // namespace
}  // namespace creatortest
