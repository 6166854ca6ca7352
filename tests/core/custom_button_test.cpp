// The button that also fires on vertical drags, driven through the event system like a finger.
#include <gtest/gtest.h>

#include "core/custom_button.h"
#include "core/disable_object.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

// Sends taps and drags through the event system and counts onClick calls in fired. SetUp places a
// 600 by 600 button on the fixture's canvas with a drag threshold of 25, and each test then
// presses, moves and releases at canvas positions.
class CustomButtonTest : public uitest::UiTest {
 protected:
  game::CustomButton* button = nullptr;
  int fired = 0;

  void SetUp() override {
    UiTest::SetUp();
    eng::Image& face = eng::ui::makeImage(*canvas, "Wheel", eng::ui::centered({600, 600}));
    button = &face.gameObject().addComponent<game::CustomButton>();
    button->m_defaultChange = 25;
    button->onClick.addListener([this] { ++fired; });
  }
};

TEST_F(CustomButtonTest, AClickFiresOnce) {
  tap({720, 1480});
  EXPECT_EQ(fired, 1);
}

TEST_F(CustomButtonTest, EachVerticalDragStepPastTheThresholdFires) {
  down({720, 1300});
  // The last step goes down by 30 and still counts, so the size of a step matters and not its
  // direction.
  for (float y : {1340.0f, 1380.0f, 1390.0f, 1430.0f, 1400.0f}) moveTo({720, y});  // +40 +40 +10 +40 -30
  EXPECT_EQ(fired, 4) << "the 10 px step is under the threshold";
  up();
  EXPECT_EQ(fired, 5) << "released on the button it took the press and the drag: a click as well";
}

TEST_F(CustomButtonTest, SidewaysDragsDoNotFire) {
  down({500, 1480});
  // The first move also rises by 5, which is under the threshold of 25, so a slightly slanted
  // swipe stays quiet.
  for (float x : {560.0f, 620.0f, 680.0f}) moveTo({x, 1485});
  EXPECT_EQ(fired, 0);
  moveTo({1400, 1485});  // released off the button: no click either
  up();
  EXPECT_EQ(fired, 0);
}

TEST(DisableObjectTest, HidesItsOwnObjectOnly) {
  eng::World world;
  eng::GameObject& parent = world.createObject("Panel");
  eng::GameObject& hint = world.createObject("Hint", &parent);
  hint.addComponent<game::DisableObject>().Func_Disable();
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(parent.activeSelf());
}

}  // namespace
