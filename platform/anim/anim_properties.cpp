/*
 * Gives clips and tweens one way to read and write a property through its CurveBinding. Reader and
 * writer branch alike: alpha goes through an AlphaTarget component, the active flag through the
 * object, Euler angles through a copy of the rotation's angles, and the rest through a pointer
 * into the transform. Both return false when the object has no place for the value, and the reader
 * then leaves its output untouched.
 */
#include "platform/anim/anim_properties.h"

namespace eng {

AlphaTarget* findAlphaTarget(const GameObject& object, std::string_view componentType) {
  for (const auto& c : object.components())
    if (auto* a = dynamic_cast<AlphaTarget*>(c.get()))
      if (componentType.empty() || c->typeName() == componentType) return a;
  return nullptr;
}

namespace {
// Null means the property has no plain float here; the callers' default branch turns that into
// false, which is how an object without a rectangle is skipped.
float* vectorField(Transform& t, AnimProperty p) {
  switch (p) {
    case AnimProperty::LocalPositionX:
      return &t.localPosition.x;
    case AnimProperty::LocalPositionY:
      return &t.localPosition.y;
    case AnimProperty::LocalPositionZ:
      return &t.localPosition.z;
    case AnimProperty::LocalScaleX:
      return &t.localScale.x;
    case AnimProperty::LocalScaleY:
      return &t.localScale.y;
    case AnimProperty::LocalScaleZ:
      return &t.localScale.z;
    case AnimProperty::AnchoredX:
      return t.rect ? &t.rect->anchoredPosition.x : nullptr;
    case AnimProperty::AnchoredY:
      return t.rect ? &t.rect->anchoredPosition.y : nullptr;
    default:
      return nullptr;
  }
}

float* eulerField(Vec3& e, AnimProperty p) {
  switch (p) {
    case AnimProperty::LocalEulerX:
      return &e.x;
    case AnimProperty::LocalEulerY:
      return &e.y;
    case AnimProperty::LocalEulerZ:
      return &e.z;
    default:
      return nullptr;
  }
}
}  // namespace

bool readAnimProperty(GameObject& o, const CurveBinding& b, float& value) {
  switch (b.property) {
    case AnimProperty::Alpha:
      if (AlphaTarget* a = findAlphaTarget(o, b.component)) {
        value = a->alpha();
        return true;
      }
      return false;
    case AnimProperty::Active:
      value = o.activeSelf() ? 1.0f : 0.0f;
      return true;
    case AnimProperty::LocalEulerX:
    case AnimProperty::LocalEulerY:
    case AnimProperty::LocalEulerZ: {
      Vec3 e = o.transform().localEulerAngles();
      // The pointer can't be null, as just the three Euler cases reach this line and eulerField
      // covers each.
      value = *eulerField(e, b.property);
      return true;
    }
    default:
      if (float* f = vectorField(o.transform(), b.property)) {
        value = *f;
        return true;
      }
      return false;
  }
}

bool writeAnimProperty(GameObject& o, const CurveBinding& b, float value) {
  switch (b.property) {
    case AnimProperty::Alpha:
      if (AlphaTarget* a = findAlphaTarget(o, b.component)) {
        // Curves with hand-set tangents can pass their end values, so 1.2 is stored as 1.
        a->setAlpha(clamp01(value));
        return true;
      }
      return false;
    case AnimProperty::Active:
      o.setActive(value >= 0.5f);
      return true;
    case AnimProperty::LocalEulerX:
    case AnimProperty::LocalEulerY:
    case AnimProperty::LocalEulerZ: {
      // One axis at a time: the other two are read back from the rotation as it stands.
      Vec3 e = o.transform().localEulerAngles();
      *eulerField(e, b.property) = value;
      // Written back whole, since e is only a copy.
      o.transform().setLocalEulerAngles(e);
      return true;
    }
    default:
      if (float* f = vectorField(o.transform(), b.property)) {
        *f = value;
        return true;
      }
      return false;
  }
}

}  // namespace eng
