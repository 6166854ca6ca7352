// Hit testing and delivery: what a press, a move and a release do, and what takes them away
// (an element on top, a fade group, a drag, a cancelled touch).
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_mask.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

// A game behaviour that hears the pointer as a squish button or a custom drag button would.
class Recorder : public Behaviour<Recorder>,
                 public ui::PointerDownHandler,
                 public ui::PointerUpHandler,
                 public ui::PointerClickHandler,
                 public ui::DragHandler {
 public:
  // Every callback adds its word here in call order, so comparing the whole list catches a
  // missing, extra or misplaced event.
  std::vector<std::string> log;
  // Overwritten by each drag event, so after several moves it holds only the last step.
  Vec2 lastDelta{};
  void onPointerDown(ui::PointerEvent&) override { log.push_back("down"); }
  void onPointerUp(ui::PointerEvent&) override { log.push_back("up"); }
  void onPointerClick(ui::PointerEvent&) override { log.push_back("click"); }
  void onDrag(ui::PointerEvent& e) override {
    log.push_back("drag");
    lastDelta = e.delta;
  }
};

// Two 300 x 100 buttons, centred 200 above and 200 below the canvas centre, leave a gap of 300
// between them. A cover laid over A therefore never reaches B, and each button has its own click
// counter.
class EventTest : public UiTest {
 protected:
  int clicksA = 0, clicksB = 0;
  Button* a = nullptr;
  Button* b = nullptr;
  void SetUp() override {
    // The base set-up makes the canvas, which is null until then, so it has to run before the
    // buttons are made.
    UiTest::SetUp();
    a = &ui::makeButton(*canvas, "A", "a", ui::centered({300, 100}, {0, 200}));
    b = &ui::makeButton(*canvas, "B", "b", ui::centered({300, 100}, {0, -200}));
    a->onClick.addListener([this] { ++clicksA; });
    b->onClick.addListener([this] { ++clicksB; });
  }
};

TEST_F(EventTest, ClickOnlyWhenPressAndReleaseLandOnTheSameElement) {
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);

  down(centre(a->gameObject()));
  moveTo(centre(b->gameObject()));
  up();
  EXPECT_EQ(clicksA, 1) << "released elsewhere: no click on the pressed button";
  EXPECT_EQ(clicksB, 0) << "not pressed there: no click on the released-on button";

  // The button reaches 150 to each side of its centre, so both points lie 10 inside an edge. A
  // slide of 280 does not cost the click by its length alone.
  down(centre(a->gameObject()) + Vec2{140, 0});  // slides within the button: still its click
  moveTo(centre(a->gameObject()) - Vec2{140, 0});
  up();
  EXPECT_EQ(clicksA, 2);
}

TEST_F(EventTest, PressAndReleaseInOneFrameStillClick) {
  // Queued directly because down() and up() each run a frame, which would put the press and the
  // release in separate frames.
  world.input().queuePointerDown(0, centre(a->gameObject()));
  world.input().queuePointerUp(0);
  frame();  // the press; the release waits for the next frame
  frame();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventTest, ClickGoesToTheFirstAncestorThatTakesClicks) {
  // The label is hit (a raycast target) but the button above it takes the click.
  a->gameObject().find("Text")->getComponent<Text>()->raycastTarget = true;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventTest, ElementOnTopBlocksTheClick) {
  // Same centre as A and 100 larger each way, so no part of A is left uncovered.
  Image& cover = ui::makeImage(*canvas, "Cover", ui::centered({400, 200}, {0, 200}));
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 0) << "a later sibling is drawn on top and takes the hit";
  // Read after tap() has already lifted the finger: pointer 0 still counts as over the element
  // where it was released.
  EXPECT_TRUE(world.input().isPointerOverUI(0));

  cover.raycastTarget = false;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 1) << "a graphic that takes no rays lets the press through";

  // Rays are switched back on so that the disabled component is the only thing left that can let
  // the tap through.
  cover.raycastTarget = true;
  cover.setEnabled(false);
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 2) << "a disabled graphic is not hit";

  cover.setEnabled(true);
  cover.gameObject().setActive(false);
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 3) << "an inactive object is not hit";
}

TEST_F(EventTest, PlainHolderWithoutRectanglePassesItsParentsThrough) {
  GameObject& holder = world.createObject("Holder", canvas);  // like a screen's "all screens" parent
  Button& inner = ui::makeButton(holder, "Inner", "i", ui::centered({200, 100}, {0, -600}));
  int clicks = 0;
  inner.onClick.addListener([&] { ++clicks; });
  // With no rectangle of its own, the holder cannot place Inner; its anchors have to resolve
  // against the canvas further up.
  EXPECT_FALSE(ui::screenRect(holder));
  tap(centre(inner.gameObject()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, HigherSortOrderCanvasIsOnTopWhateverTheSceneOrder) {
  GameObject& low = ui::makeCanvas(world, "Low", -1);
  ui::makeImage(low, "Cover", ui::stretched());  // created after the main canvas, drawn below it
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 1);

  GameObject& high = ui::makeCanvas(world, "High", 5);
  ui::makeImage(high, "Cover", ui::stretched());
  // Pins the main canvas between the other two, so the orders are -1, 0 and 5 whatever it was
  // created with.
  canvas->getComponent<Canvas>()->sortingOrder = 0;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 1) << "the higher canvas covers the button";
}

TEST_F(EventTest, FadeGroupThatTakesNoRaysOrInteractionRemovesItsSubtree) {
  // The group sits on the button's own object, so its flags must apply to that object and not just
  // to its children.
  FadeGroup& g = a->gameObject().addComponent<FadeGroup>();
  g.blocksRaycasts = false;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 0);
  EXPECT_FALSE(world.input().isPointerOverUI(0)) << "a faded-out panel never counts as UI under the finger";

  // The two flags are tried one at a time, so each is shown to stop the click by itself.
  g.blocksRaycasts = true;
  g.interactable = false;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 0);
  EXPECT_FALSE(a->isInteractable());

  g.interactable = true;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 1);

  // A fully transparent panel on top still blocks, as long as its group blocks rays.
  GameObject& panel = ui::makeImage(*canvas, "Panel", ui::stretched()).gameObject();
  panel.addComponent<FadeGroup>().alphaValue = 0;
  tap(centre(a->gameObject()));
  // Still 1 from the tap before the panel was added; this tap adds nothing.
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventTest, NonInteractableButtonTakesTheClickButDoesNothing) {
  a->interactable = false;
  tap(centre(a->gameObject()));
  EXPECT_EQ(clicksA, 0);
  // isButton() answers whether the button can be used now: A still has its Button component but is
  // reported as none.
  EXPECT_FALSE(world.inspector().isButton(a->gameObject()));
  EXPECT_TRUE(world.inspector().isButton(b->gameObject()));
}

TEST_F(EventTest, DragInsideScrollViewScrollsAndDoesNotClick) {
  // The content is 2000 high in a view of 800, which leaves 1200 to scroll.
  ScrollView& sv = ui::makeScrollView(*canvas, "List", ui::centered({600, 800}), {600, 2000});
  GameObject& content = *sv.content;
  int clicks = 0;
  Button& item =
      ui::makeButton(content, "Item", "item",
                     RectData{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {600, 200}});
  item.onClick.addListener([&] { ++clicks; });

  Vec2 start = centre(item.gameObject());
  down(start);
  EXPECT_TRUE(item.isPressed());
  EXPECT_FALSE(sv.isDragging());
  moveTo(start + Vec2{0, 4});  // under the threshold: still a press
  EXPECT_FALSE(sv.isDragging());
  moveTo(start + Vec2{0, 60});
  moveTo(start + Vec2{0, 150});
  EXPECT_TRUE(sv.isDragging());
  EXPECT_TRUE(events->isDragging(0));
  EXPECT_FALSE(item.isPressed()) << "the drag takes the gesture from the button";
  float y = content.transform().rect->anchoredPosition.y;
  // The finger has gone up 150 in all. The loose bound leaves room for travel used up before the
  // drag takes hold.
  EXPECT_GT(y, 50) << "content follows the finger up";
  moveTo(start);  // back over the button before lifting
  // Lifting over the item that was pressed would normally click, so only the drag having taken the
  // gesture keeps the count at 0.
  up();
  EXPECT_FALSE(sv.isDragging());
  EXPECT_EQ(clicks, 0);

  // The centre is worked out afresh, since the content may not have come back to where the press
  // began.
  tap(centre(item.gameObject()));
  EXPECT_EQ(clicks, 1) << "a plain tap on the item still clicks";
}

TEST_F(EventTest, RoundedMaskTakesNoHitsInItsCutCorners) {
  ScrollView& sv = ui::makeScrollView(*canvas, "List", ui::centered({600, 800}), {600, 2000});
  sv.viewport.get()->getComponent<RectMask>()->cornerFraction = {0.25f, 0.25f};
  int clicks = 0;
  // As large as the view, so without the mask both taps below would land on it and only the mask
  // can refuse the first.
  Button& item =
      ui::makeButton(*sv.content, "Item", "item",
                     RectData{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {600, 800}});
  item.onClick.addListener([&] { ++clicks; });
  const Rect r = ui::screenRect(*sv.viewport.get()).value();
  tap({r.x + 3, r.y + r.h - 3});  // the upper-left corner, outside its arc
  EXPECT_EQ(clicks, 0);
  // In a 600 x 800 view this is 150 right of and 64 below the corner, against 3 and 3 for the
  // refused tap.
  tap({r.x + r.w * 0.25f, r.y + r.h - r.h * 0.08f});  // inside the arc, near the corner
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, BehavioursReceivePressReleaseAndDragsWithDeltas) {
  GameObject& o = ui::makeImage(*canvas, "Squish", ui::centered({400, 400}, {0, -800})).gameObject();
  Recorder& r = o.addComponent<Recorder>();
  Vec2 p = centre(o);
  down(p);
  moveTo(p + Vec2{0, 30});
  moveTo(p + Vec2{0, 45});
  up();
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}))
      << "the same object takes the drag, so the press keeps its click";
  // A delta counts from the previous move, not from the press: 45 - 30 = 15.
  EXPECT_FLOAT_EQ(r.lastDelta.y, 15);
}

TEST_F(EventTest, CancelledTouchReleasesWithoutClick) {
  GameObject& o = ui::makeImage(*canvas, "Squish", ui::centered({400, 400}, {0, -800})).gameObject();
  Recorder& r = o.addComponent<Recorder>();
  down(centre(o));
  // The finger is still over the object, so the cancel flag alone withholds the click. The up
  // still arrives, which lets a handler undo what it did on the press.
  up(0, true);
  EXPECT_EQ(r.log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(EventTest, SeveralFingersPressSeparately) {
  down(centre(a->gameObject()), 0);
  down(centre(b->gameObject()), 1);
  EXPECT_TRUE(a->isPressed());
  EXPECT_TRUE(b->isPressed());
  EXPECT_TRUE(world.input().isPointerOverUI(1));
  // The second finger lifts first; A's press must survive that and still click when its own finger
  // goes up.
  up(1);
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0);
  up(0);
  EXPECT_EQ(clicksA, 1);
  moveTo({5, 5});  // the mouse hovers over nothing
  EXPECT_FALSE(world.input().isPointerOverUI(0));
  // Pointer 1 was lifted and never moved away, yet it must no longer count as over the UI.
  EXPECT_FALSE(world.input().isPointerOverUI(1));
}

TEST_F(EventTest, PressSelectsAndPressingNothingClears) {
  down(centre(a->gameObject()));
  EXPECT_EQ(events->selected(), &a->gameObject()) << "selected while pressed, as the tab switch reads it";
  up();
  // The selection outlasts the release; it takes a press on empty screen to clear it.
  EXPECT_EQ(events->selected(), &a->gameObject());
  tap({5, 5});
  EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(EventTest, ColorTintAndScaleFollowThePress) {
  Graphic& face = *a->graphic();
  down(centre(a->gameObject()));
  EXPECT_EQ(face.stateTint, a->colors.pressed);
  up();
  EXPECT_EQ(face.stateTint, a->colors.normal);

  b->transition = Transition::Scale;
  // A starting scale other than 1 shows that the press multiplies the object's own scale and that
  // the release restores 2, not 1.
  b->gameObject().transform().localScale = {2, 2, 1};
  down(centre(b->gameObject()));
  EXPECT_FLOAT_EQ(b->gameObject().transform().localScale.x, 2 * b->pressedScale);
  up();
  EXPECT_FLOAT_EQ(b->gameObject().transform().localScale.x, 2);

  a->interactable = false;
  // No pointer event here: a plain frame must be enough for the button to notice the changed flag
  // and retint.
  frame();
  EXPECT_EQ(face.stateTint, a->colors.disabled);
}

}  // namespace
