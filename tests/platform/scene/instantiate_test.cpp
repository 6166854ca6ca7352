// Instantiate, destroy and handles: the copy must point at its own parts, never at the
// original, and every reference to a destroyed thing must read empty.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Drives a World through its public calls: building, copying and destroying objects, loading
// scenes and finding objects by path. Part is the payload for the copy and handle tests; it
// carries one reference of each kind, so a copy can be compared field by field with its source.
// Work asked for through destroy and loadScene takes effect when runFrame ends, so those tests
// check the state on both sides of that call, while destroyImmediate and loadSceneNow act at once.
// Each test builds its own World and shares nothing with the others.
class Part : public Behaviour<Part> {
 public:
  int value = 0;
  Handle<Part> peer;       // another component
  Ref target;              // another object
  std::vector<Ref> list;   // references inside containers are rewired too
};

TEST(Instantiate, RewiresInsideReferencesAndKeepsOutsideOnes) {
  World world;
  GameObject& outside = world.createObject("Outside");
  GameObject& tmpl = world.createObject("Root");
  GameObject& child = world.createObject("Child", &tmpl);
  auto& rootPart = tmpl.addComponent<Part>();
  auto& childPart = child.addComponent<Part>();
  rootPart.value = 7;
  // The handle crosses from the root to a component on its child, so rewiring has to cover the
  // whole copied tree, not just one object at a time.
  rootPart.peer = Handle<Part>(childPart);
  rootPart.target = Ref(child);
  // One inside and one outside reference share the list: rewriting both would fail the test, and
  // so would rewriting neither.
  rootPart.list = {Ref(child), Ref(outside)};
  childPart.target = Ref(outside);

  GameObject& copy = world.instantiate(tmpl);
  auto* copyRoot = copy.getComponent<Part>();
  GameObject* copyChild = copy.child(0);
  ASSERT_TRUE(copyRoot && copyChild);
  EXPECT_EQ(copyRoot->value, 7);
  EXPECT_EQ(copyRoot->peer.get(), copyChild->getComponent<Part>()) << "inside reference left on the original";
  EXPECT_EQ(copyRoot->target.get(), copyChild);
  EXPECT_EQ(copyRoot->list[0].get(), copyChild);
  EXPECT_EQ(copyRoot->list[1].get(), &outside) << "outside reference must stay";
  EXPECT_EQ(copyChild->getComponent<Part>()->target.get(), &outside);
  EXPECT_EQ(rootPart.peer.get(), &childPart) << "the original is untouched";
}

TEST(Instantiate, TemplateObjectsNeverRunButTheirCopiesDo) {
  struct Counter : Behaviour<Counter> {
    int updates = 0, awakes = 0;
    void awake() override { ++awakes; }
    void update() override { ++updates; }
  };
  World world;
  world.resources().registerTemplate("Thing", [](World&, GameObject& root) {
    root.addComponent<Counter>();
  });
  GameObject* t = world.resources().loadTemplate("Thing");
  ASSERT_TRUE(t);
  EXPECT_EQ(t, world.resources().loadTemplate("Thing")) << "built once";
  GameObject& copy = world.instantiate(*t);
  // The frame runs while the template and its copy both exist, so the zero counts on the template
  // show that it is skipped, not merely that no frame has reached it.
  world.runFrame(0.016);
  EXPECT_EQ(t->getComponent<Counter>()->awakes, 0);
  EXPECT_EQ(t->getComponent<Counter>()->updates, 0);
  EXPECT_EQ(copy.getComponent<Counter>()->awakes, 1);
  EXPECT_EQ(copy.getComponent<Counter>()->updates, 1);
  EXPECT_EQ(world.resources().loadTemplate("Missing"), nullptr);
}

TEST(Handles, ReadEmptyAfterDeferredAndImmediateDestroy) {
  World world;
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B", &a);
  Handle<Part> pa(a.addComponent<Part>());
  Handle<Part> pb(b.addComponent<Part>());
  Ref ra(a), rb(b);
  world.destroy(a);
  EXPECT_TRUE(ra) << "deferred: alive until the end of the frame";
  world.runFrame(0.016);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb) << "children go with their parent";
  EXPECT_FALSE(pa);
  EXPECT_FALSE(pb);

  // A new object reusing the freed slot must not be reachable through the old handles.
  GameObject& c = world.createObject("C");
  // The old handles are read again while a live object and Part exist, because a stale handle
  // could otherwise look empty just for lack of a new occupant.
  Handle<Part> pc(c.addComponent<Part>());
  EXPECT_FALSE(ra);
  EXPECT_FALSE(pa);
  world.destroyImmediate(c);
  EXPECT_FALSE(pc);
  EXPECT_EQ(world.find("C"), nullptr);
}

TEST(Handles, ComponentDestroyLeavesObjectAndOutliveTheirWorld) {
  // Declared outside the block so that it is read after the World's destructor has run.
  Handle<Part> stale;
  {
    World world;
    GameObject& a = world.createObject("A");
    Part& p = a.addComponent<Part>();
    Handle<Part> h(p);
    // Destroying the component is deferred like destroying an object, but object A stays and can
    // take a new Part below.
    world.destroy(p);
    world.runFrame(0.016);
    EXPECT_FALSE(h);
    EXPECT_TRUE(world.find("A"));
    stale = Handle<Part>(a.addComponent<Part>());
    EXPECT_TRUE(stale);
  }
  EXPECT_FALSE(stale) << "a handle kept past its world reads empty";
}

TEST(Scenes, LoadReplacesTheSceneAndKeepsPersistentObjects) {
  World world;
  // Counts runs of the Main builder: loadSceneNow(0) makes it 1 and the later loadScene(0) makes
  // it 2, so a scene is built afresh on each load.
  int built = 0;
  world.registerScene("Main", [&](World& w) {
    ++built;
    w.createObject("MainRoot");
  });
  world.registerScene("Game", [](World& w) { w.createObject("GameRoot"); });
  world.loadSceneNow(0);
  GameObject& keep = world.createObject("Keeper");
  world.dontDestroyOnLoad(keep);
  // Indices follow registration order, Main 0 and Game 1, which is why loadScene(0) below goes
  // back to Main.
  EXPECT_EQ(world.sceneIndex("Game"), 1);
  EXPECT_FALSE(world.loadScene("Nope"));
  EXPECT_TRUE(world.loadScene("Game"));
  EXPECT_TRUE(world.find("MainRoot")) << "load happens at the end of the frame";
  world.runFrame(0.016);
  EXPECT_FALSE(world.find("MainRoot"));
  EXPECT_TRUE(world.find("GameRoot"));
  EXPECT_TRUE(world.find("Keeper"));
  EXPECT_EQ(world.activeSceneName(), "Game");
  world.loadScene(0);
  world.runFrame(0.016);
  EXPECT_EQ(built, 2);
  EXPECT_FALSE(world.find("GameRoot"));
}

TEST(Hierarchy, ChildOrderIsKeptAndPathsFind) {
  World world;
  GameObject& root = world.createObject("Canvas");
  for (const char* n : {"A", "B", "C"}) world.createObject(n, &root);
  // Moving C from index 2 to 0 shifts the others up by one: A, B, C becomes C, A, B.
  root.child(2)->setSiblingIndex(0);
  EXPECT_EQ(root.child(0)->name, "C");
  EXPECT_EQ(root.child(1)->name, "A");
  // After the move child(1) is A, hence the path Canvas/A/Deep; moving the object under child(0),
  // which is C, changes its path at once.
  GameObject& deep = world.createObject("Deep", root.child(1));
  EXPECT_EQ(world.find("Canvas/A/Deep"), &deep);
  EXPECT_EQ(world.pathOf(deep), "Canvas/A/Deep");
  deep.setParent(root.child(0));
  EXPECT_EQ(world.find("Canvas/C/Deep"), &deep);
}

}  // namespace
