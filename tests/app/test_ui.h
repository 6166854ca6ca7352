#pragma once
// Minimal UI parts for app tests: a screen rectangle, a label, a button and an input field,
// answered through the inspector the way the real UI answers. Rectangles are in engine
// coordinates (origin lower-left, y up).
#include <string>

#include "platform/scene/scene.h"

namespace app_test {

class TestRect : public eng::Cloneable<TestRect> {
 public:
  explicit TestRect(eng::Rect r = {}) : rect(r) {}
  eng::Rect rect;
};

class TestLabel : public eng::Cloneable<TestLabel> {
 public:
  explicit TestLabel(std::string t = "") : text(std::move(t)) {}
  std::string text;
};

class TestButton : public eng::Cloneable<TestButton> {};

class TestField : public eng::Cloneable<TestField> {
 public:
  std::string text;
  int changes = 0;
};

inline void installTestUi(eng::World& world) {
  auto& in = world.inspector();
  in.addRectProvider([](const eng::GameObject& o) -> std::optional<eng::Rect> {
    if (auto* r = o.getComponent<TestRect>()) return r->rect;
    return std::nullopt;
  });
  in.addTextProvider([](const eng::GameObject& o) -> std::optional<std::string> {
    if (auto* l = o.getComponent<TestLabel>()) return l->text;
    if (auto* f = o.getComponent<TestField>()) return f->text;
    return std::nullopt;
  });
  in.addButtonQuery([](const eng::GameObject& o) { return o.getComponent<TestButton>() != nullptr; });
  in.addTypeHandler([](eng::GameObject& o, const std::string& s) {
    auto* f = o.getComponent<TestField>();
    if (!f) return false;
    f->text = s;
    ++f->changes;
    return true;
  });
}

}  // namespace app_test
