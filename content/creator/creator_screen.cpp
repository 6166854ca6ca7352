/*
 * Turns the bare creator tree into a working screen and registers it as a template. The build
 * function first makes the layout, then adds the main canvas behaviour and gives it handles to the
 * parts, and then adds the notice, palette and naming behaviours. Button clicks are routed to the
 * canvas, to one of those behaviours, or to both in turn. The canvas behaviour has to exist before
 * the palette and naming panels are wired, because their buttons call it.
 */
#include "content/creator/creator_screen.h"

#include <string>

#include "content/creator/creator_items.h"
#include "content/creator/creator_layout.h"
#include "content/home/screen_anims.h"
#include "content/home/ui_art.h"
#include "core/catalog_records.h"
#include "creator/color_decoration_ui.h"
#include "creator/create_slime_canvas.h"
#include "creator/done_create_ui.h"
#include "creator/notice_create.h"
#include "platform/anim/anim.h"
#include "play/ui_color_decoration.h"
#include "shell/ui_mng.h"

namespace content::creator {

namespace {

using eng::Handle;
using game::CreateSlimeCanvas;

// A null part becomes an empty handle instead of being dereferenced.
template <class T>
Handle<T> handle(T* c) {
  return c ? Handle<T>(c) : Handle<T>();
}

void wireNotice(const CreatorLayout& l, eng::Resources& res) {
  auto& notice = l.notice->addComponent<game::NoticeCreate>();
  notice.m_Text_Notice_1 = handle(l.notice1);
  notice.m_Text_Notice_2 = handle(l.notice2);
  notice.m_Image_Icon_1 = handle(l.noticeIcon1);
  notice.m_Image_Icon_2 = handle(l.noticeIcon2);
  notice.m_sprite_Default = home::sprite(res, "ui/creator_hand");
  // The callback captures nothing and looks up NoticeCreate on the object it is given, so it stays
  // independent of this particular screen. Without that component it does nothing.
  l.notice->addComponent<eng::Animator>(home::noticeController([](eng::GameObject& o) {
    if (auto* n = o.getComponent<game::NoticeCreate>()) n->Func_Change_Text();
  }));
}

game::ColorDecorationUi& wirePalette(const CreatorLayout& l, const Handle<CreateSlimeCanvas>& canvas) {
  auto& picker = l.palette->addComponent<game::ColorDecorationUi>();
  picker.slimeCanvas = canvas;
  picker.m_ICon = eng::Ref(l.paletteIcon);
  picker.m_List_Button = eng::Ref(l.paletteButtons);
  const Handle<game::ColorDecorationUi> self(picker);
  // Each button passes its own colours as the bound argument, so one method serves all the
  // choices. The first choice with colours also becomes the default, because the handle is empty
  // only until then; reordering paletteChoices changes that default.
  for (eng::Button* b : l.paletteChoices) {
    auto* colors = b->gameObject().getComponent<game::ButtonColorDecoration>();
    b->onClick.addPersistent(self, &game::ColorDecorationUi::Func_Click_Decoration, handle(colors));
    if (!picker.m_buttonColorDecorationDefault) picker.m_buttonColorDecorationDefault = handle(colors);
  }
  // Picking a palette goes to the picker, but confirming goes to the canvas.
  l.paletteOk->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Click_Ok_Color_Decoration);
  return picker;
}

void wireNaming(const CreatorLayout& l, const Handle<CreateSlimeCanvas>& canvas) {
  auto& done = l.naming->addComponent<game::DoneCreateUi>();
  done.m_Button_Oke = handle(l.ok);
  done.m_Button_Skip = handle(l.skip);
  done.inputField = handle(l.nameField);
  const Handle<game::DoneCreateUi> self(done);
  l.nameField->onValueChanged.addPersistent(self, &game::DoneCreateUi::Func_On_Name_Change);

  // Both buttons celebrate, then hand over to the end panel.
  l.ok->onClick.addPersistent(self, &game::DoneCreateUi::Func_Click_Oke);
  // Added after the DoneCreateUi listener, for both OK and Skip: the end panel is the second step,
  // so keep the pairs in this order.
  l.ok->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Show_End_Panel);
  l.skip->onClick.addPersistent(self, &game::DoneCreateUi::Func_Click_Skip);
  l.skip->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Show_End_Panel);
}

void buildCreateSlimeCanvas(eng::World& world, eng::GameObject& root) {
  root.name = std::string(game::UIMng::Key_CreateSlimeMenu);
  // Everything below reads pointers from this layout, so it has to be built first.
  CreatorLayout l = buildCreatorLayout(world, root);
  root.addComponent<eng::Animator>(home::screenController());
  auto& c = root.addComponent<CreateSlimeCanvas>();
  const Handle<CreateSlimeCanvas> canvas(c);

  c.m_nowNumber = 0;
  c.m_ProCess_Image = handle(l.push);
  c.m_Process_Color_Decoration = handle(l.blend);
  c.m_Trans_Content_Slime_Type = eng::Ref(l.typeContent);
  c.m_Trans_Content_Colors = eng::Ref(l.colorContent);
  c.m_Trans_Content_Decorations = eng::Ref(l.decorationContent);
  c.m_Trans_Content_Colors_Vertical = eng::Ref(l.colorListContent);
  c.m_Trans_Content_Decoration_Vertical = eng::Ref(l.decorationListContent);
  c.m_Trans_Notice = eng::Ref(l.notice);
  c.m_Done_Trans = eng::Ref(l.naming);
  c.m_Bottom = eng::Ref(l.bottom);
  // Unlike handle(), this dereferences the button, so the layout must have filled x2. The same
  // goes for each button whose onClick is wired below.
  c.m_Button_X2 = eng::Ref(l.x2->gameObject());
  c.m_Image_Hand = handle(l.hand);
  c.m_Item_Tick_Process = eng::Ref(l.ticks);
  c.m_EndObject = eng::Ref(l.end);
  c.m_CoinObject = eng::Ref(l.coin);
  c.m_Text_Top_Infor = handle(l.topInfor);
  // NoticeCreate receives these same two labels in wireNotice, so the canvas and the notice refer
  // to the same text objects.
  c.m_Text_Notice_1 = handle(l.notice1);
  c.m_Text_Notice_2 = handle(l.notice2);

  wireNotice(l, world.resources());
  // The picker needs the canvas handle and the canvas needs the picker, so the canvas is created
  // first and receives the picker here.
  c.m_colorDecoration = Handle<game::ColorDecorationUi>(wirePalette(l, canvas));
  wireNaming(l, canvas);

  l.close->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Click_Button_Cancle);
  l.moreColors->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Click_Show_Color_Vertical);
  l.moreDecorations->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Click_Show_Decorations_Vertical);
  // Both full lists share one close method; the bound list root tells it which list to close.
  l.closeColorList->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Click_Close_Vertical,
                                          eng::Ref(l.colorList));
  l.closeDecorationList->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Click_Close_Vertical,
                                               eng::Ref(l.decorationList));
  l.play->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Play);
  l.x2->onClick.addPersistent(canvas, &CreateSlimeCanvas::Func_Show_X2Reward);
}

}  // namespace

// The hasTemplate check leaves an existing template in place, so calling this again on the same
// resources does not register the screen twice.
void registerCreatorScreen(eng::World& world) {
  registerCreatorItems(world);
  eng::Resources& res = world.resources();
  const std::string name(game::UIMng::Key_CreateSlimeMenu);
  if (!res.hasTemplate(name)) res.registerTemplate(name, buildCreateSlimeCanvas);
}

}  // namespace content::creator
