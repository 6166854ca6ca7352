#pragma once
// The UI layout pass: content size fitters bottom-up (an entry's size is known before the list
// that holds it is measured), then layout groups top-down (a group places its children at its
// final size before they place theirs). The event system runs it after input and again after
// animation, before drawing.
namespace eng {
class World;
}

namespace eng::ui {

void updateLayouts(World& world);

}  // namespace eng::ui
