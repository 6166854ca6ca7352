// The shared screen controllers: a flag that slides a container open and shut, and the notice
// fade that swaps its text halfway through.
#include <gtest/gtest.h>

#include "content/home/screen_anims.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace {

// Runs the real screen controllers in a bare world and reads back the position, alpha and active
// flag they leave behind. AnimWorld adds the animation systems and a canvas; a test then puts an
// Animator on a rect, sets a flag or trigger, and calls seconds() to let frames play before it
// checks anything. Setting a parameter is always followed by running frames, since the checks look
// at the settled result.
struct AnimWorld {
  eng::World world;
  eng::GameObject* canvas = nullptr;
  AnimWorld() {
    eng::addAnimationSystems(world);
    canvas = &eng::ui::makeCanvas(world, "Canvas");
  }
  // Runs whole frames at 60 a second: 0.1 gives 6 and 0.5 gives 30. The added 0.5 rounds, so a
  // product just under a whole number does not lose a frame.
  void seconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) world.runFrame(1.0 / 60);
  }
};

TEST(ScreenAnimsTest, TheFlagSlidesTheContainerBetweenItsTwoPlaces) {
  AnimWorld w;
  eng::GameObject& box = eng::ui::makeRect(*w.canvas, "Contain_All", eng::ui::centered({100, 100}));
  auto& anim = box.addComponent<eng::Animator>(content::home::flagController("IsOn", -400, 0));
  w.seconds(0.1);
  EXPECT_FLOAT_EQ(box.transform().rect->anchoredPosition.y, -400);
  anim.setBool("IsOn", true);
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(box.transform().rect->anchoredPosition.y, 0);
  anim.setBool("IsOn", false);
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(box.transform().rect->anchoredPosition.y, -400);
}

TEST(ScreenAnimsTest, TheNoticeSwapsItsTextOnceWhileFadedOut) {
  AnimWorld w;
  eng::GameObject& panel = eng::ui::makeRect(*w.canvas, "Notice", eng::ui::centered({100, 100}));
  auto& fade = panel.addComponent<eng::FadeGroup>();
  int swaps = 0;
  float alphaAtSwap = -1;
  auto& anim = panel.addComponent<eng::Animator>(content::home::noticeController([&](eng::GameObject& o) {
    ++swaps;
    alphaAtSwap = o.getComponent<eng::FadeGroup>()->alphaValue;
  }));
  w.seconds(0.1);
  anim.setTrigger("Notice");
  w.seconds(1.0);
  // This count also guards the alpha check below, which the starting value of -1 would pass if the
  // swap had not run.
  EXPECT_EQ(swaps, 1);
  EXPECT_LT(alphaAtSwap, 0.1f);
  EXPECT_FLOAT_EQ(fade.alphaValue, 1);
  EXPECT_TRUE(anim.isInState("Idle"));
}

TEST(ScreenAnimsTest, OffAndEndTakeTheScreenAwayAndAShownScreenRestsAgain) {
  for (const char* trigger : {"Off", "End"}) {
    AnimWorld w;
    eng::GameObject& screen = eng::ui::makeRect(*w.canvas, "Screen", eng::ui::stretched());
    auto& fade = screen.addComponent<eng::FadeGroup>();
    auto& anim = screen.addComponent<eng::Animator>(content::home::screenController());
    w.seconds(0.5);
    anim.setTrigger(trigger);
    w.seconds(0.5);
    EXPECT_FALSE(screen.activeSelf()) << trigger;
    // No trigger is set here: being active again must be enough to bring back full alpha and the
    // resting place.
    screen.setActive(true);
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(fade.alphaValue, 1) << trigger;
    EXPECT_FLOAT_EQ(screen.transform().rect->anchoredPosition.y, 0) << trigger;
  }
}

}  // namespace
