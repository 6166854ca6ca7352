// Walking the tree while game code changes it, and the cached "active in hierarchy" flag.
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Checks what game code may do to the object tree while it is being walked, and how the cached
// active flag and the hooks follow changes to the hierarchy. Most of the walk tests start from
// this small scene: Root with children A, B and C, plus a second root, Elsewhere, to move things
// to. They make a change from inside a walk callback or a hook, then compare the visited names,
// the child list and the captured log lines. The world is declared first because the object
// references are initialised from it.
struct Tree {
  World world;
  GameObject& root = world.createObject("Root");
  GameObject& a = world.createObject("A", &root);
  GameObject& b = world.createObject("B", &root);
  GameObject& c = world.createObject("C", &root);
  GameObject& elsewhere = world.createObject("Elsewhere");

  // Reads the child list by index instead of walking it, so the check does not depend on the walk
  // under test.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < root.childCount(); ++i) out.push_back(root.child(i)->name);
    return out;
  }
};

// Each change takes a child out of the list being walked, or reorders it: refused with a line
// that says what to do instead, and the walk visits every child exactly once.
TEST(TreeWalk, ChangesToAWalkedChildListAreRefusedWithTheFix) {
  // One forbidden change and the advice the log line must give for it.
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    const char* fix;
  };
  const Case cases[] = {
      {"destroy at once", [](Tree& t) { t.world.destroyImmediate(t.c); }, "defer this with destroy()"},
      {"destroy the walked parent", [](Tree& t) { t.world.destroyImmediate(t.root); },
       "defer this with destroy()"},
      {"move away", [](Tree& t) { t.c.setParent(&t.elsewhere); }, "do it after the walk"},
      {"move to the roots", [](Tree& t) { t.c.setParent(nullptr); }, "do it after the walk"},
      {"reorder", [](Tree& t) { t.c.setAsFirstSibling(); }, "do it after the walk"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets a fresh tree, so no change can affect the next case.
    Tree t;
    log::Capture capture;
    std::vector<std::string> visited;
    t.world.walk(t.root, [&](GameObject& o) {
      visited.push_back(o.name);
      // Made while A is visited, with B and C still ahead: a change let through would disturb the
      // rest of the walk.
      if (&o == &t.a) k.change(t);
      return true;
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"Root", "A", "B", "C"}));
    EXPECT_EQ(t.names(), (std::vector<std::string>{"A", "B", "C"})) << "the list is unchanged";
    EXPECT_TRUE(capture.contains("are being walked; " + std::string(k.fix)));
    EXPECT_TRUE(capture.contains("'Root'")) << "the line names the walked parent";
  }
}

TEST(TreeWalk, AfterTheWalkTheSameChangesWorkAndDeferredOnesWorkDuring) {
  Tree t;
  log::Capture capture;
  t.world.walk(t.root, [&](GameObject& o) {
    if (&o == &t.a) t.world.destroy(t.b);  // deferred: fine during the walk
    return true;
  });
  t.c.setAsFirstSibling();
  t.a.setParent(&t.elsewhere);
  // With the walk over, A, B, C becomes C, A, B and then C, B once A has moved out. B is still
  // listed because its destroy is only queued.
  EXPECT_EQ(t.names(), (std::vector<std::string>{"C", "B"}));
  // A zero-length frame carries out the queued destroy of B.
  t.world.runFrame(0);
  EXPECT_EQ(t.names(), (std::vector<std::string>{"C"}));
  // No line was logged, so neither the deferred destroy nor the later changes were refused.
  EXPECT_TRUE(capture.lines().empty());
}

TEST(TreeWalk, ChildrenAddedDuringAWalkWaitForTheNextWalk) {
  Tree t;
  auto visit = [&](std::vector<std::string>& seen) {
    t.world.walk(t.root, [&](GameObject& o) {
      seen.push_back(o.name);
      // The count is 3 only during the first walk. Afterwards root has 5 children, so the second
      // walk adds nothing.
      if (o.name == "B" && t.root.childCount() == 3) {
        t.world.createObject("D", &t.root);
        t.elsewhere.setParent(&t.root);  // moving into a walked list appends too
      }
      return true;
    });
  };
  std::vector<std::string> first, second;
  visit(first);
  visit(second);
  EXPECT_EQ(first, (std::vector<std::string>{"Root", "A", "B", "C"}));
  EXPECT_EQ(second, (std::vector<std::string>{"Root", "A", "B", "C", "D", "Elsewhere"}));
}

TEST(TreeWalk, RootsUnderWalkAllAreLockedToo) {
  Tree t;
  log::Capture capture;
  int roots = 0;
  t.world.walkAll([&](GameObject& o) {
    // Objects without a parent are the scene roots; returning false below keeps the walk from
    // going further down.
    if (!o.parent()) ++roots;
    // Elsewhere is not an ancestor or child of the object being visited, but it sits in the list
    // of roots that walkAll() is going through.
    if (&o == &t.root) t.world.destroyImmediate(t.elsewhere);
    return false;
  });
  EXPECT_EQ(roots, 2);
  EXPECT_TRUE(capture.contains("cannot destroy 'Elsewhere' while the scene roots are being walked"));
  EXPECT_TRUE(t.world.find("Elsewhere"));
}

// The walks that deliver lifecycle hooks hold the same lock: a hook that tears a sibling out
// while its parent's children are being switched off is refused, and every sibling still gets
// its hook.
TEST(TreeWalk, LifecycleHooksCannotTearOutSiblingsMidWalk) {
  struct Disabled : Behaviour<Disabled> {
    std::vector<std::string>* seen = nullptr;
    Ref victim;
    void onDisable() override {
      seen->push_back(gameObject().name);
      // Only C is given a victim; for A and B the Ref is empty and nothing is destroyed.
      if (GameObject* v = victim.get()) world().destroyImmediate(*v);
    }
  };
  Tree t;
  std::vector<std::string> seen;
  for (GameObject* o : {&t.a, &t.b, &t.c}) o->addComponent<Disabled>().seen = &seen;
  // Children are switched off in reverse order, so C's hook runs first and aims at B, the very
  // next one due.
  t.c.getComponent<Disabled>()->victim = Ref(t.b);
  log::Capture capture;
  t.root.setActive(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_TRUE(
      capture.contains("cannot destroy 'B' while the children of 'Root' are being walked; "
                       "defer this with destroy()"));
}

TEST(TreeWalk, ActiveInHierarchyFollowsAncestorsAndReparenting) {
  World world;
  GameObject& top = world.createObject("Top");
  GameObject& mid = world.createObject("Mid", &top);
  GameObject& leaf = world.createObject("Leaf", &mid);
  GameObject& off = world.createObject("Off");
  off.setActive(false);
  auto state = [&] {
    return std::vector<bool>{top.activeInHierarchy(), mid.activeInHierarchy(), leaf.activeInHierarchy()};
  };
  using V = std::vector<bool>;
  EXPECT_EQ(state(), (V{true, true, true}));
  top.setActive(false);
  EXPECT_EQ(state(), (V{false, false, false}));
  // mid is switched off while top is already off, so nothing changes yet; its own flag shows only
  // once top is back on.
  mid.setActive(false);
  top.setActive(true);
  EXPECT_EQ(state(), (V{true, false, false})) << "an inactive middle keeps the leaf off";
  leaf.setParent(&top);
  EXPECT_TRUE(leaf.activeInHierarchy()) << "moved out from under the inactive middle";
  leaf.setParent(&off);
  EXPECT_FALSE(leaf.activeInHierarchy());
  mid.setParent(&off);
  // Sets only mid's own flag; it stays inactive in the hierarchy until off, its new parent, is
  // activated.
  mid.setActive(true);
  EXPECT_FALSE(mid.activeInHierarchy());
  off.setActive(true);
  EXPECT_TRUE(mid.activeInHierarchy() && leaf.activeInHierarchy());
  GameObject& late = world.createObject("Late", &mid);
  EXPECT_TRUE(late.activeInHierarchy());
  off.setActive(false);
  GameObject& copy = world.instantiate(off);
  // Leaf was moved under off before Mid was, so child 0 is the copy of Leaf.
  EXPECT_FALSE(copy.child(0)->activeInHierarchy()) << "a copy of an inactive subtree is inactive";
  copy.setActive(true);
  // The copies kept their own active flags, so activating the copied root alone is enough to bring
  // the whole branch to life.
  EXPECT_TRUE(copy.find("Mid/Late")->activeInHierarchy());
  GameObject& tmpl = world.createTemplateRoot("Template");
  EXPECT_FALSE(world.createObject("Part", &tmpl).activeInHierarchy()) << "templates never run";
}

// The cached flag must also drive the hooks: entering and leaving through a move.
TEST(TreeWalk, MovingBetweenActiveAndInactiveParentsDeliversHooks) {
  // Writes one letter per hook: w for awake, e for enable, d for disable.
  struct Hooks : Behaviour<Hooks> {
    std::string seen;
    void awake() override { seen += "w"; }
    void onEnable() override { seen += "e"; }
    void onDisable() override { seen += "d"; }
  };
  World world;
  GameObject& on = world.createObject("On");
  GameObject& off = world.createObject("Off");
  off.setActive(false);
  GameObject& mover = world.createObject("Mover", &off);
  GameObject& below = world.createObject("Below", &mover);
  // The component sits one level below the object that is moved, so its hooks fire only if the
  // change of state reaches descendants too.
  auto& hooks = below.addComponent<Hooks>();
  EXPECT_EQ(hooks.seen, "");
  mover.setParent(&on);
  EXPECT_EQ(hooks.seen, "we");
  mover.setParent(&off);
  EXPECT_EQ(hooks.seen, "wed");
  mover.setParent(&on);
  EXPECT_EQ(hooks.seen, "wede") << "awake only once";
}

// A component added to a dying object by its own onDestroy hook is released with it: its handle
// reads empty instead of pointing at freed memory, and its timed task is gone.
TEST(TreeWalk, ComponentsAddedWhileASubtreeDiesAreReleasedWithIt) {
  // Waits far longer than the test runs, so the task can only be gone because it was stopped.
  struct Waiter : Behaviour<Waiter> {
    Task wait() { co_await seconds(10); }
  };
  struct Straggler : Behaviour<Straggler> {
    Handle<Waiter>* out = nullptr;
    void onDestroy() override {
      auto& w = gameObject().addComponent<Waiter>();  // after the walk passed its slot
      w.startCoroutine(w.wait());
      *out = Handle<Waiter>(w);
    }
  };
  World world;
  GameObject& parent = world.createObject("Parent");
  GameObject& child = world.createObject("Child", &parent);
  // Lives outside the tree, so it can still be asked after the object and its components are gone.
  Handle<Waiter> late;
  child.addComponent<Straggler>().out = &late;
  world.destroyImmediate(parent);
  EXPECT_EQ(late.get(), nullptr);
  EXPECT_EQ(world.tasks().runningCount(), 0u);
  // Runs one more frame so that anything left queued for the dead components would be touched
  // here.
  world.runFrame(0.02);
}

TEST(TreeWalk, AHookThatDestroysItsOwnDyingObjectAgainIsIgnored) {
  // Calls destroyImmediate() on its own object from both hooks, re-entering a destroy that is
  // already under way.
  struct Again : Behaviour<Again> {
    // Points to a counter in the test, because the component no longer exists when the count is
    // checked.
    int* destroys = nullptr;
    void onDisable() override { world().destroyImmediate(gameObject()); }
    void onDestroy() override {
      ++*destroys;
      world().destroyImmediate(gameObject());
    }
  };
  World world;
  GameObject& parent = world.createObject("Parent");
  int destroys = 0;
  parent.addComponent<Again>().destroys = &destroys;
  world.createObject("Child", &parent).addComponent<Again>().destroys = &destroys;
  Ref ref(parent);
  world.destroyImmediate(parent);
  // One onDestroy for the parent and one for the child: the nested calls neither repeat the hook
  // nor skip it.
  EXPECT_EQ(destroys, 2);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(world.roots().empty());
}

TEST(TreeWalk, ACopyPlacedBelowItsOwnOriginalCopiesOnlyTheOriginal) {
  World world;
  GameObject& box = world.createObject("Box");
  GameObject& one = world.createObject("One", &box);
  world.createObject("Two", &box);
  GameObject& inBox = world.instantiate(box, &box);
  // One, Two and the new copy. The copy has just two children, so it did not pick up itself while
  // being placed inside its source.
  EXPECT_EQ(box.childCount(), 3u);
  EXPECT_EQ(inBox.childCount(), 2u);
  EXPECT_EQ(inBox.parent(), &box);
  // Makes the next copy land below an inactive parent, where it must come out inactive as well.
  one.setActive(false);
  GameObject& inOne = world.instantiate(box, &one);
  EXPECT_EQ(inOne.parent(), &one);
  // The source now holds One, Two and the first copy, hence 3. The first copy, found below as
  // "Box", still has its own two children.
  EXPECT_EQ(inOne.childCount(), 3u) << "a copy of the box as it was, with its first copy";
  EXPECT_EQ(inOne.find("Box")->childCount(), 2u);
  EXPECT_FALSE(inOne.activeInHierarchy());
  // Both copies were attached under box, so it remains the only root.
  EXPECT_EQ(world.roots().size(), 1u);
}

}  // namespace
