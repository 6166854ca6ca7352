// The play screen the gallery opens, built from "Play_Canvas": the counters follow the
// event hub, the sound chooser stores and plays the chosen loop, the shape button swaps the
// slimes, the decoration panel fills, prices and sells decorations against the balance, the
// colour picker tints white decorations, the top bar slides away while squishing, and back
// puts the slime away and returns home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/store_access.h"
#include "platform/anim/animator.h"
#include "play/ui_color_decoration.h"
#include "tests/play/play_fixture.h"

namespace {

// The other paths are built by appending to this one, and playScreens() takes the part after the
// last '/' as the object name it counts.
const std::string kRoot = test_support::kPlay;
// The scroll view's content object. Child i is the button of decoration record i, so one index
// serves both items() and record().
const std::string kItems = kRoot + "/Contain_All/Decoration_Panel/Scroll View/Viewport/Content";
const std::string kPicker = kRoot + "/Color_Decoration";

// The play screen the gallery's free slime opens, with `coins` coins stored before start-up.
struct PlayUiWorld : playtest::PlayWorld {
  // Null until the constructor has opened the screen. The name hides the base's play() function,
  // hence the qualified call that fills it.
  game::PlayUI* play = nullptr;

  explicit PlayUiWorld(int coins = 0) {
    // Stored before openPlay() because the app takes its balance from the store at start-up; the
    // first test expects the counter to read this number as soon as the screen is open.
    store.setInt("Key_Coin", coins);
    openPlay();
    play = &PlayWorld::play();
  }

  eng::GameObject& items() { return at(kItems); }
  // The bar's vertical place. The slide test relies on two rest values: -topH()/2 when shown and
  // +topH()/2 when slid away.
  float topY() { return play->m_Rect_Top->transform().rectData().anchoredPosition.y; }
  float topH() { return play->m_Rect_Top->transform().rectData().size.y; }
  eng::Animator& container() { return *play->m_Contain_All->getComponent<eng::Animator>(); }
  // The decoration pictures of the round slime.
  std::vector<eng::SpriteRenderer*> pictures() {
    // Raw pointers into the live scene, gathered again on each call, so a test that changes the
    // slime reads the current renderers.
    std::vector<eng::SpriteRenderer*> out;
    for (game::Topping& t : slime().m_Slime_Sphere->getComponent<game::MeshDeformer>()->m_list_Toppings)
      out.push_back(t.m_sprite.get());
    return out;
  }
  const game::DecorationsData& record(size_t i) { return data().m_list_decorationDatas_Default[i]; }
  // Counts the direct children of Canvas_All that carry the play screen's name, hidden ones
  // included. Each comparison adds 0 or 1, so a second screen made by mistake shows up as 2.
  size_t playScreens() {
    eng::GameObject& all = at("Canvas_All");
    size_t n = 0;
    for (size_t i = 0; i < all.childCount(); ++i)
      n += all.child(i)->name == kRoot.substr(kRoot.rfind('/') + 1);
    return n;
  }
};

// Checks the wiring made when the screen opens, then drives the balance through the data object
// and reads the result only from the counter texts, so the event path between them is covered.
TEST(PlayUITest, OpeningSetsUpTheScreenAndTheCountersFollowTheHub) {
  PlayUiWorld w(120);
  ASSERT_NE(w.play, nullptr) << "the screen manager took the PlayUI of the new screen";
  EXPECT_EQ(&w.play->gameObject(), w.ui().m_Obj_PlayMenu.get());
  EXPECT_TRUE(w.slime().gameObject().activeSelf());
  EXPECT_FALSE(w.at("UI/Main_Canvas").activeSelf());
  EXPECT_EQ(w.text(kRoot + "/Top_Bar/CoinCounter/Text"), "120");
  EXPECT_EQ(w.text(kRoot + "/Top_Bar/GemCounter/Text"), "0");
  EXPECT_EQ(w.play->m_ListColorWhite.size(), 3u);
  EXPECT_FLOAT_EQ(w.play->m_ListColorWhite[2].color_3.g, 10.0f / 255.0f);

  // The floating coins and the reward effect land on this screen's counters.
  game::CoinFloating& floating = *w.gameMng().m_coinFloating;
  // The targets are compared by address: coins flying to an equally named object on another screen
  // would fail here.
  EXPECT_EQ(floating._pos_Gold.get(), &w.at(kRoot + "/Top_Bar/CoinCounter"));
  EXPECT_EQ(floating._pos_Gem.get(), &w.at(kRoot + "/Top_Bar/GemCounter"));
  EXPECT_EQ(floating.m_Contain_Floating.get(), &w.at(kRoot + "/Floating"));
  EXPECT_EQ(floating.m_Gold_Object.get(), w.world.resources().loadTemplate("Coin_Floating"));
  game::Effect_CoinAndGem& effect = *w.play->_Effect_CoinAndGem;
  EXPECT_EQ(effect.m_Text_Coin.get(), w.play->m_Coin_Text.get());
  EXPECT_EQ(effect.m_Text_Gem.get(), w.play->m_Gem_Text.get());

  struct Change {
    bool gold;
    int add;
    const char* coins;
    const char* gems;
  };
  // The rows build on each other, starting from 120 coins and no gems: 120 + 5 = 125, then 7 gems
  // with the coins untouched, then 125 - 125 = 0. Both texts are read after each step, so a change
  // sent to the wrong counter is noticed.
  for (const Change& c :
       {Change{true, 5, "125", "0"}, Change{false, 7, "125", "7"}, Change{true, -125, "0", "7"}}) {
    w.data().Func_Add_Coin_Or_Gem(c.gold, c.add);
    EXPECT_EQ(w.text(kRoot + "/Top_Bar/CoinCounter/Text"), c.coins);
    EXPECT_EQ(w.text(kRoot + "/Top_Bar/GemCounter/Text"), c.gems);
  }

  // Opening again (back home, the gallery's slime again) makes no second screen and no second
  // subscription.
  size_t handlers = w.gameMng().m_gameEvent->Event_CoinChange.size();
  w.tap(kRoot + "/Top_Bar/BackButton");
  ASSERT_TRUE(w.active("UI/Main_Canvas"));
  w.tap(playtest::kFreeSlime);
  EXPECT_TRUE(w.active(kRoot));
  EXPECT_EQ(w.playScreens(), 1u);
  EXPECT_EQ(w.gameMng().m_gameEvent->Event_CoinChange.size(), handlers);
}

// Options 0 to 5 choose the squish clip with the same index and turn the sound on; option 6 turns
// it off.
TEST(PlayUITest, TheSoundChooserStoresAndPlaysTheChosenLoop) {
  PlayUiWorld w;
  eng::Dropdown& chooser = *w.play->m_Dropdown_Sound;
  eng::Image& icon = *w.at(kRoot + "/Top_Bar/Sound/Icon").getComponent<eng::Image>();
  // Six loops plus the off entry. Only the six numbered labels are compared, each being its index
  // plus one.
  ASSERT_EQ(chooser.options.size(), 7u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(chooser.options[size_t(i)].text, std::to_string(i + 1));

  struct Pick {
    int option;
    bool soundOn;
    int clip;  // squish clip index afterwards
  };
  // From the sound on and clip 0: "3", off, off again, "5", off, "1".
  const Pick picks[] = {{2, true, 2}, {6, false, 2}, {6, false, 2},
                        {4, true, 4}, {6, false, 4}, {0, true, 0}};
  for (const Pick& p : picks) {
    SCOPED_TRACE("option " + chooser.options[size_t(p.option)].text);
    // Goes through the dropdown's own setter, so the screen's change handler does the work. Flag,
    // clip, icon and mute are then compared together because they must stay in step.
    chooser.setValue(p.option);
    EXPECT_EQ(w.sound().m_isSoundOn, p.soundOn);
    EXPECT_EQ(w.sound().m_Source_Play->clip, w.sound().m_Audiolist_Play[size_t(p.clip)]);
    EXPECT_EQ(icon.sprite, p.soundOn ? w.play->m_Sound_On : w.play->m_Sound_Off);
    EXPECT_EQ(w.sound().m_Source_Play->mute, !p.soundOn);
  }

  // Squishing now plays the chosen loop.
  chooser.setValue(3);
  w.down(w.centre());
  // A few frames for the held touch to be handled and the loop to start before the source is asked
  // whether it plays.
  w.frames(3);
  EXPECT_TRUE(w.sound().m_Source_Play->isPlaying());
  EXPECT_EQ(w.sound().m_Source_Play->clip, w.sound().m_Audiolist_Play[3]);
  w.up();
  w.frame();

  // The sound icon button shows the state.
  w.sound().m_isSoundOn = false;
  w.tap(kRoot + "/Top_Bar/Sound/Icon");
  EXPECT_EQ(icon.sprite, w.play->m_Sound_Off);
}

TEST(PlayUITest, TheSoundChooserOpensAsAListAPlayerCanRead) {
  PlayUiWorld w;
  const std::string chip = kRoot + "/Top_Bar/Sound/Dropdown_Sound";
  EXPECT_EQ(w.text(chip + "/Title"), "Squish") << "the chip says what it chooses";
  w.tap(chip);
  // Null while the dropdown is closed, so it serves both as proof that the tap opened the list
  // and, further down, that a choice closed it.
  eng::GameObject* list = w.play->m_Dropdown_Sound->shownList();
  ASSERT_NE(list, nullptr);
  const eng::Rect card = eng::ui::screenRect(*list).value();
  const eng::Rect screen{0, 0, 1080, 2220};
  // Two opposite corners are enough, because an upright rectangle lies inside another one when
  // both of those corners do.
  EXPECT_TRUE(screen.contains({card.x, card.y}) && screen.contains({card.x + card.w, card.y + card.h}));
  EXPECT_NE(list->getComponent<eng::Image>()->sprite, nullptr) << "a card, not a plain strip";
  EXPECT_EQ(w.text(w.world.pathOf(*list) + "/Heading"), "Squish sound");
  // One row per option, big enough to read and to tap, inside the card, top to bottom.
  std::vector<eng::Text*> labels;
  // The search also returns other texts below the list, such as the heading, so the option labels
  // are picked out by object name.
  for (eng::Text* t : list->getComponentsInChildren<eng::Text>())
    if (t->gameObject().name == "Item Label") labels.push_back(t);
  ASSERT_EQ(labels.size(), 7u);
  // Screen y grows upwards. The limit starts at the card's top edge and drops to each label's
  // centre in turn, so every row must sit below the one before it.
  float above = card.y + card.h;
  for (size_t i = 0; i < labels.size(); ++i) {
    const eng::ui::RectFrame f = eng::ui::frameOf(labels[i]->gameObject()).value();
    const eng::Rect r = f.screenRect();
    EXPECT_EQ(labels[i]->text, w.play->m_Dropdown_Sound->options[i].text);
    // The font size is in the label's own units and the frame's scale turns it into screen pixels:
    // at a scale of 0.5, a size of 72 would just reach 36.
    EXPECT_GE(float(labels[i]->fontSize) * f.scale.y, 36) << "screen pixels on a 1080-wide phone";
    EXPECT_GE(r.h, 70);
    EXPECT_TRUE(card.contains(r.center())) << labels[i]->text;
    EXPECT_LT(r.center().y, above) << labels[i]->text;
    above = r.center().y;
  }
  // The third row is option index 2, so the caption must read "3" and the source must hold clip 2.
  w.tapAt(eng::ui::screenRect(labels[2]->gameObject())->center());
  EXPECT_EQ(w.play->m_Dropdown_Sound->shownList(), nullptr) << "a choice closes the list";
  EXPECT_EQ(w.play->m_Dropdown_Sound->captionText->text, "3");
  EXPECT_EQ(w.sound().m_Source_Play->clip, w.sound().m_Audiolist_Play[2]);
}

// Starts from the sphere, so the first tap must give the plane. Three taps cover both directions
// and a repeat.
TEST(PlayUITest, TheShapeButtonSwitchesSphereAndPlane) {
  PlayUiWorld w;
  eng::Image& type = *w.play->m_Image_Type;
  EXPECT_EQ(type.sprite, w.play->m_Sprite_Sphere);
  for (game::NowSlime expected : {game::NowSlime::Plane, game::NowSlime::Sphere, game::NowSlime::Plane}) {
    // Moved away before each tap, including when the sphere is the hidden shape, so the zero
    // position checked afterwards can only come from the reset.
    w.slime().m_Slime_Sphere->transform().localPosition = {1, 2, 3};
    w.tap(kRoot + "/Top_Bar/TypeButton");
    const bool plane = expected == game::NowSlime::Plane;
    EXPECT_EQ(w.gameMng().m_TypeSlime_Now, expected);
    EXPECT_EQ(type.sprite, plane ? w.play->m_Sprite_Full : w.play->m_Sprite_Sphere);
    EXPECT_EQ(w.slime().m_Slime_Plane->activeSelf(), plane);
    EXPECT_EQ(w.slime().m_Slime_Sphere->activeSelf(), !plane);
    EXPECT_EQ(w.slime().m_Slime_Sphere->transform().localPosition, (eng::Vec3{0, 0, 0})) << "reset";
  }
}

TEST(PlayUITest, TheDecorationPanelMakesItsButtonsOnceAndShowsThePrices) {
  PlayUiWorld w;
  const size_t n = w.data().m_list_decorationDatas_Default.size();
  ASSERT_GE(n, 8u);
  w.tap(kRoot + "/Contain_All/DecorationButton");
  EXPECT_TRUE(w.play->m_isShowDecoration);
  EXPECT_TRUE(w.container().getBool("IsOn"));
  ASSERT_EQ(w.items().childCount(), n);
  // The button objects are remembered by address, so the second opening can tell reuse from a
  // rebuilt list of the same length.
  std::vector<eng::GameObject*> first;
  for (size_t i = 0; i < n; ++i) first.push_back(w.items().child(i));

  // Reads the colours of the pictures inside button i's preview, which is the button's first
  // child.
  auto previewColors = [&](size_t i) {
    std::vector<eng::Color> out;
    eng::GameObject& preview = *w.items().child(i)->child(0);
    for (size_t k = 0; k < preview.childCount(); ++k)
      out.push_back(preview.child(k)->getComponent<eng::Image>()->color);
    return out;
  };
  // True when the first three preview colours equal one of the screen's triples in the same order.
  // Colours mixed from two triples do not count. The list passed in must hold at least three
  // colours.
  auto isTriple = [&](const std::vector<eng::Color>& c) {
    for (const game::ColorWhiteDecoration& t : w.play->m_ListColorWhite)
      if (c[0] == t.color_1 && c[1] == t.color_2 && c[2] == t.color_3) return true;
    return false;
  };
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("decoration " + std::to_string(i));
    eng::GameObject& b = *w.items().child(i);
    const game::DecorationsData& r = w.record(i);
    // Record 0 stands for "no decoration" unless it is a white one. Its button shows child 1 in
    // place of the preview in child 0. Child 3 is the price tag of a locked record.
    const bool emptyChoice = i == 0 && !r.m_isWhite;
    EXPECT_EQ(b.child(0)->activeSelf(), !emptyChoice);
    EXPECT_EQ(b.child(1)->activeSelf(), emptyChoice);
    EXPECT_EQ(b.child(3)->activeSelf(), r.m_isLock) << "nothing is unlocked yet";
    if (r.m_isLock) {
      EXPECT_EQ(b.child(3)->getComponentInChildren<eng::Text>()->text, std::to_string(r.m_money_unlock));
    }
    if (!emptyChoice) {
      EXPECT_EQ(b.child(0)->child(0)->getComponent<eng::Image>()->sprite, r.m_sprite);
    }
    if (r.m_isWhite) {
      EXPECT_TRUE(isTriple(previewColors(i)));
    }
  }

  // A touch on the scene closes the panel; opening again reuses every button.
  w.down(w.centre());
  w.frame();
  w.up();
  w.frame();
  EXPECT_FALSE(w.play->m_isShowDecoration);
  EXPECT_FALSE(w.container().getBool("IsOn"));
  w.seconds(0.5);  // the top bar comes back with the decoration button
  w.tap(kRoot + "/Contain_All/DecorationButton");
  ASSERT_EQ(w.items().childCount(), n);
  // Same address at the same index: the buttons are neither rebuilt nor reordered.
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(w.items().child(i), first[i]);
  // Each opening draws the white decorations' triples again.
  for (size_t i = 0; i < n; ++i)
    if (w.record(i).m_isWhite) {
      EXPECT_TRUE(isTriple(previewColors(i)));
    }
}

// A starting balance and whether it covers the price of the first locked decoration.
struct BuyCase {
  int coins;
  bool bought;
};

class PlayUIBuyTest : public ::testing::TestWithParam<BuyCase> {};

// Follows one purchase through every place that records it: the balance in memory, the stored
// balance, the counter text, the price tag and the stored list of unlocked names. A refused
// purchase must leave them as they were and open the currency shop.
TEST_P(PlayUIBuyTest, ADecorationIsSoldOnlyForEnoughCoins) {
  const BuyCase c = GetParam();
  PlayUiWorld w(c.coins);
  w.tap(kRoot + "/Contain_All/DecorationButton");
  // Finds the first record that has a price. The search has no upper bound, so the decoration data
  // must contain at least one locked record.
  size_t locked = 0;
  while (!w.record(locked).m_isLock) ++locked;
  const game::DecorationsData& r = w.record(locked);
  // Ties the cases to the data. 149 must be too little and 150 enough, so the first price has to
  // be exactly 150; if that price changes, the balances below must change with it.
  ASSERT_EQ(c.coins >= r.m_money_unlock, c.bought) << "the cases are around the first price";
  std::shared_ptr<eng::Sprite> before = w.pictures().front()->sprite;

  // Moves the content left in proportion to the index: for index 3 the position is -(960 - 200) =
  // -760.
  w.play->m_scroll_Decoration->content->transform().rectData().anchoredPosition.x =
      -(320.0f * float(locked) - 200);
  w.frame();
  // Calls the button's handler directly, so the result does not depend on where the button is on
  // the screen.
  w.items().child(locked)->getComponent<eng::Button>()->onClick.invoke();
  eng::GameObject& tag = *w.items().child(locked)->child(3);
  EXPECT_EQ(w.data().m_Number_Coin, c.bought ? c.coins - r.m_money_unlock : c.coins);
  // The fallback of -1 can never equal a real balance here, so a missing key fails too.
  EXPECT_EQ(game::storeGetInt(w.world, "Key_Coin", -1), w.data().m_Number_Coin);
  EXPECT_EQ(w.text(kRoot + "/Top_Bar/CoinCounter/Text"), std::to_string(w.data().m_Number_Coin));
  EXPECT_EQ(tag.activeSelf(), !c.bought);
  EXPECT_EQ(game::storeGetText(w.world, "Key_Decoration_Unlock"), c.bought ? r.m_name : "");
  EXPECT_EQ(w.pictures().front()->sprite, before) << "buying does not dress the slime";
  // The shop object may not exist yet, so null counts as closed. When the purchase is refused, it
  // must both exist and be shown.
  eng::GameObject* shop = w.ui().m_CurrencyShop_Obj.get();
  EXPECT_EQ(shop != nullptr && shop->activeSelf(), !c.bought);
  if (shop) {
    EXPECT_EQ(shop->parent(), &w.play->gameObject()) << "the shop opens over the play screen";
  }

  if (!c.bought) return;
  // A second tap puts it on the slime (a plain one) or opens the picker (a white one); it is
  // never charged twice. Reopening the panel keeps its price tag hidden.
  w.items().child(locked)->getComponent<eng::Button>()->onClick.invoke();
  // Still one price below the start: with 400 coins the balance stays at 250 after the second tap.
  EXPECT_EQ(w.data().m_Number_Coin, c.coins - r.m_money_unlock);
  if (r.m_isWhite) {
    EXPECT_TRUE(w.at(kPicker).activeSelf());
  } else {
    EXPECT_EQ(w.pictures().front()->sprite, r.m_sprite);
  }
  // Fills the panel again. The reference to the tag remains usable because the buttons are reused,
  // and the tag must now stay hidden because of the stored unlock.
  w.play->Func_Show_Decoration_Add();
  EXPECT_FALSE(tag.activeSelf());
}

// One coin short, exactly the price, and more than enough. The exact case shows that an equal
// balance is accepted. The lambda gives names such as Coins149, which must differ from each other.
INSTANTIATE_TEST_SUITE_P(Balances, PlayUIBuyTest,
                         ::testing::Values(BuyCase{149, false}, BuyCase{150, true}, BuyCase{400, true}),
                         [](const auto& p) { return "Coins" + std::to_string(p.param.coins); });

TEST(PlayUITest, APlainDecorationDressesTheSlimeAndTheEmptyChoiceHidesIt) {
  PlayUiWorld w;
  w.play->Func_Show_Decoration_Add();
  // Starts at 1 to pass over the empty choice, then looks for a record that is neither white nor
  // locked, so one tap applies it without a purchase or the colour picker. The data must contain
  // such a record.
  size_t plain = 1;
  while (w.record(plain).m_isWhite || w.record(plain).m_isLock) ++plain;
  w.items().child(plain)->getComponent<eng::Button>()->onClick.invoke();
  for (eng::SpriteRenderer* p : w.pictures()) {
    EXPECT_EQ(p->sprite, w.record(plain).m_sprite);
    // A plain decoration keeps its own colours, so the renderers have to be set to white, which
    // adds no tint.
    EXPECT_EQ(p->color, eng::Color::white());
    EXPECT_TRUE(p->enabled());
  }
  w.items().child(0)->getComponent<eng::Button>()->onClick.invoke();
  for (eng::SpriteRenderer* p : w.pictures()) {
    EXPECT_FALSE(p->enabled()) << "the empty choice hides the pictures";
    // The empty choice only switches the renderers off; the last sprite stays assigned to them.
    EXPECT_EQ(p->sprite, w.record(plain).m_sprite);
  }
}

// The default is button 0. The steps run through choosing and confirming, choosing and closing,
// and confirming without a choice, reading the slime's pictures after each.
TEST(PlayUITest, TheColourPickerTintsAWhiteDecorationAndStartsFromTheDefaultEachTime) {
  PlayUiWorld w;
  w.play->Func_Show_Decoration_Add();
  // Needs a white record that is already unlocked, so that a tap opens the picker instead of
  // trying to buy.
  size_t white = 0;
  while (!w.record(white).m_isWhite || w.record(white).m_isLock) ++white;
  const std::shared_ptr<eng::Sprite> sprite = w.record(white).m_sprite;
  game::UI_ColorDecoration_PlayUI& picker = *w.play->_ColorDecoration_PlayUI;
  eng::GameObject& list = *picker.m_List_Button;
  // Returns every marked button rather than the first one, so a mark left behind on an earlier
  // choice makes the comparison fail. The mark is child 3 of a colour button.
  auto marked = [&] {
    std::vector<size_t> out;
    for (size_t b = 0; b < list.childCount(); ++b)
      if (list.child(b)->child(3)->activeSelf()) out.push_back(b);
    return out;
  };
  auto iconColor = [&](size_t k) {
    return picker.m_ICon->child(k)->child(0)->getComponent<eng::Image>()->color;
  };
  auto colors = [&](size_t b) { return list.child(b)->getComponent<game::ButtonColorDecoration>(); };

  // A failed ASSERT leaves only this lambda, not the test around it, and it needs the lambda to
  // return nothing. The extra frame lets the newly shown picker settle before it is read or
  // tapped.
  auto openPicker = [&] {
    w.items().child(white)->getComponent<eng::Button>()->onClick.invoke();
    ASSERT_TRUE(w.at(kPicker).activeSelf());
    w.frame();
  };
  openPicker();
  EXPECT_EQ(picker.m_sprite, sprite);
  // The last preview icon and one colour button stand for the rest: both must show the decoration
  // that was tapped.
  EXPECT_EQ(picker.m_ICon->child(2)->child(0)->getComponent<eng::Image>()->sprite, sprite);
  EXPECT_EQ(list.child(4)->child(1)->getComponent<eng::Image>()->sprite, sprite);
  EXPECT_NE(list.child(4)->child(3)->getComponent<eng::Image>()->sprite, sprite)
      << "the mark keeps its picture";
  EXPECT_EQ(marked(), (std::vector<size_t>{0}));
  EXPECT_EQ(iconColor(0), colors(0)->m_Color_1);

  w.tap(kPicker + "/Panel/List_Button/Color_2");
  EXPECT_EQ(marked(), (std::vector<size_t>{2}));
  // All three preview icons are compared with button 2's triple, each with its own colour, so a
  // swapped order would be seen.
  EXPECT_EQ(iconColor(0), colors(2)->m_Color_1);
  EXPECT_EQ(iconColor(1), colors(2)->m_Color_2);
  EXPECT_EQ(iconColor(2), colors(2)->m_Color_3);
  w.tap(kPicker + "/Panel/ConfirmButton");
  EXPECT_FALSE(w.at(kPicker).activeSelf());
  // Each picture may carry any one of the three colours of button b, so only membership in the
  // triple is checked, not which picture got which colour.
  auto tintedFrom = [&](size_t b) {
    const game::ButtonColorDecoration& c = *colors(b);
    for (eng::SpriteRenderer* p : w.pictures()) {
      EXPECT_EQ(p->sprite, sprite);
      EXPECT_TRUE(p->enabled());
      EXPECT_TRUE(p->color == c.m_Color_1 || p->color == c.m_Color_2 || p->color == c.m_Color_3);
    }
  };
  tintedFrom(2);

  // Shown again: back to the default button; closing applies nothing, confirming untouched
  // applies the default's triple.
  openPicker();
  EXPECT_EQ(marked(), (std::vector<size_t>{0}));
  EXPECT_EQ(iconColor(1), colors(0)->m_Color_2);
  // Choosing button 4 and then closing must leave the slime with the triple of button 2, which was
  // the last one confirmed.
  w.tap(kPicker + "/Panel/List_Button/Color_4");
  w.tap(kPicker + "/Panel/CloseButton");
  tintedFrom(2);
  // Confirming at once gives button 0's triple, so neither the confirmed 2 nor the abandoned 4 is
  // remembered by the picker.
  openPicker();
  w.tap(kPicker + "/Panel/ConfirmButton");
  tintedFrom(0);
}

// Follows the bar's height over time. It rests at -h/2 and slides to +h/2, so its whole travel is
// h: with h = 200 it would go from -100 to 100.
TEST(PlayUITest, TheTopBarSlidesAwayOnlyAfterHalfASecondOfSquishing) {
  PlayUiWorld w;
  const float h = w.topH();
  ASSERT_FLOAT_EQ(w.topY(), -h * 0.5f);
  eng::GameObject& showButton = w.play->m_button_Show_Decoration->gameObject();

  // 0.4 s and release: nothing moves.
  w.down(w.centre());
  // 24 frames make the 0.4 s, at 60 frames a second. The place is checked on every frame, so even
  // a short twitch would be caught.
  for (int f = 0; f < 24; ++f) {
    w.frame();
    EXPECT_FLOAT_EQ(w.topY(), -h * 0.5f);
  }
  w.up();
  // A further third of a second, so a slide that was only delayed by the release would show as
  // well.
  w.frames(20);
  EXPECT_FLOAT_EQ(w.topY(), -h * 0.5f);
  EXPECT_TRUE(showButton.activeSelf());

  // 0.6 s: it slides up in 0.5 s and the decoration button hides.
  w.down(w.centre());
  // The half second of holding is over and the slide is about 0.1 s old: the bar has left its
  // place but has not arrived.
  w.seconds(0.6);
  EXPECT_TRUE(w.play->_isOpen);
  EXPECT_FALSE(showButton.activeSelf());
  EXPECT_GT(w.topY(), -h * 0.5f);
  // 1.1 s of holding in total, which is more than the 0.5 s wait plus the 0.5 s slide.
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(w.topY(), h * 0.5f);

  // Released: back in 0.25 s.
  w.up();
  w.frame();
  EXPECT_FALSE(w.play->_isOpen);
  EXPECT_TRUE(showButton.activeSelf());
  // Nine frames since the release, 0.15 s of the 0.25 s return, so the bar must be strictly
  // between its two places.
  w.frames(8);
  EXPECT_LT(w.topY(), h * 0.5f);
  EXPECT_GT(w.topY(), -h * 0.5f);
  // Now 18 frames, or 0.3 s, which is past the end of the return.
  w.frames(9);
  EXPECT_FLOAT_EQ(w.topY(), -h * 0.5f);

  // Released while still on its way out: it comes straight back and stays.
  w.down(w.centre());
  // The release comes about 0.2 s into the outward slide. If that slide were left running, it
  // would end about 0.3 s later at +h/2, well inside the second waited below.
  w.seconds(0.7);
  w.up();
  w.seconds(1);
  EXPECT_FLOAT_EQ(w.topY(), -h * 0.5f);
}

TEST(PlayUITest, BackHidesTheSlimeAndItsToppingsAndReturnsHome) {
  PlayUiWorld w;
  game::GameMng& g = w.gameMng();
  eng::GameObject& holder = *g._deformerInput->m_Content_3D_Gold_Gem;
  // Squish until toppings drop.
  w.down(w.centre());
  w.seconds(3);
  w.up();
  w.seconds(1);
  // Counts the toppings that are switched on. Put-away toppings stay in the holder as inactive
  // children, so the child count alone would say nothing.
  auto activeToppings = [&] {
    size_t n = 0;
    for (size_t i = 0; i < holder.childCount(); ++i) n += holder.child(i)->activeSelf();
    return n;
  };
  // Makes sure the squish really dropped something; otherwise the zero expected after going back
  // would prove nothing.
  ASSERT_GT(activeToppings(), 0u);
  // The reward count and both flags are given values other than their reset ones, so the first
  // return has something to clear.
  g._deformerInput->m_Number_Coin_Reward = 2;
  g.m_isGoldVideoShow = g.m_isGemVideoShow = true;

  for (int back = 1; back <= 3; ++back) {
    SCOPED_TRACE("back " + std::to_string(back));
    w.tap(kRoot + "/Top_Bar/BackButton");
    EXPECT_FALSE(w.slime().gameObject().activeSelf());
    EXPECT_EQ(activeToppings(), 0u);
    EXPECT_FALSE(w.play->gameObject().activeSelf());
    EXPECT_TRUE(w.at("UI/Main_Canvas").activeSelf());
    EXPECT_EQ(g._deformerInput->m_Number_Coin_Reward, 0);
    EXPECT_FALSE(g.m_isGoldVideoShow);
    EXPECT_FALSE(g.m_isGemVideoShow);
    // The stored number counts down 2, 1, 0 over the three returns, and the rating popup appears
    // when it reaches 0. The fallback of -1 keeps a missing key from passing as 0.
    EXPECT_EQ(game::storeGetInt(w.world, "Rate_Number_Now", -1), 3 - back);
    eng::GameObject* rate = w.ui().m_Rate_Obj.get();
    EXPECT_EQ(rate != nullptr && rate->activeSelf(), back == 3) << "the rating popup on the third return";
    // After the third return the popup is open and the loop is over, so the gallery is opened
    // again only after the first two.
    if (back < 3) {
      w.tap(playtest::kFreeSlime);
      EXPECT_TRUE(w.slime().gameObject().activeSelf());
    }
  }
}

}  // namespace
