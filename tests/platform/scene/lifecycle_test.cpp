// The behaviour lifecycle: the order hooks arrive in, activation in the hierarchy, and timed
// tasks that must stop with their object.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Checks the order of lifecycle hooks by letting Recorder components write "tag:hook" entries into
// one shared log, which the tests compare as a whole with the expected sequence. The fixture
// points gLog at its own log before a test body runs, and the pointer must be set before a
// Recorder is woken. Time moves only through world.runFrame(), so the length passed in decides how
// many fixed steps a frame holds. The later tests drive coroutines the same way and check when
// they resume, finish or are stopped.
std::vector<std::string>* gLog = nullptr;

// Takes its tag in the constructor because awake and enable can fire inside addComponent(), before
// the caller gets a reference through which to set it.
class Recorder : public Behaviour<Recorder> {
 public:
  std::string tag;
  explicit Recorder(std::string t = "") : tag(std::move(t)) {}
  void note(const char* what) { gLog->push_back(tag + ":" + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  World world;
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
};

TEST_F(LifecycleTest, HooksArriveInTheirFixedOrder) {
  GameObject& o = world.createObject("A");
  o.addComponent<Recorder>("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
  log.clear();
  world.runFrame(0.02);  // exactly one fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}))
      << "start comes before the first fixed step";
  log.clear();
  o.setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:disable"}));
  log.clear();
  world.destroy(o);
  EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
  // A frame of zero length is enough to carry out the deferred destroy. No second disable entry
  // appears, since the object was already switched off.
  world.runFrame(0.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:destroy"}));
}

// Whatever becomes live between fixed steps, in a fixed update or in an earlier start, starts
// before its own first fixed step, update or late update.
TEST_F(LifecycleTest, StartRunsBeforeEveryFirstStep) {
  struct Spawner : Behaviour<Spawner> {
    int fixedSteps = 0;
    void fixedUpdate() override {
      // The counter limits this to the first of the two fixed steps; otherwise the second step
      // would create another B.
      if (++fixedSteps == 1) world().createObject("B").addComponent<Recorder>("b");
    }
    void start() override { world().createObject("C").addComponent<Recorder>("c"); }
  };
  // Spawner writes nothing to the log itself, so the entries below come only from the two
  // Recorders it creates.
  world.createObject("A").addComponent<Spawner>();
  world.runFrame(0.04);  // two fixed steps in one frame
  EXPECT_EQ(log, (std::vector<std::string>{
                     "c:awake", "c:enable",  // made by A's start in the first step's start pass
                     "b:awake", "b:enable",  // made by A's first fixed step; C, not started, got none
                     "c:start", "b:start",   // the second step starts both first
                     "c:fixed", "b:fixed", "c:update", "b:update", "c:late", "b:late"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationParentFirst) {
  GameObject& parent = world.createObject("P");
  // Switched off before the child and the components exist, so neither Recorder has been woken
  // when the parent is activated below.
  parent.setActive(false);
  GameObject& child = world.createObject("C", &parent);
  parent.addComponent<Recorder>("p");
  child.addComponent<Recorder>("c");
  EXPECT_TRUE(log.empty());
  parent.setActive(true);
  // The parent gets both of its hooks before the child gets its first; it is not one pass of awake
  // followed by one pass of enable.
  EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable", "c:awake", "c:enable"}));
  log.clear();
  parent.setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "p:disable"})) << "leaving walks children first";
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrderAndNewComponentsWaitAFrame) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  // Components are added in the reverse order of their objects, so the expected b before a shows
  // that the order of the components counts, not that of the objects.
  b.addComponent<Recorder>("b");
  a.addComponent<Recorder>("a");
  // Uses up the start hooks. Two frames of 0.001 stay well short of a 0.02 fixed step, so no
  // "fixed" entry appears in the log.
  world.runFrame(0.001);
  log.clear();
  world.runFrame(0.001);
  EXPECT_EQ(log, (std::vector<std::string>{"b:update", "a:update", "b:late", "a:late"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdates) {
  GameObject& a = world.createObject("A");
  auto& r = a.addComponent<Recorder>("a");
  world.runFrame(0.001);
  log.clear();
  r.setEnabled(false);
  world.runFrame(0.001);
  EXPECT_EQ(log, (std::vector<std::string>{"a:disable"}));
}

// ---- timed tasks ----

class Ticker : public Behaviour<Ticker> {
 public:
  int ticks = 0;
  bool finished = false;
  // Never ends by itself: ticks grows by one each time the task is resumed, so it only stops
  // growing when the task is stopped.
  Task run() {
    for (;;) {
      co_await nextFrame();
      ++ticks;
    }
  }
  Task waitThenFinish(double s) {
    co_await seconds(s);
    finished = true;
  }
};

TEST_F(LifecycleTest, TimedTaskStopsWhenItsObjectIsDeactivated) {
  GameObject& root = world.createObject("Root");
  GameObject& o = world.createObject("T", &root);
  auto& t = o.addComponent<Ticker>();
  t.startCoroutine(t.run());
  world.runFrame(0.016);
  world.runFrame(0.016);
  EXPECT_EQ(t.ticks, 2);
  // Off and on again with no frame between: the task has to be ended by the deactivation itself,
  // and reactivating does not bring it back.
  root.setActive(false);  // through a parent
  root.setActive(true);
  world.runFrame(0.016);
  EXPECT_EQ(t.ticks, 2) << "a task must not survive its object's deactivation";
  // A count of zero shows the task was removed, not merely paused.
  EXPECT_EQ(world.tasks().runningCount(), 0u);
}

TEST_F(LifecycleTest, SecondsWaitUsesGameTimeAndStopsOneByOne) {
  GameObject& o = world.createObject("T");
  auto& t = o.addComponent<Ticker>();
  TaskId wait = t.startCoroutine(t.waitThenFinish(0.5));
  TaskId tick = t.startCoroutine(t.run());
  // 29 frames come to about 0.483 s, short of the 0.5 s wait. The two frames after it reach about
  // 0.517 s, so the result does not hang on how 30 additions of 1/60 round.
  for (int i = 0; i < 29; ++i) world.runFrame(1.0 / 60);
  EXPECT_FALSE(t.finished);
  world.runFrame(1.0 / 60);
  world.runFrame(1.0 / 60);
  EXPECT_TRUE(t.finished);
  EXPECT_FALSE(t.isCoroutineRunning(wait));
  // Stops the endless task by its id; the one waiting on seconds() has already ended on its own.
  t.stopCoroutine(tick);
  int before = t.ticks;
  world.runFrame(1.0 / 60);
  EXPECT_EQ(t.ticks, before);
}

TEST_F(LifecycleTest, NestedTaskEndOfFrameAndUntil) {
  struct Seq : Behaviour<Seq> {
    std::vector<std::string>* out = nullptr;
    bool gate = false;
    Task inner() {
      out->push_back("inner-begin");
      co_await nextFrame();
      out->push_back("inner-end");
    }
    Task outer() {
      co_await inner();
      out->push_back("after-inner");
      co_await until([this] { return gate; });
      out->push_back("gate");
      co_await endOfFrame();
      out->push_back("eof");
    }
  };
  GameObject& o = world.createObject("S");
  auto& s = o.addComponent<Seq>();
  std::vector<std::string> out;
  // Must be set before startCoroutine(), because the task writes its first entry during that call.
  s.out = &out;
  s.startCoroutine(s.outer());
  EXPECT_EQ(out, (std::vector<std::string>{"inner-begin"})) << "a task runs at once up to its first wait";
  world.runFrame(0.016);
  // One resume carries the task through the end of inner() and on into outer(), up to the closed
  // gate, without costing an extra frame.
  EXPECT_EQ(out, (std::vector<std::string>{"inner-begin", "inner-end", "after-inner"}));
  world.runFrame(0.016);
  EXPECT_EQ(out.size(), 3u);
  // The next frame finds the gate open, and endOfFrame() resumes within that same frame, so "gate"
  // and "eof" arrive together.
  s.gate = true;
  world.runFrame(0.016);
  EXPECT_EQ(out, (std::vector<std::string>{"inner-begin", "inner-end", "after-inner", "gate", "eof"}));
}

}  // namespace
