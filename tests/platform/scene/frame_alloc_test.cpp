// A frame of a settled scene costs no heap allocation: the component passes, tree walks with
// any capture, hierarchy questions and child lookups. Counted with a replaced operator new, so
// this file is a test program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/scene/scene.h"

namespace {
// Measures heap traffic by replacing the global operator new, then expects a settled scene to run
// frames, walks and lookups without a single allocation. The new operators end in allocate(),
// which adds to gAllocations only while gCounting is set, and the delete operators hand their
// pointer to free(). allocationsDuring() opens that counting window around a callable. Each test
// therefore builds its scene before the window opens, because creating objects and components is
// allowed to allocate.
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

// Reports failure as null instead of throwing, so the throwing and the nothrow operators can share
// it: the former turn null into bad_alloc, the latter pass it on. An align of 0 means no special
// alignment was asked for.
void* allocate(std::size_t n, std::size_t align = 0) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
  // null, which the callers would take for a failure.
  if (n == 0) n = 1;
  void* p = nullptr;
  // malloc already satisfies alignments up to max_align_t; where that is 16, a request for 8 goes
  // to malloc and one for 64 to posix_memalign.
  if (align > alignof(std::max_align_t)) {
    if (posix_memalign(&p, align, n) != 0) p = nullptr;
  } else {
    p = std::malloc(n);
  }
  return p;
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t n) {
  return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = allocate(n, std::size_t(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return operator new(n, a);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, std::size_t(a));
}
// Memory from malloc and from posix_memalign is both released with free(), so the delete forms can
// ignore the size and alignment they are given.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using namespace eng;

// The std::function is built by the caller before the counter is reset, so storage it may need for
// its captures is not charged to the work.
long allocationsDuring(const std::function<void()>& work) {
  gAllocations = 0;
  gCounting = true;
  work();
  gCounting = false;
  return gAllocations;
}

// Asks what game code asks every frame: is it on, what is below it.
struct Busy : Behaviour<Busy> {
  long seen = 0;
  void fixedUpdate() override { seen += gameObject().activeInHierarchy(); }
  void update() override {
    if (getComponent<Busy>() && gameObject().getComponentInChildren<Busy>()) ++seen;
    if (isActiveAndEnabled()) ++seen;
  }
  void lateUpdate() override { seen += long(gameObject().childCount()); }
};

// Walks the whole tree each frame the way a renderer does, with a capture too big for
// std::function's inline buffer.
struct WalkingSystem : System {
  long visited = 0, active = 0, depthSum = 0;
  void render(World& world) override {
    int depth = 0;
    world.walkAll([&, this](GameObject& o) {
      ++visited;
      depthSum += depth;
      // An inactive object has already been counted as visited at this point; returning false only
      // keeps the walk out of its children.
      if (!o.activeInHierarchy()) return false;
      ++active;
      return true;
    });
  }
};

TEST(FrameAllocations, ASettledFrameAllocatesNothing) {
  World world;
  auto& walker = world.addSystem<WalkingSystem>();
  for (int r = 0; r < 4; ++r) {
    GameObject& root = world.createObject("Root");
    for (int i = 0; i < 10; ++i) {
      GameObject& mid = world.createObject("Mid", &root);
      mid.addComponent<Busy>();
      for (int j = 0; j < 5; ++j) world.createObject("Leaf", &mid).addComponent<Busy>();
      if (i == 3) mid.setActive(false);
    }
  }
  // One-time work such as start hooks must be over before counting begins.
  for (int i = 0; i < 3; ++i) world.runFrame(1.0 / 60);  // starts, first passes
  long before = walker.visited;
  EXPECT_EQ(allocationsDuring([&] {
              for (int i = 0; i < 30; ++i) world.runFrame(1.0 / 60);
            }),
            0);
  // Each frame visits 4 roots, 40 mids (the 4 inactive ones included) and 4 * 9 * 5 = 180 leaves,
  // 224 objects in all, so 30 frames make 6720 visits. This also shows that the frames measured
  // really did walk the tree.
  EXPECT_EQ(walker.visited - before, 30 * (4 + 4 * 10 + 4 * 9 * 5));  // the inactive mids are not entered
}

TEST(FrameAllocations, WalksAndLookupsAllocateNothing) {
  World world;
  GameObject& root = world.createObject("Root");
  for (int i = 0; i < 50; ++i) world.createObject("Child", &root).addComponent<Busy>();
  GameObject& last = *root.child(49);
  long count = 0, a = 0, b = 0;
  EXPECT_EQ(allocationsDuring([&] {
              world.walk(root, [&](GameObject& o) {
                count += o.activeInHierarchy();
                a += long(o.childCount());
                b += o.name.size();
                return true;
              });
              count += root.findChild("Child") != nullptr;
              count += root.getComponentInChildren<Busy>() != nullptr;
              // Root carries no Busy, so this lookup can only succeed by starting at the object
              // itself.
              count += last.getComponentInParent<Busy>() != nullptr;
            }),
            0);
  // The walk adds 1 for root and 1 for each of its 50 active children; the three lookups add 1
  // each when they find something.
  EXPECT_EQ(count, 51 + 3);
}

}  // namespace
