// Sliders, toggles and drop-downs: each change of value is reported exactly once.
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

TEST_F(UiTest, SliderReportsEachChangeOnce) {
  Slider& s = ui::makeSlider(*canvas, "Volume", ui::centered({1000, 60}));
  std::vector<float> seen;
  s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  // Of these four changes two are reported: 0.25, and 7 clamped to 1. The repeated 0.25 changes
  // nothing, and the last one is silent by request though it still moves the value and the fill.
  s.setValue(0.25f);
  s.setValue(0.25f);
  s.setValue(7);  // clamped to the maximum
  s.setValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  // The fill is sized by its right anchor, which holds the value as a share of the range: 0.5 of 0
  // to 1 fills half the bar.
  EXPECT_FLOAT_EQ(s.fillRect->transform().rect->anchorMax.x, 0.5f) << "the fill shows the value";

  // With whole numbers on, 3.4 becomes 3 and is the third event. 3.2 also becomes 3, so the
  // comparison has to be made after rounding.
  s.maxValue = 10;
  s.wholeNumbers = true;
  s.setValue(3.4f);
  EXPECT_FLOAT_EQ(s.value(), 3);
  s.setValue(3.2f);
  EXPECT_EQ(seen.size(), 3u) << "rounds to the same whole number: no event";
}

TEST_F(UiTest, SliderFollowsPressAndDrag) {
  Slider& s = ui::makeSlider(*canvas, "Volume", ui::centered({1000, 60}));
  int events = 0;
  s.onValueChanged.addListener([&](float) { ++events; });
  Rect r = ui::screenRect(s.gameObject()).value();
  // The press alone moves the slider, before any drag: 250 along a bar 1000 wide gives 0.25.
  down({r.x + 250, r.center().y});
  EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
  moveTo({r.x + 900, r.center().y + 200});  // off the bar vertically still drags along it
  EXPECT_NEAR(s.value(), 0.9f, 1e-4f);
  moveTo({r.x + 5000, r.center().y});
  EXPECT_FLOAT_EQ(s.value(), 1);
  up();
  // One event each for the press, the drag to 0.9 and the drag past the end, which clamps to 1.
  // The release adds none.
  EXPECT_EQ(events, 3);
}

TEST_F(UiTest, ToggleFlipsOnClickAndGroupsKeepOneOn) {
  GameObject& groupObj = ui::makeRect(*canvas, "Group", ui::stretched());
  ToggleGroup& group = groupObj.addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    Toggle& t = ui::makeToggle(groupObj, "T" + std::to_string(i), "t",
                               ui::centered({400, 100}, {0, 300.0f * float(i)}));
    // Each entry is the toggle's number with + for on or - for off. The number is captured by
    // value because the loop variable is gone when the listener runs.
    t.onValueChanged.addListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    t.setGroup(&group);
    toggles.push_back(&t);
  }
  toggles[0]->setIsOn(true);
  EXPECT_EQ(log, (std::vector<std::string>{"0+"}));
  log.clear();
  tap(centre(toggles[2]->gameObject()));
  // The order is part of the check: the old toggle reports off before the new one reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"})) << "the others switch off, each once";
  EXPECT_TRUE(toggles[2]->checkmark->enabled());
  EXPECT_FALSE(toggles[0]->checkmark->enabled());
  log.clear();
  tap(centre(toggles[2]->gameObject()));
  EXPECT_TRUE(log.empty()) << "the last one on stays on";
  EXPECT_TRUE(toggles[2]->isOn());

  // Without this flag the group refuses to let its last lit toggle go out; with it the same tap is
  // accepted and reported.
  group.allowSwitchOff = true;
  tap(centre(toggles[2]->gameObject()));
  EXPECT_EQ(log, (std::vector<std::string>{"2-"}));

  Toggle& loose = ui::makeToggle(*canvas, "Loose", "l", ui::centered({400, 100}, {0, -600}));
  int flips = 0;
  loose.onValueChanged.addListener([&](bool) { ++flips; });
  tap(centre(loose.gameObject()));
  tap(centre(loose.gameObject()));
  // Two taps have brought the toggle back to off, so setting it off again is no change and flips
  // stays at 2.
  loose.setIsOn(false);
  EXPECT_EQ(flips, 2);
}

TEST_F(UiTest, DropdownOpensAListAndAClickedItemChoosesOnce) {
  Dropdown& d =
      ui::makeDropdown(*canvas, "Sound", {"1", "2", "3", "Off"}, ui::centered({400, 100}, {0, 500}));
  std::vector<int> chosen;
  d.onValueChanged.addListener([&](int v) { chosen.push_back(v); });
  EXPECT_EQ(d.captionText->text, "1");

  tap(centre(d.gameObject()));
  ASSERT_TRUE(d.isExpanded());
  GameObject* list = d.shownList();
  ASSERT_NE(list, nullptr);
  // List items are named by index and label, so "Item 2: 3" is the third option, whose text is 3.
  GameObject* third = list->find("Viewport/Content/Item 2: 3");
  ASSERT_NE(third, nullptr);
  Rect dr = ui::screenRect(d.gameObject()).value();
  Rect ir = ui::screenRect(*third).value();
  // y grows upwards, so ir.y + ir.h is the item's top edge. Two items of height 100 come before
  // the third, which puts that edge 200 below the drop-down's bottom edge.
  EXPECT_NEAR(ir.y + ir.h, dr.y - 200, 0.01f) << "items hang below the drop-down, one height each";

  tap(centre(*third));
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_EQ(d.captionText->text, "3");
  EXPECT_FALSE(d.isExpanded());
  // The drop-down counts as closed straight after the tap, but its list object is removed at the
  // end of a frame, so one more frame runs before looking for it.
  frame();
  EXPECT_EQ(world.find("Canvas/Dropdown List"), nullptr) << "the list is gone at the end of the frame";

  tap(centre(d.gameObject()));
  tap({5, 5});  // outside: the blocker closes the list, nothing chosen
  EXPECT_FALSE(d.isExpanded());
  // Option 2 is already chosen, so this reports nothing. 99 is clamped to index 3, the last of
  // four options, and is the one new event.
  d.setValue(2);
  d.setValue(99);  // clamped to the last option
  EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
  EXPECT_EQ(d.captionText->text, "Off");
}

class SoundChooser : public Behaviour<SoundChooser> {
 public:
  std::vector<int> picked;
  void Func_Click_Sound(int number) { picked.push_back(number); }
};

TEST_F(UiTest, PersistentHandlerWithoutBoundArgumentsReceivesTheEventValue) {
  Dropdown& d = ui::makeDropdown(*canvas, "Sound", {"1", "2", "3"}, ui::centered({400, 100}));
  SoundChooser& chooser = canvas->addComponent<SoundChooser>();
  // The first handler has no bound argument and is passed the new value, 2. The second is bound to
  // 7 and gets 7 whatever the value is. Both run in the order they were added, giving {2, 7}.
  d.onValueChanged.addPersistent(Handle<SoundChooser>(&chooser), &SoundChooser::Func_Click_Sound);
  d.onValueChanged.addPersistent(Handle<SoundChooser>(&chooser), &SoundChooser::Func_Click_Sound, 7);
  d.setValue(2);
  EXPECT_EQ(chooser.picked, (std::vector<int>{2, 7}));
}

TEST_F(UiTest, ListCopiesOfADropdownStartClosed) {
  Dropdown& d = ui::makeDropdown(*canvas, "Sound", {"1", "2"}, ui::centered({400, 100}));
  // The list is open when the copy is made, so the copy must not take over the open state: it has
  // no list of its own to close.
  d.show();
  ASSERT_TRUE(d.isExpanded());
  GameObject& copy = world.instantiate(d.gameObject(), canvas);
  EXPECT_FALSE(copy.getComponent<Dropdown>()->isExpanded());
}

}  // namespace
