#pragma once
// What scripts, the tree printer and support tools ask about a scene object, answered by the
// engine systems that know (the UI answers for UI rectangles and labels, the renderer for
// projected bounds). Providers are tried in the order they were added; the first answer wins.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace eng {

class GameObject;

class Inspector {
 public:
  // Screen rectangle in pixels, origin lower-left, y up.
  using RectProvider = std::function<std::optional<Rect>(const GameObject&)>;
  // The object's own text element (a label, an input field, a 3D text).
  using TextProvider = std::function<std::optional<std::string>(const GameObject&)>;
  // Types into an input field as a player would (value-changed fires); false if not one.
  using TypeHandler = std::function<bool(GameObject&, const std::string&)>;
  // Is this object a button that takes clicks now.
  using ButtonQuery = std::function<bool(const GameObject&)>;

  void addRectProvider(RectProvider p) { rects_.push_back(std::move(p)); }
  void addTextProvider(TextProvider p) { texts_.push_back(std::move(p)); }
  void addTypeHandler(TypeHandler h) { typers_.push_back(std::move(h)); }
  void addButtonQuery(ButtonQuery q) { buttons_.push_back(std::move(q)); }

  std::optional<Rect> screenRect(const GameObject& o) const {
    for (auto& p : rects_)
      if (auto r = p(o)) return r;
    return std::nullopt;
  }
  std::optional<std::string> text(const GameObject& o) const {
    for (auto& p : texts_)
      if (auto t = p(o)) return t;
    return std::nullopt;
  }
  bool typeText(GameObject& o, const std::string& s) const {
    for (auto& h : typers_)
      if (h(o, s)) return true;
    return false;
  }
  bool isButton(const GameObject& o) const {
    for (auto& q : buttons_)
      if (q(o)) return true;
    return false;
  }

 private:
  std::vector<RectProvider> rects_;
  std::vector<TextProvider> texts_;
  std::vector<TypeHandler> typers_;
  std::vector<ButtonQuery> buttons_;
};

// The device screen as game code sees it.
struct Screen {
  int width = 1080;
  int height = 2220;
  Rect safeArea{0, 0, 1080, 2220};
  float dpi = 420;
  void resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, float(w), float(h)};
  }
};

}  // namespace eng
