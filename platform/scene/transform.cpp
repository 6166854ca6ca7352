/*
 * Turns local placement into world placement and back by recursing up the parent chain; nothing is
 * cached, so every read reflects the current parents and costs one step per ancestor.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace eng {

void RectData::setOffsets(Vec2 min, Vec2 max) {
  // Size comes first because the pivot point depends on it: min (10, 20), max (110, 70) and pivot
  // 0.5 give size (100, 50) and anchoredPosition (60, 45).
  size = max - min;
  anchoredPosition = min + scaleBy(size, pivot);
}

Transform* Transform::parent() const {
  GameObject* p = owner_ ? owner_->parent() : nullptr;
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition, localRotation, localScale);
  Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->localToWorld().transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->worldToLocal().transformPoint(world) : world;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quat world) {
  Transform* p = parent();
  localRotation = p ? (p->rotation().inverse() * world).normalized() : world;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? scale(p->lossyScale(), localScale) : localScale;
}

}  // namespace eng
