// Real SDL events through the window backend into the engine's input: the mouse as the primary
// pointer, fingers as touches with their own ids, keys and text.
#include <SDL.h>

#include "platform/input/input.h"
#include "sdl_test_support.h"

namespace {

using namespace eng;
using slime_test::SdlWindowTest;

// Joins the 120 x 200 test window with the event makers. Pushed events only wait in SDL's queue,
// so each test calls frame() before it reads the input.
class SdlInputTest : public SdlWindowTest, protected slime_test::SdlEvents {
 protected:
  // Only the keycode is filled in; the scancode and the repeat flag stay zero, so each event is a
  // fresh press or release.
  void key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  void frame() { platform->frame(1.0 / 60); }
  Input& input() { return world.input(); }
};

TEST_F(SdlInputTest, MouseIsThePrimaryPointerAndTouchZeroWithYUp) {
  mouseMove(30, 50);
  frame();
  EXPECT_FALSE(input().pointerHeld());
  EXPECT_EQ(input().touchCount(), 0);
  // SDL counts y from the top and the input from the bottom: 50 in a window 200 high becomes 150.
  EXPECT_EQ(input().pointerPosition(), (Vec2{30, kHeight - 50})) << "the pointer follows the mouse unpressed";

  mouseButton(true, 40, 60);
  frame();
  EXPECT_TRUE(input().pointerDown());
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].fingerId, 0);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input().touches()[0].position, (Vec2{40, kHeight - 60}));

  mouseMove(50, 60);
  frame();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
  // From x 40 at the press to 50 now; y stayed at 60, so the delta is (10, 0).
  EXPECT_EQ(input().touches()[0].deltaPosition, (Vec2{10, 0}));

  mouseButton(false, 50, 60);
  frame();
  EXPECT_TRUE(input().pointerUp());
  // An ended touch is still listed in the frame of its release, which is why touches()[0] can be
  // read here.
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, AClickPressedAndReleasedWithinOneFrameBeginsThenEndsNextFrame) {
  // A quick click (or a light tap) reaches the window as both events before one frame.
  mouseButton(true, 40, 60);
  // Released at another spot than the press, so the check on the Ended position can tell the two
  // apart: (42, 61) becomes (42, 139).
  mouseButton(false, 42, 61);
  frame();
  EXPECT_TRUE(input().pointerDown());
  EXPECT_FALSE(input().pointerUp());
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began) << "the press is seen";
  frame();
  EXPECT_TRUE(input().pointerUp());
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended) << "then the release, where it happened";
  EXPECT_EQ(input().touches()[0].position, (Vec2{42, kHeight - 61}));
  frame();
  EXPECT_EQ(input().touchCount(), 0);

  // The mouse's touch is gone by now, so the finger gets id 0 whatever its SDL id, and its tap is
  // spread over two frames in the same way.
  finger(SDL_FINGERDOWN, 2001, 0.25f, 0.25f);
  finger(SDL_FINGERUP, 2001, 0.25f, 0.25f);
  frame();
  ASSERT_NE(input().touchById(0), nullptr);
  EXPECT_EQ(input().touchById(0)->phase, TouchPhase::Began);
  frame();
  EXPECT_EQ(input().touchById(0)->phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeIdAndTheMouseYieldsToAFingerOnZero) {
  finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
  finger(SDL_FINGERDOWN, 1002, 0.75f, 0.75f);
  frame();
  ASSERT_EQ(input().touchCount(), 2);
  // 0.25 of the width 120 is 30. The finger's y of 0.25 from the top is 0.75 from the bottom, so
  // 150.
  EXPECT_EQ(input().touchById(0)->position, (Vec2{0.25f * kWidth, 0.75f * kHeight}));
  EXPECT_NE(input().touchById(1), nullptr);
  EXPECT_TRUE(input().pointerHeld()) << "the first finger is the primary pointer";

  mouseButton(true, 5, 5);  // pointer 0 is a finger's now: the mouse is ignored
  frame();
  EXPECT_EQ(input().touchById(0)->position, (Vec2{0.25f * kWidth, 0.75f * kHeight}));
  // No frame() follows, so this release is handled in the same frame as the lift of finger 1001
  // below.
  mouseButton(false, 5, 5);

  finger(SDL_FINGERUP, 1001, 0.25f, 0.25f);
  frame();
  EXPECT_EQ(input().touchById(0)->phase, TouchPhase::Ended);
  // This frame drops the ended touch; only then is id 0 free for the next finger.
  frame();
  finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);
  frame();
  EXPECT_EQ(input().touchById(0)->phase, TouchPhase::Began) << "a new finger takes the freed id 0";
  // Finger 1002 has sent nothing since its press, and it keeps id 1 when the lower id changes
  // hands.
  EXPECT_EQ(input().touchById(1)->phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, KeysTextAndFocusLoss) {
  key(SDLK_SPACE, true);
  key(SDLK_ESCAPE, true);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "Gummy", sizeof(text.text.text));
  push(text);
  frame();
  EXPECT_TRUE(input().keyDown(Key::Space));
  EXPECT_TRUE(input().keyDown(Key::Escape));
  EXPECT_EQ(input().textThisFrame(), "Gummy");
  key(SDLK_SPACE, false);
  frame();
  EXPECT_TRUE(input().keyUp(Key::Space));
  // Escape was never released, so it stays held with no new event.
  EXPECT_TRUE(input().keyHeld(Key::Escape));

  mouseButton(true, 10, 10);
  frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  frame();
  // The canceled touch is still listed for this frame, so scripts can see how the press ended,
  // though the pointer no longer counts as held.
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Canceled) << "a press cut off by focus loss is canceled";
  EXPECT_FALSE(input().pointerHeld());
}

// Frames go on reading SDL's queue with player input off: the press is dropped, but SDL_QUIT still
// reaches the world as a quit request.
TEST_F(SdlInputTest, PlayerInputOffLeavesTheInputToScriptsButTheWindowCanStillClose) {
  platform->setPlayerInput(false);
  mouseButton(true, 10, 10);
  frame();
  EXPECT_FALSE(input().pointerHeld());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  frame();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
