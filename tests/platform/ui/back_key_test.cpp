// The escape key presses the back or close button on top, as a tap on it would.
#include "platform/ui/back_key.h"

#include "platform/engine/engine_systems.h"
#include "platform/ui/fade_group.h"
#include "ui_fixture.h"

namespace {

using namespace eng;

class BackKeyTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::installBackKey(world);
  }
  // The listener and counts_ share ownership of the number, so the returned reference stays valid
  // for the whole test, even if the button and its listener are destroyed first.
  int& counter(Button& b) {
    auto n = std::make_shared<int>(0);
    counts_.push_back(n);
    b.onClick.addListener([n] { ++*n; });
    return *n;
  }
  // Press and release go into separate frames, and the key is up again at the end, so a second
  // call counts as a new press and not as a key still held.
  void escape() {
    world.input().queueKey(Key::Escape, true);
    frame();
    world.input().queueKey(Key::Escape, false);
    frame();
  }
  std::vector<std::shared_ptr<int>> counts_;
};

TEST_F(BackKeyTest, PressesTheTopmostReachableBackOrCloseButton) {
  GameObject& screen = ui::makeRect(*canvas, "Shop", ui::stretched());
  int& back = counter(ui::makeButton(screen, "BackButton", "<", ui::centered({200, 200}, {-500, 1200})));
  int& other = counter(ui::makeButton(screen, "BuyButton", "Buy", ui::centered({400, 200})));
  // The popup is made after the shop under the same canvas, so it is the later sibling and is
  // drawn on top. That order, not the names, decides which button the first escape reaches.
  GameObject& popup = ui::makeRect(*canvas, "Popup", ui::stretched());
  Button& closeButton = ui::makeButton(popup, "PopupCloseButton", "x", ui::centered({200, 200}, {500, 800}));
  int& close = counter(closeButton);

  escape();
  EXPECT_EQ(close, 1) << "the popup is drawn over the screen";
  EXPECT_EQ(back, 0);

  // From here each step takes the popup's button out of reach in a different way, and the key
  // falls through to the shop's button, so back rises while close stays at 1.
  closeButton.interactable = false;
  escape();
  EXPECT_EQ(close, 1) << "not interactable: passed over";
  EXPECT_EQ(back, 1);

  closeButton.interactable = true;
  popup.addComponent<FadeGroup>().blocksRaycasts = false;  // a popup fading out takes no taps
  escape();
  EXPECT_EQ(close, 1);
  EXPECT_EQ(back, 2);

  // With the popup and BackButton both hidden, BuyButton is the one button still shown, which
  // makes the last check on other meaningful.
  popup.setActive(false);
  world.find("Canvas/Shop/BackButton")->setActive(false);
  escape();
  EXPECT_EQ(back, 2) << "no back or close button shown: nothing happens";
  EXPECT_EQ(other, 0) << "other buttons are never pressed by the key";
}

TEST_F(BackKeyTest, NamesThatCount) {
  // BackButton and CloseButton count as the end of a longer name, with exact case: Btn_BackButton
  // passes, CloseButtonIcon and backbutton do not. Home counts as a whole name in either of the
  // two spellings listed, so Tab_Home_Icon fails.
  const std::pair<const char*, bool> cases[] = {{"BackButton", true},
                                                {"CloseButton", true},
                                                {"SettingsCloseButton", true},
                                                {"Btn_BackButton", true},
                                                {"CloseButtonIcon", false},
                                                {"backbutton", false},
                                                {"Close", false},
                                                {"Home", true},
                                                {"home", true},
                                                {"HomeButtonIcon", false},
                                                {"Tab_Home_Icon", false}};
  for (auto [name, counts] : cases) EXPECT_EQ(ui::isBackButtonName(name), counts) << name;
}

TEST_F(BackKeyTest, EveryEngineWorldHasIt) {
  // A fresh world is used because SetUp has already installed the back key in the fixture's world,
  // where this check would pass regardless.
  World w;
  installEngineSystems(w);
  EXPECT_NE(w.system<ui::BackKeySystem>(), nullptr);
}

}  // namespace
