#pragma once
// A camera: perspective or orthographic, with the screen/world/viewport conversions and rays
// game code uses. Screen points are pixels, origin lower-left; viewport points are 0..1.
#include "platform/math/mat4.h"
#include "platform/scene/component.h"

namespace eng {

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float t) const { return origin + direction * t; }
};

class Camera : public Cloneable<Camera> {
 public:
  bool orthographic = false;
  float fieldOfView = 60;       // vertical, degrees
  float orthographicSize = 5;   // half the view height in world units
  float nearClip = 0.1f;
  float farClip = 100;
  Color backgroundColor{0.96f, 0.9f, 0.98f, 1};
  int depth = 0;                // cameras draw in ascending depth
  int cullingMask = -1;         // layers this camera draws
  bool clearDepthOnly = false;  // overlay cameras keep what lower cameras drew
  bool isMain = false;          // the "MainCamera"-tagged camera when no tag is used

  // The main camera: tagged "MainCamera" (or flagged isMain), active, in the world.
  static Camera* main(World& world);

  float aspect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  Vec3 worldToScreenPoint(Vec3 world) const;     // z = distance along the view direction
  Vec3 screenToWorldPoint(Vec3 screen) const;    // z = distance from the camera
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Ray screenPointToRay(Vec2 screen) const;
};

}  // namespace eng
