#include "platform/ui/layout_pass.h"

#include <optional>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_cast.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"

namespace eng::ui {

namespace {
// Frames are carried down the walk so each object costs one step, not a walk to its canvas.
// `frame` is the object's own frame, `parent` its parent's; empty off canvases.
using Frame = std::optional<RectFrame>;

Frame frameBelow(const Frame& parent, const GameObject& child) {
  if (!parent) {
    Canvas* c = componentOf<Canvas>(child);
    return c ? Frame(c->frame()) : std::nullopt;
  }
  return childFrame(*parent, child.transform());  // passes the parent's through without a rect
}

void fitBottomUp(GameObject& o, const Frame& frame, const Frame& parent) {
  if (!o.activeSelf()) return;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i)) fitBottomUp(*c, frameBelow(frame, *c), frame);
  if (!frame || !parent || !o.transform().rect) return;
  for (auto& c : o.components())  // no allocation per object: this runs twice a frame
    if (auto* f = componentAs<ContentSizeFitter>(c.get()); f && f->enabled()) f->fitIn(*frame, *parent);
}

void arrangeTopDown(GameObject& o, const Frame& parent) {
  if (!o.activeSelf()) return;
  Frame frame = frameBelow(parent, o);
  if (frame && o.transform().rect)
    for (auto& c : o.components())
      if (auto* g = componentAs<LayoutGroup>(c.get()); g && g->enabled()) g->arrangeIn(*frame);
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i)) arrangeTopDown(*c, frame);
}
}  // namespace

void updateLayouts(World& world) {
  // Scene roots only: templates are never laid out, copies are once they are in a scene.
  std::vector<ObjectId> roots = world.roots();
  for (ObjectId id : roots)
    if (GameObject* r = world.object(id)) fitBottomUp(*r, frameBelow(std::nullopt, *r), std::nullopt);
  for (ObjectId id : roots)
    if (GameObject* r = world.object(id)) arrangeTopDown(*r, std::nullopt);
}

}  // namespace eng::ui
