#pragma once
#include "platform/math/quat.h"

namespace eng {

// Column-major 4x4 matrix (m[column][row]), the layout OpenGL takes as it is.
struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
  static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);
  Mat4 inverse() const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformVector(Vec3 v) const;
  // Full projective transform; returns w so callers can reject points behind the eye.
  Vec3 project(Vec3 p, float* wOut = nullptr) const;
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace eng
