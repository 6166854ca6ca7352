/*
 * Prints the scene tree as tab-separated text, one line per object. writeTree walks the world and
 * has formatTreeLine build each line from the object's path, active state, inspector data and
 * components, with escapeTreeText keeping a label's own tabs and newlines from breaking that
 * layout.
 */
#include "app/tree_format.h"

#include <cmath>
#include <ostream>

#include "app/screen_coords.h"
#include "platform/scene/scene.h"

namespace game_app {

std::string escapeTreeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      // Escaping the backslash too keeps a typed backslash followed by 'n' distinct from a real
      // newline.
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string formatTreeLine(eng::World& world, const eng::GameObject& object) {
  std::string line = world.pathOf(object);
  line += object.activeInHierarchy() ? "\tactive=1" : "\tactive=0";

  line += "\trect=";
  std::optional<eng::Rect> rect = world.inspector().screenRect(object);
  // A NaN or infinite coordinate has no whole-pixel value, so such a rectangle is written as `-`,
  // like a missing one.
  if (rect && std::isfinite(rect->x) && std::isfinite(rect->y) && std::isfinite(rect->w) &&
      std::isfinite(rect->h)) {
    PixelRect p = toPixels(engineToScript(*rect, world.screen()));
    line += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.w) + "," +
            std::to_string(p.h);
  } else {
    line += "-";
  }

  line += "\tcomponents=";
  bool first = true;
  // getComponents skips components already destroyed (a deferred destroy is still listed).
  for (const eng::Component* c : object.getComponents<eng::Component>()) {
    if (!first) line += ",";
    first = false;
    line += c->typeName();
  }

  if (std::optional<std::string> text = world.inspector().text(object))
    line += "\ttext=" + escapeTreeText(*text);
  return line;
}

void writeTree(eng::World& world, std::ostream& out) {
  world.walkAll([&](eng::GameObject& o) {
    out << formatTreeLine(world, o) << '\n';
    return true;
  });
}

}  // namespace game_app
