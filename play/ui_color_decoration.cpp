/*
 * Lets the player try colours on a preview and passes them to the slime only on confirmation. The
 * free functions work on the panel layout alone and keep no state; the class adds the current
 * choice and the sprite. A showing starts in onEnable with the default button, each click replaces
 * the choice and repaints the icon, and Func_Change_Color_Decoration sends sprite and colours to
 * SlimeSellect. Func_Init has to supply the sprite before that confirmation.
 */
#include "play/ui_color_decoration.h"

#include "core/game_mng_base.h"
#include "platform/ui/image.h"
#include "play/slime_sellect.h"

namespace game {

namespace {

// Every image on `parent`'s subtree, the parent's own included.
void eachImage(eng::GameObject& parent, const std::function<void(eng::Image&)>& fn) {
  for (eng::Image* image : parent.getComponentsInChildren<eng::Image>(true)) fn(*image);
}

}  // namespace

// The row of buttons is found through the default button's parent, so without a default no mark
// changes. A null button matches no child and clears every mark.
void Change_Active_Choose(const eng::Handle<ButtonColorDecoration>& defaultButton,
                          const ButtonColorDecoration* button) {
  const ButtonColorDecoration* def = defaultButton.get();
  eng::GameObject* list = def ? def->gameObject().parent() : nullptr;
  if (!list) return;
  for (size_t i = 0; i < list->childCount(); ++i) {
    eng::GameObject* child = list->child(i);
    eng::GameObject* mark = child ? child->child(3) : nullptr;
    if (!mark) continue;
    // Compared by object identity, so two buttons with equal colours are still told apart.
    const bool chosen = button && &button->gameObject() == child;
    mark->setActive(chosen);
  }
}

// Colour k goes to all images under child k; a missing child is skipped and the others are still
// painted.
void Change_Color_Icon(const eng::Ref& icon, const ButtonColorDecoration& button) {
  eng::GameObject* root = icon.get();
  if (!root) return;
  const eng::Color colors[3] = {button.m_Color_1, button.m_Color_2, button.m_Color_3};
  for (size_t k = 0; k < 3; ++k)
    if (eng::GameObject* part = root->child(k)) eachImage(*part, [&](eng::Image& i) { i.color = colors[k]; });
}

void putPickerSprite(const eng::Ref& icon, const eng::Ref& listButton,
                     const std::shared_ptr<eng::Sprite>& sprite) {
  if (eng::GameObject* root = icon.get())
    for (size_t k = 0; k < 3; ++k)
      if (eng::GameObject* part = root->child(k)) eachImage(*part, [&](eng::Image& i) { i.sprite = sprite; });
  eng::GameObject* list = listButton.get();
  if (!list) return;
  for (size_t b = 0; b < list->childCount(); ++b) {
    eng::GameObject* button = list->child(b);
    if (!button || button->childCount() == 0) continue;
    // The bound leaves out the last child. With four children, 0 to 2 get the sprite and child 3,
    // the selection mark, keeps its own.
    for (size_t c = 0; c + 1 < button->childCount(); ++c)
      if (eng::GameObject* preview = button->child(c))
        eachImage(*preview, [&](eng::Image& i) { i.sprite = sprite; });
  }
}

// ---- play screen ----

void UI_ColorDecoration_PlayUI::onEnable() {
  // Overwrites whatever was clicked in an earlier showing. With no default the choice becomes
  // empty, and confirming then gives white.
  _ColorDecoration = m_buttonColorDecorationDefault;
  const ButtonColorDecoration* def = m_buttonColorDecorationDefault.get();
  Change_Active_Choose(m_buttonColorDecorationDefault, def);
  if (def) Change_Color_Icon(m_ICon, *def);
}

// Changes pictures only; the colours and the current choice stay as onEnable or a click left them.
void UI_ColorDecoration_PlayUI::Func_Init(std::shared_ptr<eng::Sprite> sprite) {
  m_sprite = sprite;
  putPickerSprite(m_ICon, m_List_Button, sprite);
}

void UI_ColorDecoration_PlayUI::Func_Click_Decoration(ButtonColorDecoration* buttonColorDecoration) {
  const ButtonColorDecoration* button = buttonColorDecoration;
  // A null button keeps the earlier choice, mark and icon together.
  if (!button) return;
  _ColorDecoration = eng::Handle<ButtonColorDecoration>(buttonColorDecoration);
  Change_Active_Choose(m_buttonColorDecorationDefault, button);
  Change_Color_Icon(m_ICon, *button);
}

void UI_ColorDecoration_PlayUI::Func_Change_Color_Decoration() {
  GameMngBase* g = GameMngBase::Instance(world());
  SlimeSellect* slime = g ? g->m_slimeSellect.get() : nullptr;
  const ButtonColorDecoration* choice = _ColorDecoration.get();
  if (slime) {
    slime->Func_Enable_Or_Disable_Topping(true);
    if (choice) {
      // The list lives only for this call, so Func_Change_Decoration must read the colours before
      // it returns and not keep the pointer.
      const Color_Decoration_List list(choice->m_Color_1, choice->m_Color_2, choice->m_Color_3);
      slime->Func_Change_Decoration(m_sprite, &list);
    } else {
      slime->Func_Change_Decoration(m_sprite, nullptr);
    }
  }
  // Runs even when no slime was found, so the picker can't get stuck open.
  gameObject().setActive(false);
}

void UI_ColorDecoration_PlayUI::Func_Close() {
  gameObject().setActive(false);
}

}  // namespace game
