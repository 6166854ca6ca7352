/*
 * Looks up the world's touch input seam and registers one with empty slots if none exists.
 */
#include "play/mesh_deformer_input_seam.h"

namespace game {

MeshDeformerInputSeam& meshDeformerInputSeam(eng::World& world) {
  if (MeshDeformerInputSeam* seam = world.services().get<MeshDeformerInputSeam>()) return *seam;
  return world.services().set(std::make_unique<MeshDeformerInputSeam>());
}

}  // namespace game
