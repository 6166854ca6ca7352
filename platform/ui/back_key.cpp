#include "platform/ui/back_key.h"

#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"

namespace eng::ui {

bool isBackButtonName(std::string_view name) {
  // The mini-games' way out is their "Home" button.
  return name.ends_with("BackButton") || name.ends_with("CloseButton") || name.ends_with("HomeButton") ||
         name == "Home" || name == "home";
}

GameObject* BackKeySystem::target(World& world) {
  const std::vector<DrawItem> list = buildDrawList(world);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->raycast || !it->object) continue;
    // The graphic that takes the tap, on the button's object or below it (an icon).
    for (GameObject* o = it->object; o; o = o->parent()) {
      if (!isBackButtonName(o->name)) continue;
      Button* b = o->getComponent<Button>();
      if (b && b->isInteractable()) return o;
    }
  }
  return nullptr;
}

void BackKeySystem::afterInput(World& world) {
  if (!world.input().keyDown(Key::Escape)) return;
  if (GameObject* o = target(world))
    if (Button* b = o->getComponent<Button>()) b->press();
}

BackKeySystem& installBackKey(World& world) {
  if (auto* s = world.system<BackKeySystem>()) return *s;
  return world.addSystem<BackKeySystem>();
}

}  // namespace eng::ui
