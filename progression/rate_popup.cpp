/*
 * Handles the two answers to the rating request: refusing sets the next wait, and rating closes
 * the popup and calls rateOnStorePage.
 */
#include "progression/rate_popup.h"

#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "platform/anim/animator.h"
#include "progression/store_page.h"

namespace game {

void RatePopup::Func_Click_Cancel() {
  const int next = storeGetInt(world(), GameMngBase::Key_Rate_Number, 5);
  if (GameMngBase* g = GameMngBase::Instance(world())) g->m_Number_Next_Rate = next;
  storeSetInt(world(), GameMngBase::Key_Rate_Now, next);
  // With nothing stored yet, 5 becomes the current wait and 8 is kept for the next refusal.
  storeSetInt(world(), GameMngBase::Key_Rate_Number, addSaturating(next, 3));
  if (auto* anim = getComponent<eng::Animator>())
    anim->setTrigger("Off");
  else
    gameObject().setActive(false);
}

void RatePopup::Func_Click_Rate() {
  gameObject().setActive(false);
  rateOnStorePage(world());
}

}  // namespace game
