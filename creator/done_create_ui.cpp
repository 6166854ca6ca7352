/*
 * Runs the naming step shown once a slime is finished: it limits what can be typed, swaps the Skip
 * and Oke buttons as the text changes, and plays the closing sound and confetti. The typed name
 * stays in the input field, where the canvas reads it when the slime is stored. Neither button
 * stores anything here.
 */
#include "creator/done_create_ui.h"

#include "core/game_mng_base.h"
#include "core/sound_mng.h"
#include "creator/create_slime_canvas.h"
#include "platform/render/particle_system.h"

namespace game {

void DoneCreateUi::guardField() {
  eng::InputField* field = inputField.get();
  if (!field) return;
  // "%" separates the stored names; ":" and ";" the stored decoration entries.
  field->characterLimit = CreateSlimeCanvas::kNameMaxLength;
  field->validator = eng::ui::refuseCharacters(U"%:;");
}

// The listener is added here and not in onEnable, which can run many times and would stack up
// duplicates.
void DoneCreateUi::awake() {
  guardField();
  if (eng::InputField* field = inputField.get()) {
    const eng::Handle<DoneCreateUi> self(this);
    field->onValueChanged.addListener([self](const std::string&) {
      if (DoneCreateUi* me = self.get()) me->Func_On_Name_Change();
    });
  }
}

// Each showing starts with an empty name, so the buttons are put in the state that goes with it.
void DoneCreateUi::onEnable() {
  guardField();
  if (eng::Button* ok = m_Button_Oke.get()) ok->gameObject().setActive(false);
  if (eng::Button* skip = m_Button_Skip.get()) skip->gameObject().setActive(true);
  if (eng::InputField* field = inputField.get()) field->setText("");
}

// Exactly one of the two buttons is meant to show. Only the length counts: a single space already
// brings up Oke.
void DoneCreateUi::Func_On_Name_Change() {
  const eng::InputField* field = inputField.get();
  const bool empty = !field || field->text().empty();
  if (eng::Button* skip = m_Button_Skip.get()) skip->gameObject().setActive(empty);
  if (eng::Button* ok = m_Button_Oke.get()) ok->gameObject().setActive(!empty);
}

void DoneCreateUi::Func_Click_Oke() {
  celebrate();
}

void DoneCreateUi::Func_Click_Skip() {
  celebrate();
}

void DoneCreateUi::celebrate() {
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  if (SoundMng* sound = g->m_soundMng.get()) sound->Func_Play_Sound_Effect(sound->m_ClipEnd_Effect);
  if (eng::GameObject* confetti = g->m_Conectifi.get()) {
    // Activated before play, because the confetti object may be hidden; the search includes
    // inactive children for the same reason.
    confetti->setActive(true);
    if (auto* particles = confetti->getComponentInChildren<eng::ParticleSystem>(true)) particles->play();
  }
}

}  // namespace game
