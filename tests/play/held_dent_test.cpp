// A finger held still on the slime keeps its dent for as long as it stays: the dent settles
// after its first wobble and does not fade under the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "play/mesh_deformer.h"
#include "tests/support/game_world.h"

namespace {

// The deepest displacement of any vertex, in world units of the slime's own space.
float deepest(const game::MeshDeformer& d) {
  auto now = d.displacedVertices();
  auto rest = d.originalVertices();
  float most = 0;
  for (size_t i = 0; i < now.size(); ++i) most = std::max(most, (now[i] - rest[i]).length());
  return most;
}

TEST(HeldDent, AFingerHeldStillKeepsItsDent) {
  test_support::GameWorld w;
  w.startHome();
  w.tap(test_support::kGalleryList + "/Row_1/Bubblegum");
  w.frames(3);
  game::MeshDeformer* slime = nullptr;
  for (game::MeshDeformer* d : w.world.findObjectsOfType<game::MeshDeformer>()) slime = d;
  ASSERT_NE(slime, nullptr) << "a slime on the play screen";

  const eng::Vec2 middle = w.centerOf(w.world.pathOf(slime->gameObject()));
  w.world.input().queuePointerDown(0, middle);
  std::vector<float> depth;  // every quarter second
  for (int f = 1; f <= 4 * 60; ++f) {
    w.frame();
    w.world.input().queuePointerMove(0, middle);
    if (f % 15 == 0) depth.push_back(deepest(*slime));
  }
  const float peak = *std::max_element(depth.begin(), depth.end());
  ASSERT_GT(peak, 0.05f) << "the finger dents the slime";
  for (size_t k = 4; k < depth.size(); ++k)  // from one second on
    EXPECT_GT(depth[k], 0.75f * peak) << "the dent fades under a still finger at " << 0.25 * (k + 1) << " s";

  w.world.input().queuePointerUp(0);
  w.seconds(3);
  EXPECT_LT(deepest(*slime), 0.1f * peak) << "released, the slime springs back";
}

}  // namespace
