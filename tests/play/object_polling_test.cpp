// The object pool: hidden copies made at first run, handed out by tag (or name) in list order,
// grown by one per request when an item may expand, never otherwise.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "play/object_polling.h"

namespace {

// Builds a world with one pool of two items, "Coin" copies first and "Rock" copies second, each
// with its own count and its own leave to grow. Each test picks the four values, then asks the
// pool for objects and checks which list entry comes back and how long the list has become.
struct PoolWorld {
  eng::World world;
  game::ObjectPolling* pool = nullptr;

  PoolWorld(int coins, bool coinsExpand, int gems, bool gemsExpand) {
    world.resources().registerTemplate("Coin", [](eng::World&, eng::GameObject& r) { r.tag = "CoinGem"; });
    world.resources().registerTemplate("Rock", [](eng::World&, eng::GameObject& r) { r.tag = "Rock"; });
    pool = &world.createObject("Pool").addComponent<game::ObjectPolling>();
    pool->itemsToPool.push_back({coins, world.resources().loadTemplate("Coin"), coinsExpand});
    pool->itemsToPool.push_back({gems, world.resources().loadTemplate("Rock"), gemsExpand});
    // The items must be listed before this frame, because the pool fills itself from them on its
    // first run.
    world.runFrame(1.0 / 60);
  }
};

TEST(ObjectPollingTest, FirstRunMakesHiddenCopiesUnderThePoolInItemOrder) {
  PoolWorld w(3, false, 2, false);
  EXPECT_EQ(game::ObjectPolling::SharedInstance(w.world), w.pool);
  // An assert rather than an expect, since the loop below indexes five entries.
  ASSERT_EQ(w.pool->pooledObjects.size(), 5u);
  EXPECT_EQ(w.pool->gameObject().childCount(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    eng::GameObject* o = w.pool->pooledObjects[i].get();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), &w.pool->gameObject());
    EXPECT_EQ(o->tag, i < 3 ? "CoinGem" : "Rock");
  }
}

TEST(ObjectPollingTest, RequestsByTagTakeTheFirstHiddenThenGrowOnlyWhenAllowed) {
  struct Case {
    bool expand;
    // Counts coins only; the single rock is added where the size is checked.
    size_t sizeAfter;
  };
  for (Case c : {Case{true, 3}, Case{false, 2}}) {
    SCOPED_TRACE(c.expand ? "expands" : "fixed");
    PoolWorld w(2, c.expand, 1, false);
    eng::GameObject* a = w.pool->Func_GetPooledObject_By_Tag("CoinGem");
    EXPECT_EQ(a, w.pool->pooledObjects[0].get());
    EXPECT_EQ(w.pool->Func_GetPooledObject_By_Tag("CoinGem"), a) << "still hidden: handed out again";
    a->setActive(true);
    eng::GameObject* b = w.pool->Func_GetPooledObject_By_Tag("CoinGem");
    EXPECT_EQ(b, w.pool->pooledObjects[1].get());
    b->setActive(true);
    eng::GameObject* more = w.pool->Func_GetPooledObject_By_Tag("CoinGem");
    // Two coins and one rock make 3; the third coin request raises that to 4 only in the expanding
    // case.
    EXPECT_EQ(w.pool->pooledObjects.size(), c.sizeAfter + 1);
    if (c.expand) {
      ASSERT_NE(more, nullptr);
      EXPECT_FALSE(more->activeSelf());
      EXPECT_EQ(more->tag, "CoinGem");
      EXPECT_EQ(more, w.pool->pooledObjects.back().get());
    } else {
      EXPECT_EQ(more, nullptr);
    }
    // A tag no item carries gives null even when the coins may expand.
    EXPECT_EQ(w.pool->Func_GetPooledObject_By_Tag("Nothing"), nullptr);
    a->setActive(false);
    // In the expanding case the grown copy at index 3 is hidden too, but index 0 comes first in
    // the list.
    EXPECT_EQ(w.pool->Func_GetPooledObject_By_Tag("CoinGem"), a) << "a hidden one is reused first";
  }
}

TEST(ObjectPollingTest, RequestsByNameMatchTheTemplateName) {
  PoolWorld w(1, false, 1, true);
  // Index 1 because the one coin fills index 0.
  EXPECT_EQ(w.pool->Func_GetPooledObject_By_Name("Rock"), w.pool->pooledObjects[1].get());
  w.pool->pooledObjects[1].get()->setActive(true);
  eng::GameObject* grown = w.pool->Func_GetPooledObject_By_Name("Rock");
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->name, "Rock");
  EXPECT_EQ(w.pool->pooledObjects.size(), 3u);
}

}  // namespace
