#pragma once
// The creator's naming panel (CreateSlimeCanvas::m_Done_Trans): the player types the new
// slime's name and presses OK, or presses Skip. Exactly one of the two buttons shows at a time:
// Skip while the field is empty, OK once it holds text. Both celebrate (the finishing sound and
// the confetti); the name itself is read from the field when the slime is stored, so Skip
// stores an empty name. The field takes at most CreateSlimeCanvas::kNameMaxLength characters
// and none of "%", ":" and ";" (the separators of the stored slime records).
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace game {

class DoneCreateUi : public eng::Behaviour<DoneCreateUi> {
 public:
  eng::Handle<eng::Button> m_Button_Skip;   // continue without a name
  eng::Handle<eng::Button> m_Button_Oke;    // confirm the typed name
  eng::Handle<eng::InputField> inputField;  // the name

  void awake() override;     // follows the field's changes (Func_On_Name_Change)
  void onEnable() override;  // OK hidden, Skip shown, the field empty
  void Func_On_Name_Change();
  void Func_Click_Oke();
  void Func_Click_Skip();

 private:
  void celebrate();
  void guardField();  // the field's limit and character filter
};

}  // namespace game
