#include "platform/render/camera.h"

#include "platform/scene/scene.h"

namespace eng {

Camera* Camera::main(World& world) {
  Camera* flagged = nullptr;
  Camera* tagged = nullptr;
  world.walkAll([&](GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (auto* c = o.getComponent<Camera>(); c && c->enabled()) {
      if (!tagged && o.tag == "MainCamera") tagged = c;
      if (!flagged && c->isMain) flagged = c;
    }
    return true;
  });
  return tagged ? tagged : flagged;
}

float Camera::aspect() const {
  const Screen& s = world().screen();
  return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // The camera looks along its +Z (forward), as the game's content is authored, with its +X on
  // the right of the screen and +Y up. OpenGL's view space looks down -Z, so the view is the
  // inverse of the camera's placement (scale ignored) with z negated. That flip is a mirror:
  // the world is left-handed on screen, and front faces wind clockwise there.
  const Transform& t = transform();
  Mat4 view = Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
  for (auto& column : view.m) column[2] = -column[2];
  return view;
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Mat4::orthographic(-w, w, -h, h, nearClip, farClip);
  }
  return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
  float w = 1;
  Vec3 ndc = viewProjection().project(p, &w);
  Vec3 local = transform().inverseTransformPoint(p);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z / std::max(1e-6f, transform().lossyScale().z)};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  Vec3 v = worldToViewportPoint(p);
  const Screen& s = world().screen();
  return {v.x * float(s.width), v.y * float(s.height), v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  Ray r = screenPointToRay({v.x * float(world().screen().width), v.y * float(world().screen().height)});
  // z is the distance along the camera's forward axis.
  float along = dot(r.direction, transform().forward());
  return r.origin + r.direction * (along > 1e-6f ? v.z / along : v.z);
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  const Screen& sc = world().screen();
  return viewportToWorldPoint({s.x / float(sc.width), s.y / float(sc.height), s.z});
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  const Screen& s = world().screen();
  float nx = 2 * screen.x / float(s.width) - 1, ny = 2 * screen.y / float(s.height) - 1;
  Mat4 inv = viewProjection().inverse();
  Vec3 nearP = inv.project({nx, ny, -1});
  Vec3 farP = inv.project({nx, ny, 1});
  if (orthographic) return {nearP, (farP - nearP).normalized()};
  Vec3 eye = transform().position();
  return {eye, (farP - eye).normalized()};
}

}  // namespace eng
