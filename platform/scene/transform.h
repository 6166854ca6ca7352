#pragma once
// Position, rotation and scale of a scene object relative to its parent. UI objects carry a
// rectangle too (anchors, pivot, anchored position, size): see RectData.
#include <optional>

#include "platform/math/mat4.h"

namespace eng {

class GameObject;

// A UI rectangle. anchorMin/anchorMax are fractions of the parent rectangle; with equal anchors
// the rectangle has `size` and sits at `anchoredPosition` from the anchor point; with spread
// anchors `size` is added to the anchored span (offsets as size delta, like every UI toolkit).
struct RectData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 size{100, 100};  // size delta

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const { return anchoredPosition - scaleBy(size, pivot); }
  Vec2 offsetMax() const { return anchoredPosition + scaleBy(size, Vec2{1 - pivot.x, 1 - pivot.y}); }
  void setOffsets(Vec2 min, Vec2 max);
  static Vec2 scaleBy(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

class Transform {
 public:
  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale = Vec3::one();
  std::optional<RectData> rect;  // set on UI objects

  explicit Transform(GameObject* owner = nullptr) : owner_(owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.toEuler(); }
  void setLocalEulerAngles(Vec3 e) { localRotation = Quat::euler(e); }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  void translate(Vec3 d) { setPosition(position() + d); }
  void rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::euler(eulerDegrees); }
  void lookAt(Vec3 target) { setRotation(Quat::lookRotation(target - position())); }
  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  RectData& rectData() { return rect ? *rect : rect.emplace(); }

 private:
  friend class World;
  GameObject* owner_;
};

}  // namespace eng
