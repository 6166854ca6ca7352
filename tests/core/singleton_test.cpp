// Single-instance bases: which copy survives, what a duplicate takes with it, and a slot that
// never outlives its instance.
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "platform/scene/scene.h"
#include "shell/game_mng.h"

namespace {

using namespace eng;

// Stands for the persistent kind: a duplicate takes its whole object with it, and the survivor
// stays through scene loads. The starts count shows whether start ran again.
class Service : public game::PersistentSingleton<Service> {
 public:
  int starts = 0;
  void start() override { ++starts; }
};

// Stands for the plain kind: a duplicate loses just the behaviour, and the object that carried it
// stays.
class Counter : public game::Singleton<Counter> {
 public:
  int starts = 0;
  int updates = 0;
  void start() override { ++starts; }
  void update() override { ++updates; }
};

TEST(SingletonTest, InstanceIsEmptyUntilCreatedAndAfterDestroyed) {
  World world;
  EXPECT_EQ(Counter::Instance(world), nullptr) << "Instance never searches or creates";
  GameObject& o = world.createObject("C");
  Counter& c = o.addComponent<Counter>();
  EXPECT_EQ(Counter::Instance(world), &c);
  world.destroy(o);
  // destroy leaves the removal to the frame, so the slot is checked after it; c must not be used
  // from here on.
  world.runFrame(0.01);
  EXPECT_EQ(Counter::Instance(world), nullptr);

  // A new instance takes the free slot.
  Counter& again = world.createObject("C2").addComponent<Counter>();
  EXPECT_EQ(Counter::Instance(world), &again);
}

TEST(SingletonTest, EachWorldHasItsOwnSlot) {
  World world;
  Counter& mine = world.createObject("C").addComponent<Counter>();
  {
    // The inner scope ends this world before the outer slot is checked again, so tearing down one
    // world is also shown to leave the other's slot alone.
    World other;
    EXPECT_EQ(Counter::Instance(other), nullptr) << "another world's instance is not this one's";
    Counter& theirs = other.createObject("C").addComponent<Counter>();
    EXPECT_EQ(Counter::Instance(other), &theirs) << "a second world keeps an instance of its own";
    other.runFrame(0.01);
    EXPECT_EQ(theirs.starts, 1);
  }
  EXPECT_EQ(Counter::Instance(world), &mine);
  // mine gets its first frame here; running the other world's frame did not start it, so starts is
  // 1 and not 2.
  world.runFrame(0.01);
  EXPECT_EQ(mine.starts, 1) << "neither world's instance removed the other's";
}

TEST(SingletonTest, DuplicateRemovesOnlyItsBehaviourAndNeverStarts) {
  World world;
  Counter& first = world.createObject("A").addComponent<Counter>();
  GameObject& other = world.createObject("B");
  other.addComponent<Counter>();
  EXPECT_EQ(Counter::Instance(world), &first);
  world.runFrame(0.01);
  world.runFrame(0.01);
  EXPECT_EQ(Counter::Instance(world), &first);
  EXPECT_EQ(first.starts, 1);
  EXPECT_TRUE(world.find("B")) << "the duplicate's object stays";
  EXPECT_EQ(other.getComponent<Counter>(), nullptr) << "the duplicate behaviour is gone";
}

TEST(SingletonTest, SecondGameMngLeavesTheFirstAndItsStartUpAlone) {
  World world;
  game::GameMng& first = world.createObject("GameMng").addComponent<game::GameMng>();
  world.runFrame(0.01);
  // The first frame ran start-up, which makes the hub. A second run would put a new hub in the
  // field, so an unchanged hub shows that none took place.
  auto hub = first.m_gameEvent;
  ASSERT_TRUE(hub);

  GameObject& second = world.createObject("Second");
  second.addComponent<game::GameMng>();
  world.runFrame(0.01);
  EXPECT_EQ(game::GameMng::Instance(world), &first);
  EXPECT_EQ(first.m_gameEvent, hub) << "a duplicate must not run start-up again";
  EXPECT_EQ(second.getComponent<game::GameMng>(), nullptr);
  EXPECT_FALSE(second.isPendingDestroy());
}

TEST(SingletonTest, PersistentDuplicateRemovesItsWholeObjectAndTheFirstSurvivesLoads) {
  World world;
  world.registerScene("Main", [](World& w) {
    GameObject& o = w.createObject("Ads");
    o.addComponent<Service>();
    // The Game scene's copy has no child, so finding Child at the end shows the first object was
    // kept whole and not swapped for that copy.
    w.createObject("Child", &o);
  });
  world.registerScene("Game", [](World& w) { w.createObject("Ads").addComponent<Service>(); });
  world.loadSceneNow(0);
  Service* first = Service::Instance(world);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().isPersistent());

  world.loadSceneNow(1);  // brings a second copy along
  world.runFrame(0.01);
  EXPECT_EQ(Service::Instance(world), first);
  int ads = 0;
  // A persistent object is still listed among the world's roots after a load, so a surviving
  // duplicate would make this count 2.
  for (ObjectId id : world.roots())
    if (world.object(id)->name == "Ads") ++ads;
  EXPECT_EQ(ads, 1) << "the duplicate's whole object is removed";

  world.loadSceneNow(0);
  world.runFrame(0.01);
  EXPECT_EQ(Service::Instance(world), first);
  EXPECT_EQ(first->starts, 1);
  EXPECT_NE(first->gameObject().find("Child"), nullptr) << "the survivor keeps its children";
}

}  // namespace
