// Copying a screen template with buttons: template-bound handlers follow the copy, run-time
// closures stay behind.
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

// The three handlers cover a call without an argument, one bound to an object, which must be
// rewired on copying, and one bound to plain text, which must be copied as it is.
class Counter : public Behaviour<Counter> {
 public:
  int hits = 0;
  GameObject* lastPanel = nullptr;
  std::string lastName;
  void Func_Hit() { ++hits; }
  void Func_Show(GameObject* panel) { lastPanel = panel; }
  void Func_Load(std::string scene) { lastName = std::move(scene); }
};

TEST_F(UiTest, InstantiatedButtonCallsTheCopysBehaviourAndKeepsOutsideTargets) {
  GameObject& outsideObj = world.createObject("Manager");
  Counter& outside = outsideObj.addComponent<Counter>();

  GameObject& tpl = world.createTemplateRoot("Screen");
  tpl.transform().rectData() = ui::stretched();
  Counter& inside = tpl.addComponent<Counter>();
  GameObject& panel = ui::makeRect(tpl, "Panel", ui::stretched());
  Button& button = ui::makeButton(tpl, "Back", "back", ui::centered({300, 100}));
  // The four persistent handlers pair a target inside the template with one outside it. When the
  // template is copied, targets and bound objects inside it are swapped for their counterparts in
  // the copy; those outside are kept.
  button.onClick.addPersistent(Handle<Counter>(&inside), &Counter::Func_Hit);
  button.onClick.addPersistent(Handle<Counter>(&inside), &Counter::Func_Show, panel.ref());
  button.onClick.addPersistent(Handle<Counter>(&outside), &Counter::Func_Hit);
  button.onClick.addPersistent(Handle<Counter>(&outside), &Counter::Func_Load, std::string("Helix"));
  // The closure captures a local of this test, and nothing in it can be redirected to a copy,
  // which is why such listeners are left behind.
  int closures = 0;
  button.onClick.addListener([&] { ++closures; });

  GameObject& copy = world.instantiate(tpl, canvas);
  // The copy is searched by name because the references above still point into the template.
  Button* copied = copy.find("Back")->getComponent<Button>();
  Counter* copiedCounter = copy.getComponent<Counter>();
  ASSERT_NE(copied, &button);
  EXPECT_EQ(copied->onClick.persistentCount(), 4u);
  EXPECT_EQ(copied->onClick.listenerCount(), 0u) << "run-time closures are not copied";

  // A real tap is sent, so the copied button must also be laid out and hit at its place on the
  // canvas.
  tap(centre(copied->gameObject()));
  EXPECT_EQ(copiedCounter->hits, 1) << "the handler was rewired to the copy's behaviour";
  EXPECT_EQ(copiedCounter->lastPanel, copy.find("Panel")) << "a bound object inside is rewired too";
  EXPECT_EQ(inside.hits, 0) << "the template's own behaviour is untouched";
  EXPECT_EQ(outside.hits, 1) << "a target outside the template stays";
  EXPECT_EQ(outside.lastName, "Helix");
  EXPECT_EQ(closures, 0);

  // A second copy is independent of the first.
  GameObject& second = world.instantiate(tpl, canvas);
  // press() calls the button directly, with no pointer. Both copies lie in the same place, so a
  // tap would reach just the one on top.
  second.find("Back")->getComponent<Button>()->press();
  EXPECT_EQ(second.getComponent<Counter>()->hits, 1);
  EXPECT_EQ(copiedCounter->hits, 1);
  // The outside counter is shared by both copies: one hit from the tap on the first and one from
  // this press.
  EXPECT_EQ(outside.hits, 2);
}

TEST_F(UiTest, HandlerWhoseTargetIsGoneIsSkipped) {
  GameObject& owner = world.createObject("Owner");
  Counter& c = owner.addComponent<Counter>();
  Button& button = ui::makeButton(*canvas, "B", "b", ui::centered({300, 100}));
  button.onClick.addPersistent(Handle<Counter>(&c), &Counter::Func_Hit);
  int after = 0;
  button.onClick.addListener([&] { ++after; });
  // The owner is destroyed at once, so the handle is already dead when the button is pressed.
  world.destroyImmediate(owner);
  // The press still succeeds, and the listener after the dead handler still runs: one missing
  // target does not stop the rest.
  EXPECT_TRUE(button.press());
  EXPECT_EQ(after, 1);
}

TEST_F(UiTest, ListenersAddedDuringAClickRunFromTheNextClick) {
  Button& button = ui::makeButton(*canvas, "B", "b", ui::centered({300, 100}));
  int inner = 0;
  // Each click adds one more inner listener. The first click adds one without running it; the
  // second runs that one and adds another, so inner is 1 and not 2. Appending to the list while it
  // is being called must therefore not disturb the call in progress.
  button.onClick.addListener([&] { button.onClick.addListener([&] { ++inner; }); });
  button.press();
  EXPECT_EQ(inner, 0);
  button.press();
  EXPECT_EQ(inner, 1);
  button.onClick.removeAllListeners();
  button.press();
  EXPECT_EQ(inner, 1);
}

}  // namespace
