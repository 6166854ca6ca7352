#pragma once
// The scene tree as scripts and support tools read it: one line per object, in hierarchy order
// (scene roots in order, each followed by its subtree, children in their order), persistent
// objects included, templates not:
//
//   PATH<TAB>active=0|1<TAB>rect=X,Y,W,H<TAB>components=A,B,C[<TAB>text=...]
//
// PATH     the slash-joined names from the scene root.
// active   1 when the object is active in the hierarchy (it and every ancestor are active).
// rect     the screen rectangle in whole pixels, origin top-left, y down (from the inspector's
//          providers: UI rectangles, projected renderer or collider bounds), or `-` when none.
// components  Component::typeName() of each live component, in order; empty when none.
// text     only for objects with a text element: the current text with tab, newline and
//          backslash written as \t, \n and \\.
#include <iosfwd>
#include <string>
#include <string_view>

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace game_app {

std::string escapeTreeText(std::string_view text);
std::string formatTreeLine(eng::World& world, const eng::GameObject& object);  // no newline
// Every line, each ending in '\n'.
void writeTree(eng::World& world, std::ostream& out);

}  // namespace game_app
