#include "platform/ui/layout_pass.h"

#include "platform/scene/world.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"

namespace eng::ui {

namespace {
void fitBottomUp(GameObject& o) {
  if (!o.activeSelf()) return;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i)) fitBottomUp(*c);
  if (!o.transform().rect) return;
  for (ContentSizeFitter* f : o.getComponents<ContentSizeFitter>())
    if (f->enabled()) f->fit();
}

void arrangeTopDown(GameObject& o) {
  if (!o.activeSelf()) return;
  if (o.transform().rect)
    for (LayoutGroup* g : o.getComponents<LayoutGroup>())
      if (g->enabled()) g->arrange();
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i)) arrangeTopDown(*c);
}
}  // namespace

void updateLayouts(World& world) {
  // Scene roots only: templates are never laid out, copies are once they are in a scene.
  std::vector<ObjectId> roots = world.roots();
  for (ObjectId id : roots)
    if (GameObject* r = world.object(id)) fitBottomUp(*r);
  for (ObjectId id : roots)
    if (GameObject* r = world.object(id)) arrangeTopDown(*r);
}

}  // namespace eng::ui
