#pragma once
// A button that looks switched off while it cannot be pressed: its face shows the grey button
// picture and its labels fade, and it takes its own face and colours back once the button is
// interactable again. The look follows the button's interactable flag every frame, whoever
// switches it (a claim that is not reached yet, a wheel that is cooling down).
#include <memory>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace content::home {

class GreyWhenOff : public eng::Behaviour<GreyWhenOff> {
 public:
  std::shared_ptr<eng::Sprite> m_offFace;  // "ui/button_grey"
  float m_offLabelAlpha = 0.55f;

  void onEnable() override { follow(); }
  void lateUpdate() override { follow(); }
  bool isGreyed() const { return greyed_; }

 private:
  void follow();
  bool greyed_ = false;
  std::shared_ptr<eng::Sprite> onFace_;
  std::vector<float> labelAlphas_;  // the labels' own alphas, in child order
};

// Puts the look on `button` (its target graphic is the face).
GreyWhenOff& greyWhenOff(eng::Button& button, eng::Resources& res);

}  // namespace content::home
