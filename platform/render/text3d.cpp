/*
 * Lets the world's inspector read the string of an object's Text3D, answering nullopt for objects
 * without one.
 */
#include "platform/render/text3d.h"

#include <memory>

#include "platform/scene/services.h"

namespace eng {

namespace {
struct Text3DInspectorInstalled {};
}  // namespace

void installText3DInspector(World& world) {
  // The marker service lives in the world, so each world gets one provider.
  if (world.services().get<Text3DInspectorInstalled>()) return;
  world.services().set(std::make_unique<Text3DInspectorInstalled>());
  world.inspector().addTextProvider([](const GameObject& o) -> std::optional<std::string> {
    if (const Text3D* t = o.getComponent<Text3D>()) return t->text;
    return std::nullopt;
  });
}

}  // namespace eng
