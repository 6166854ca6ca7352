#pragma once
// Template wiring for a part that belongs to an object without being under it: the part shows
// while the object is on the screen and hides with it. The creator's colour and decoration
// rows keep their "All" buttons beside them this way, outside the rows' scrolling window, so
// no item slides under a button.
#include "platform/scene/scene.h"

namespace content::creator {

class ShownWith : public eng::Behaviour<ShownWith> {
 public:
  eng::Ref m_Part;

  void onEnable() override { setPartShown(true); }
  void onDisable() override { setPartShown(false); }

 private:
  void setPartShown(bool shown) {
    if (eng::GameObject* o = m_Part.get()) o->setActive(shown);
  }
};

}  // namespace content::creator
