#include "content/home/grey_when_off.h"

#include "content/home/ui_art.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace content::home {

void GreyWhenOff::follow() {
  auto* button = getComponent<eng::Button>();
  auto* face = button ? dynamic_cast<eng::Image*>(button->graphic()) : nullptr;
  if (!face || !m_offFace) return;  // not set up yet (it may be enabled as it is added)
  const bool off = !button->interactable;
  if (off == greyed_) return;
  std::vector<eng::Text*> labels = gameObject().getComponentsInChildren<eng::Text>(true);
  if (off) {
    onFace_ = face->sprite;
    face->sprite = m_offFace;
    labelAlphas_.clear();
    for (eng::Text* t : labels) {
      labelAlphas_.push_back(t->color.a);
      t->color.a *= m_offLabelAlpha;
    }
  } else {
    face->sprite = onFace_;
    for (size_t i = 0; i < labels.size() && i < labelAlphas_.size(); ++i)
      labels[i]->color.a = labelAlphas_[i];
  }
  greyed_ = off;
}

GreyWhenOff& greyWhenOff(eng::Button& button, eng::Resources& res) {
  auto& look = button.gameObject().addComponent<GreyWhenOff>();
  look.m_offFace = sprite(res, "ui/button_grey");
  look.lateUpdate();  // the look of the button as it is now
  return look;
}

}  // namespace content::home
