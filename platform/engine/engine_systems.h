#pragma once
// The engine systems every world of the game runs, headless or in a window, in the order they
// join the frame. The window backend adds its renderer and mixer on top.
namespace eng {

class World;

void installEngineSystems(World& world);

}  // namespace eng
