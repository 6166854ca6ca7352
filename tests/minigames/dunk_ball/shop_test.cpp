// The ball shop: the owned array on first start and when a ball is added, paging, prices and
// credit, the watch countdown, and the ball chosen for play.
#include <gtest/gtest.h>

#include "minigames/dunk_ball/array_store.h"
#include "minigames/dunk_ball/home.h"
#include "minigames/dunk_ball/shop.h"
#include "tests/minigames/dunk_ball/dunk_fixture.h"

namespace {

using game::DunkBall::ArrayStore;
namespace db = game::DunkBall;

// One ball on the test shelf. An empty row is a ball with price 0 that isn't a watch ball; {0,
// true, 5} is one earned by five watches.
struct BallRow {
  int price = 0;
  bool ads = false;
  int numberAds = 5;
};

// A bare shop with the given balls, its buttons and texts, started in its first frame.
struct BareShop {
  // Must stay declared before the store reference: members are built in this order, and ownStore
  // registers its store in this world.
  eng::World world;
  eng::MemoryStore& store;
  db::shop* shop = nullptr;

  // With a shared store the world only borrows it, so the caller keeps it alive. Two shops built
  // one after the other then see the same saved values, as after a restart.
  explicit BareShop(eng::MemoryStore* shared = nullptr) : store(shared ? *shared : ownStore()) {
    if (shared) world.services().borrow<eng::KeyValueStore>(*shared);
  }

  // Puts the balls on the shelf, adds the shop, hooks up its buttons and texts and runs one frame.
  // The shop reads the store as it starts, so a test has to save its values before this call.
  void build(const std::vector<BallRow>& rows, bool addBall = true) {
    eng::GameObject& shelf = world.createObject("shop");
    for (size_t i = 0; i < rows.size(); ++i) {
      // Children are made in row order, so a ball's number matches its place on the shelf and its
      // index in the owned array.
      auto& b = world.createObject("ball" + std::to_string(i), &shelf).addComponent<db::ball>();
      b.number = int(i);
      b.price = rows[i].price;
      b.ads = rows[i].ads;
      b.numberAds = rows[i].numberAds;
    }
    auto& s = shelf.addComponent<db::shop>();
    s.addBall = addBall;
    s.nextb = eng::Ref(world.createObject("next"));
    s.prevs = eng::Ref(world.createObject("prev"));
    s.buy = eng::Ref(world.createObject("buy"));
    s.play = eng::Ref(world.createObject("play"));
    s.watchb = eng::Ref(world.createObject("watch"));
    s.price = eng::Handle<eng::Text>(world.createObject("price").addComponent<eng::Text>());
    s.credit = eng::Handle<eng::Text>(world.createObject("credit").addComponent<eng::Text>());
    s.adst = eng::Handle<eng::Text>(world.createObject("adst").addComponent<eng::Text>());
    shop = &s;
    // Starts the shop. All references above must be set by now, because the first ball's state is
    // shown on them at once.
    world.runFrame(1.0 / 60);
  }
  bool shown(const char* name) { return world.find(name)->activeSelf(); }
  std::string text(const char* name) { return world.find(name)->getComponent<eng::Text>()->text; }
  // Reads the saved array, not the shop's copy in memory, so it shows what was really stored. The
  // cast is there because GetIntArray takes a world that isn't const.
  std::vector<int> own() const { return ArrayStore::GetIntArray(const_cast<eng::World&>(world), "own"); }

 private:
  eng::MemoryStore& ownStore() {
    auto s = std::make_unique<eng::MemoryStore>();
    // Taken before the pointer is moved into the services. The object itself stays where it is, so
    // the reference is good as long as the world holds the service.
    auto& r = *s;
    world.services().set<eng::KeyValueStore>(std::move(s));
    return r;
  }
};

TEST(DunkShop, FirstStartOwnsBallZeroOfFour) {
  BareShop s;
  s.build({{}, {10}, {20}, {30}});
  // With no "init" saved, the array is created with one entry for each ball and only ball 0 owned.
  EXPECT_EQ(s.own(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(s.store.getInt("init", 0), 1);
  EXPECT_EQ(s.text("price"), "owned");
  EXPECT_FALSE(s.shown("buy"));
  EXPECT_TRUE(s.shown("play"));
  EXPECT_FALSE(s.shown("prev"));
  EXPECT_TRUE(s.world.find("shop/ball0")->activeSelf());
  EXPECT_FALSE(s.world.find("shop/ball3")->activeSelf());
}

TEST(DunkShop, AFifthBallExtendsTheStoredArrayAndKeepsTheFirstFour) {
  eng::MemoryStore store;
  {
    BareShop s(&store);
    s.build({{}, {10}, {20}, {30}});
    // Marks ball 2 as owned and saves it by hand, so the second shop has something to keep.
    s.shop->owned[2] = 1;
    ArrayStore::SetIntArray(s.world, "own", s.shop->owned);
  }
  BareShop s(&store);
  // The store already has "init", so the array isn't created afresh: {1, 0, 1, 0} gets one 0 at
  // its end for the fifth ball.
  s.build({{}, {10}, {20}, {30}, {40}});
  EXPECT_EQ(s.own(), (std::vector<int>{1, 0, 1, 0, 0}));
  EXPECT_EQ(s.shop->owned.size(), 5u);
}

TEST(DunkShop, OwnedArrayAtStartFromTheStore) {
  struct Case {
    const char* what;
    bool init;
    std::string own;  // stored text, empty: absent
    bool addBall;
    std::vector<int> expected;
  };
  // With "init" set, an absent or corrupt array becomes all zeros, without even ball 0, because
  // the first start isn't repeated. Five entries are cut to the three balls on the shelf. Without
  // addBall the array is left as it was found, empty if there was none.
  const Case cases[] = {
      {"absent, fitted", true, "", true, {0, 0, 0}},
      {"corrupt, fitted", true, "AQEAAAAA", true, {0, 0, 0}},
      {"longer, cut to the shelf", true, ArrayStore::encodeIntArray({1, 1, 0, 1, 1}), true, {1, 1, 0}},
      {"as stored without addBall", true, ArrayStore::encodeIntArray({1, 0, 1}), false, {1, 0, 1}},
      {"never created, no addBall", false, "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BareShop s;
    if (c.init) s.store.setInt("init", 1);
    if (!c.own.empty()) s.store.setText("own", c.own);
    s.build({{}, {10}, {20}}, c.addBall);
    EXPECT_EQ(s.shop->owned, c.expected);
  }
}

TEST(DunkShop, PagingShowsEachBallsState) {
  BareShop s;
  // Three watches are left for ball 2, which takes the place of its own 5. Ball 3 has no such key,
  // so it shows X 5.
  s.store.setInt("watch2", 3);
  s.build({{}, {10}, {0, true, 5}, {0, true, 5}});
  s.shop->next();  // ball 1: for sale
  EXPECT_TRUE(s.shown("prev"));
  EXPECT_TRUE(s.shown("buy"));
  EXPECT_FALSE(s.shown("play"));
  EXPECT_FALSE(s.shown("watch"));
  EXPECT_EQ(s.text("price"), "10");
  s.shop->next();  // ball 2: watch ball part-way
  EXPECT_TRUE(s.shown("watch"));
  EXPECT_FALSE(s.shown("buy"));
  EXPECT_EQ(s.text("adst"), "X 3");
  EXPECT_EQ(s.text("price"), "");
  EXPECT_TRUE(s.shown("next"));
  s.shop->next();  // ball 3, the last: next hides
  EXPECT_EQ(s.text("adst"), "X 5");
  EXPECT_FALSE(s.shown("next"));
  // At either end a further step leaves the ball and the buttons as they are; the index must not
  // run off the shelf.
  s.shop->next();  // past the end: nothing moves
  EXPECT_EQ(s.shop->b->number, 3);
  EXPECT_TRUE(s.world.find("shop/ball3")->activeSelf());
  s.shop->prev();
  s.shop->prev();
  EXPECT_TRUE(s.shown("next"));
  s.shop->prev();  // back on ball 0, owned
  EXPECT_FALSE(s.shown("prev"));
  EXPECT_EQ(s.text("price"), "owned");
  EXPECT_TRUE(s.shown("play"));
  s.shop->prev();
  EXPECT_EQ(s.shop->b->number, 0);
}

TEST(DunkShop, BuyingNeedsTheCreditAndChoosesTheBall) {
  struct Case {
    int credit;
    int price;
    bool bought;
    int creditAfter;
  };
  // A credit equal to the price is enough: 10 for 10 leaves 0, while 9 is refused and changes
  // nothing. A price of 0 is bought without any loss of credit.
  const Case cases[] = {
      {0, 10, false, 0}, {9, 10, false, 9}, {10, 10, true, 0}, {25, 10, true, 15}, {3, 0, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("credit " + std::to_string(c.credit) + " price " + std::to_string(c.price));
    BareShop s;
    s.store.setInt("credit", c.credit);
    s.build({{}, {c.price}});
    EXPECT_EQ(s.text("credit"), std::to_string(c.credit));
    s.shop->next();
    // Set up after the paging, so it catches only what buying logs.
    eng::log::Capture log;
    s.shop->buying();
    EXPECT_EQ(log.contains("not enogh money"), !c.bought);
    EXPECT_EQ(s.own(), c.bought ? (std::vector<int>{1, 1}) : (std::vector<int>{1, 0}));
    EXPECT_EQ(s.store.getInt("credit", 0), c.creditAfter);
    EXPECT_EQ(s.shop->crd, c.creditAfter);
    EXPECT_EQ(s.store.hasKey("ball"), c.bought);  // set at once, before any play press
    if (c.bought) {
      EXPECT_EQ(s.store.getInt("ball", -1), 1);
      EXPECT_EQ(s.text("price"), "owned");
      EXPECT_TRUE(s.shown("play"));
      EXPECT_FALSE(s.shown("buy"));
      EXPECT_EQ(s.text("credit"), std::to_string(c.creditAfter));
    }
  }
}

TEST(DunkShop, WatchCountsDownAndOwnsOnTheLastPress) {
  BareShop s;
  s.build({{}, {0, true, 5}});
  s.shop->next();
  EXPECT_EQ(s.text("adst"), "X 5");
  // The label gives the watches still to go, so after four of five presses it reads X 1 and the
  // ball isn't owned yet.
  const char* shownAfter[] = {"X 4", "X 3", "X 2", "X 1"};
  for (const char* label : shownAfter) {
    s.shop->watch();
    EXPECT_EQ(s.text("adst"), label);
    EXPECT_FALSE(s.shop->isOwned(1));
  }
  // The key ends in the ball's number and holds the count left, 5 - 4 = 1.
  EXPECT_EQ(s.store.getInt("watch1", -1), 1);
  s.shop->watch();  // the fifth press
  EXPECT_TRUE(s.shop->isOwned(1));
  EXPECT_EQ(s.own(), (std::vector<int>{1, 1}));
  // The last press also chooses the ball for play, as buying does.
  EXPECT_EQ(s.store.getInt("ball", -1), 1);
  EXPECT_EQ(s.store.getInt("watch1", -1), 0);
  EXPECT_EQ(s.text("price"), "owned");
  EXPECT_FALSE(s.shown("watch"));
  EXPECT_TRUE(s.shown("play"));
}

TEST(DunkShop, WatchProgressOutlastsTheScene) {
  eng::MemoryStore store;
  {
    BareShop s(&store);
    s.build({{}, {0, true, 5}});
    s.shop->next();
    s.shop->watch();
    s.shop->watch();
  }
  BareShop s(&store);
  s.build({{}, {0, true, 5}});
  s.shop->next();
  // Two of five watches were made in the first shop, so 5 - 2 = 3 are left in the second.
  EXPECT_EQ(s.text("adst"), "X 3");
}

TEST(DunkShop, AShortArrayWithoutAddBallNeverReadsPastItsEnd) {
  BareShop s;
  s.store.setInt("init", 1);
  // One entry for three balls. Without addBall it isn't stretched at the start, so the entries for
  // balls 1 and 2 are missing and have to count as not owned.
  s.store.setText("own", ArrayStore::encodeIntArray({1}));
  s.build({{}, {5}, {5}}, false);
  s.shop->next();
  s.shop->next();
  EXPECT_TRUE(s.shown("buy"));
  s.store.setInt("credit", 0);
  // Buying goes by the credit the shop holds in memory: the 5 set here pays for the ball although
  // the store says 0.
  s.shop->crd = 5;
  s.shop->buying();
  // Owning ball 2 stretches the array up to its index and fills the gap at ball 1 with 0.
  EXPECT_EQ(s.own(), (std::vector<int>{1, 0, 1}));
}

// The shop scene as shipped: its shelf matches the ball templates, and its buttons work.
TEST(DunkShopScene, ShelfMatchesTheBallTemplatesAndButtonsWork) {
  dunktest::DunkWorld d;
  d.store.setInt("credit", 12);
  d.load("shop");
  const auto& table = content::dunk::ballTable();
  eng::GameObject* shelf = d.world.find("shop");
  ASSERT_EQ(shelf->childCount(), table.size());
  auto names = d.world.resources().templateNamesIn("balls");
  ASSERT_EQ(names.size(), table.size());
  // The shelf and the templates must agree index by index, since the number saved by the shop
  // picks the template that is played. A new ball has to be added in the same place in both.
  for (size_t i = 0; i < table.size(); ++i) {
    auto* shown = shelf->child(i)->getComponent<db::ball>();
    auto* played = d.world.resources().loadTemplate(names[i])->getComponent<db::ball>();
    EXPECT_EQ(shown->number, int(i));
    EXPECT_EQ(played->number, int(i));
    EXPECT_EQ(shown->price, played->price);
    EXPECT_EQ(shown->ads, played->ads);
  }
  std::vector<int> firstStart(table.size(), 0);
  firstStart[0] = 1;
  EXPECT_EQ(ArrayStore::GetIntArray(d.world, "own"), firstStart);
  EXPECT_EQ(d.text("Canvas/credit"), "12");
  ASSERT_TRUE(d.press("Canvas/next"));  // Tennis, 10
  d.frame();
  EXPECT_EQ(d.text("Canvas/price"), "10");
  ASSERT_TRUE(d.press("Canvas/buy"));
  d.frame();
  // 12 - 10 = 2. The purchase saves ball 1 as the chosen one, and the play scene opened below must
  // then use it.
  EXPECT_EQ(d.store.getInt("credit", 0), 2);
  EXPECT_EQ(d.store.getInt("ball", 0), 1);
  EXPECT_EQ(d.text("Canvas/credit"), "2");
  ASSERT_TRUE(d.press("Canvas/play"));
  d.frame();
  EXPECT_EQ(d.world.activeSceneName(), "main");
  EXPECT_EQ(d.world.find("ball")->getComponent<db::ball>()->number, 1);
}

TEST(DunkMenu, ButtonsOpenThePanelTheShopAndThePlayScene) {
  dunktest::DunkWorld d;
  d.load("DunkBallMenu");
  EXPECT_FALSE(d.active("Canvas/InfoPanel"));
  ASSERT_TRUE(d.press("Canvas/Info"));
  EXPECT_TRUE(d.active("Canvas/InfoPanel"));
  ASSERT_TRUE(d.press("Canvas/InfoPanel/CloseButton"));
  EXPECT_FALSE(d.active("Canvas/InfoPanel"));
  ASSERT_TRUE(d.press("Canvas/Shop"));
  // A scene change needs a frame before the new scene can be asked for its buttons, while the info
  // panel above opens and closes at the press.
  d.frame();
  EXPECT_EQ(d.world.activeSceneName(), "shop");
  ASSERT_TRUE(d.press("Canvas/BackButton"));
  d.frame();
  EXPECT_EQ(d.world.activeSceneName(), "DunkBallMenu");
  ASSERT_TRUE(d.press("Canvas/Play"));
  d.frame();
  EXPECT_EQ(d.world.activeSceneName(), "main");
}

}  // namespace
