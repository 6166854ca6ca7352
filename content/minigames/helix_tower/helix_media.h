#pragma once
// The tower game's procedural media: ring sectors, the pillar, the ball, their materials and
// the three sounds (from the arcade sounds). Made once per world and registered in its
// resources.
#include <memory>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content::helix {

// The ring's shape, in world units. A ring is kSectors equal sectors around the tower's axis;
// the ball falls on the circle of radius kBallRadiusFromAxis, in front of the camera.
constexpr int kSectors = 12;
constexpr float kSectorDegrees = 360.0f / kSectors;
constexpr float kInnerRadius = 0.7f;
constexpr float kOuterRadius = 2.6f;
constexpr float kThickness = 0.3f;
constexpr float kBallFromAxis = 1.65f;

// The top and bottom of the slab a gap's score collider spans, below the ring's plane.
constexpr float kGapTop = -0.4f;
constexpr float kGapBottom = -0.6f;

struct HelixMedia {
  std::shared_ptr<eng::Mesh> sectors[kSectors];   // sector k spans k * 30 .. (k + 1) * 30 degrees
  std::shared_ptr<eng::Mesh> gapSlabs[kSectors];  // the same sectors as thin slabs under the ring
  std::shared_ptr<eng::Mesh> pillar;
  std::shared_ptr<eng::Mesh> ball;
  std::shared_ptr<eng::Material> safe;
  std::shared_ptr<eng::Material> safeAlt;  // every other ring
  std::shared_ptr<eng::Material> danger;
  std::shared_ptr<eng::Material> pillarMaterial;
  std::shared_ptr<eng::Material> ballMaterial;
  std::shared_ptr<eng::AudioClip> bounce;  // a short rising blip
  std::shared_ptr<eng::AudioClip> crunch;  // a ring broken through
  std::shared_ptr<eng::AudioClip> lose;    // the end of the run
};

// The world's media, made and registered on first use.
HelixMedia helixMedia(eng::World& world);

// A flat annular sector between two angles (degrees, about +Y, measured from +X towards +Z),
// two radii and two heights, with flat-shaded caps and `steps` facets along the arc.
std::shared_ptr<eng::Mesh> sectorMesh(float fromDeg, float toDeg, float innerRadius, float outerRadius,
                                      float bottom, float top, int steps);

}  // namespace content::helix
