#pragma once
// Template wiring for a button that closes its panel and opens the next one (the creator's
// naming panel hands over to the end panel this way): a persistent click handler calls
// Func_Swap after the button's own handlers.
#include "platform/scene/scene.h"

namespace content::creator {

class PanelSwap : public eng::Behaviour<PanelSwap> {
 public:
  eng::Ref m_Hide;  // the panel that closes
  eng::Ref m_Show;  // the panel that opens

  void Func_Swap() {
    if (eng::GameObject* o = m_Hide.get()) o->setActive(false);
    if (eng::GameObject* o = m_Show.get()) o->setActive(true);
  }
};

}  // namespace content::creator
