#pragma once
#include "platform/math/vec.h"

namespace eng {

// Unit quaternion for rotations. Euler angles are in degrees, applied Z, then X, then Y
// (the usual order for game content authored as "yaw, pitch, roll").
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  Vec3 toEuler() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  friend Quat operator*(Quat a, Quat b);
  friend Vec3 operator*(Quat q, Vec3 v);
  friend bool operator==(Quat, Quat) = default;
};

Quat slerp(Quat a, Quat b, float t);

}  // namespace eng
