// The creator's three choice rows (slime types, colours, decorations) and the two full-screen
// lists: building them, keeping them in step with what the player has unlocked, buying locked
// items, and starting the blend steps.
//
// Item layout (fixed by the item templates):
//   "Item_Slime"       own Image: the type's sprite; first Text: its name
//   "Item_Color"       child 0 the swatch Image (its child 1 the price tag, a Text under it);
//                      child 1 the name label; child 2 the no-colour mark
//   "Item_Decoration"  child 0 the preview Images (all Images under it); child 2 the
//                      no-decoration mark; child 3 the price tag (a Text under it)
// Catalog entry 0 of the colours and of the decorations is the "none" item and is never sold.
#include <algorithm>
#include <functional>
#include <string>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/ui_mng_base.h"
#include "creator/color_decoration_ui.h"
#include "creator/create_slime.h"
#include "creator/create_slime_canvas.h"
#include "creator/creator_paint.h"
#include "creator/creator_util.h"
#include "creator/notice_create.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "play/mesh_deformer.h"
#include "play/ui_color_decoration.h"

namespace game {

using creator::childOf;
using creator::setParentShown;
using creator::setShown;

namespace {

// The slot is a cache: a template is loaded on first use and reused afterwards. A failed load
// leaves the slot empty, so this call returns null and the next one tries again.
eng::GameObject* itemTemplate(eng::World& world, eng::Ref& slot, std::string_view name) {
  if (!slot) {
    if (eng::GameObject* t = world.resources().loadTemplate(name)) slot = eng::Ref(t);
  }
  return slot.get();
}

// The item's tap runs `action` only: every earlier handler goes.
void onTap(eng::GameObject& item, std::function<void()> action) {
  eng::Button* button = item.getComponent<eng::Button>();
  if (!button) {
    eng::log::warning("CreateSlimeCanvas: a choice item has no Button; it cannot be tapped");
    return;
  }
  // Both kinds of handler must go, because refreshRows calls this on items that already have a
  // buying handler; if it stayed, one tap would run both actions.
  button->onClick.clearPersistent();
  button->onClick.removeAllListeners();
  button->onClick.addListener(std::move(action));
}

// Switches only the Image component, not the object. The "none" items need this: their background
// disappears while the mark in child 2 stays visible.
void setImageShown(eng::GameObject* o, bool shown) {
  if (eng::Image* image = o ? o->getComponent<eng::Image>() : nullptr) image->setEnabled(shown);
}

eng::GameObject* colorPriceTag(eng::GameObject& item) {
  return childOf(childOf(&item, 0), 1);
}
eng::Text* colorNameLabel(eng::GameObject& item) {
  eng::GameObject* label = childOf(&item, 1);
  return label ? label->getComponent<eng::Text>() : nullptr;
}

// "position:index" of a purchase list.
bool parseChange(const std::string& entry, int* position, int* index) {
  // "3:7" gives position 3 and index 7. An entry without a colon or without numbers returns false,
  // and the outputs may then be half written, so callers must ignore them. Ranges are not checked
  // here, and negative numbers pass.
  const size_t colon = entry.find(':');
  if (colon == std::string::npos) return false;
  try {
    *position = std::stoi(entry.substr(0, colon));
    *index = std::stoi(entry.substr(colon + 1));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Func_Click_Button_Slime_Type puts the deformer on the model, so before a type is chosen this may
// be null. Callers then skip the model's part of their step.
MeshDeformer* modelDeformer(eng::World& world) {
  CreateSlime* stage = creator::stage(world);
  eng::GameObject* model = stage ? stage->m_Obj_Slime.get() : nullptr;
  return model ? model->getComponent<MeshDeformer>() : nullptr;
}

}  // namespace

bool CreateSlimeCanvas::colorUnlocked(int index) const {
  GameDataMng* data = creator::data(world());
  if (!data || index < 0 || size_t(index) >= data->m_list_colorDatas_Default.size()) return false;
  const ColorData& c = data->m_list_colorDatas_Default[size_t(index)];
  // The flag reads opposite to its name: m_isUnlock true means the colour has to be unlocked
  // first. A colour with the flag false is free for everyone; one with it true is usable only when
  // its name is in the player's list.
  return !c.m_isUnlock || creator::inList(data->m_lise_Color_Unlock, c.m_nameColor);
}

bool CreateSlimeCanvas::decorationUnlocked(int index) const {
  GameDataMng* data = creator::data(world());
  // Without data or with an index outside the catalog the decoration counts as locked.
  if (!data || index < 0 || size_t(index) >= data->m_list_decorationDatas_Default.size()) return false;
  const DecorationsData& d = data->m_list_decorationDatas_Default[size_t(index)];
  return !d.m_isLock || creator::inList(data->m_lise_Decoration_Unlock, d.m_name);
}

// ---- building ----

void CreateSlimeCanvas::buildRows() {
  GameDataMng* data = creator::data(world());
  if (!data) {
    eng::log::warning("CreateSlimeCanvas: no player data store; the choice rows stay empty");
    return;
  }
  // The tap handlers live on the items, so they capture a handle and check it when tapped; a
  // captured this could dangle.
  const eng::Handle<CreateSlimeCanvas> self(this);

  if (eng::GameObject* row = m_Trans_Content_Slime_Type.get()) {
    eng::Ref slot;
    eng::GameObject* original = itemTemplate(world(), slot, Key_Item_Slime);
    // The template is part of the loop condition, so a failed load simply leaves the row empty.
    for (size_t i = 0; original && i < data->m_list_slimeDatas_Default.size(); ++i) {
      const SlimeData& type = data->m_list_slimeDatas_Default[i];
      eng::GameObject& item = world().instantiate(*original, row);
      if (auto* image = item.getComponent<eng::Image>()) image->sprite = type.m_sprite;
      creator::setText(&item, type.m_name);
      // Name and texture are captured by value, so the handler does not depend on the catalog
      // vector staying where it is.
      onTap(item, [self, name = type.m_name, texture = type.m_texture2D] {
        if (CreateSlimeCanvas* me = self.get()) me->Func_Click_Button_Slime_Type(name, texture);
      });
    }
  }
  if (eng::GameObject* row = m_Trans_Content_Colors.get()) buildColorItems(*row, false);
  if (eng::GameObject* row = m_Trans_Content_Decorations.get()) buildDecorationItems(*row, false);
}

// Makes one item per catalog colour, in catalog order, so in a container that starts empty the
// child position equals the catalog index. The refresh of the full list relies on this. The same
// code builds the row and the full list, but only row items are noted in m_List_Color_Added,
// because that list tells refreshRows what the row already shows as unlocked.
void CreateSlimeCanvas::buildColorItems(eng::GameObject& content, bool fullList) {
  GameDataMng* data = creator::data(world());
  eng::GameObject* original = itemTemplate(world(), rs_Item_Color, Key_Item_Color);
  if (!data || !original) return;
  const eng::Handle<CreateSlimeCanvas> self(this);
  for (size_t i = 0; i < data->m_list_colorDatas_Default.size(); ++i) {
    const ColorData& color = data->m_list_colorDatas_Default[i];
    eng::GameObject& item = world().instantiate(*original, &content);
    eng::GameObject* swatch = childOf(&item, 0);
    eng::Text* label = colorNameLabel(item);
    const int index = int(i);
    if (i == 0) {
      setShown(swatch, false);
      setShown(childOf(&item, 2), true);
      setImageShown(&item, false);
      // The first text shown in the item is its name label (the swatch with its price tag is
      // hidden). The row itself may be hidden while it is built, so this asks the item's own
      // parts, not whether they are on the screen.
      if (label) label->text = color.m_nameColor;
      if (!fullList) m_List_Color_Added.push_back(color.m_nameColor);
      // The flag goes into the handler so that skipColor knows whether the full list has to be
      // closed as well.
      onTap(item, [self, fullList] {
        if (CreateSlimeCanvas* me = self.get()) me->skipColor(fullList);
      });
      continue;
    }
    if (auto* image = swatch ? swatch->getComponent<eng::Image>() : nullptr) image->color = color.m_color;
    if (label) label->text = color.m_nameColor;
    if (!colorUnlocked(index)) {
      // A locked colour shows its price in place of its name. The label's text is already set, so
      // unlocking only has to switch the label on, and Func_Find_Color can match it while it is
      // hidden.
      if (label) label->gameObject().setActive(false);
      // Prices stand in a separate table at the same index as the colour. A colour beyond the end
      // of that table costs 0, and buyOrUseColor works out the price in the same way.
      int price = 0;
      if (data->m_colorType && i < data->m_colorType->itemColors.size())
        price = data->m_colorType->itemColors[i].m_Money_Unlock;
      creator::setText(colorPriceTag(item), std::to_string(price));
      // The handler may run long after this loop, so it keeps a Ref that can be tested and not a
      // plain reference to the item.
      const eng::Ref itemRef(item);
      onTap(item, [self, index, itemRef, fullList] {
        CreateSlimeCanvas* me = self.get();
        if (me && itemRef) me->buyOrUseColor(index, *itemRef, fullList);
      });
    } else {
      setShown(colorPriceTag(item), false);
      if (!fullList) m_List_Color_Added.push_back(color.m_nameColor);
      onTap(item, [self, index] {
        if (CreateSlimeCanvas* me = self.get()) me->useColor(index);
      });
    }
  }
}

void CreateSlimeCanvas::previewDecoration(eng::GameObject& item, const DecorationsData& record, bool tint) {
  eng::GameObject* previews = childOf(&item, 0);
  if (!previews) return;
  eng::Random& rnd = world().random();
  const std::vector<eng::Image*> images = previews->getComponentsInChildren<eng::Image>(true);
  for (eng::Image* image : images) {
    image->sprite = record.m_sprite;
    // Each copy of the picture gets its own tilt between 0 and 180 degrees, so the copies in one
    // item do not all look alike.
    image->transform().setLocalEulerAngles({0, 0, rnd.range(0.0f, 180.0f)});
  }
  // Locked items are built with tint false and keep the template's colours, as do decorations that
  // are not white.
  if (!tint || m_ListColorWhite.empty()) return;
  // One palette for the whole item, walked from its third colour.
  const ColorWhiteDecoration& palette = m_ListColorWhite[size_t(rnd.range(0, int(m_ListColorWhite.size())))];
  // The counter cycles through 0, 1, 2, so four images get color_3, color_1, color_2 and then
  // color_3 again.
  int c = 0;
  for (eng::Image* image : images) {
    image->color = c == 0 ? palette.color_3 : c == 1 ? palette.color_1 : palette.color_2;
    c = (c + 1) % 3;
  }
}

// Follows the same order rule as the colour items: child i belongs to catalog entry i.
// Func_Find_Decoration and the full list's refresh look items up by that index, so inserting or
// reordering children would pair them with the wrong records.
void CreateSlimeCanvas::buildDecorationItems(eng::GameObject& content, bool fullList) {
  GameDataMng* data = creator::data(world());
  eng::GameObject* original = itemTemplate(world(), rs_Item_Decoration, Key_Item_Decoration);
  if (!data || !original) return;
  const eng::Handle<CreateSlimeCanvas> self(this);
  for (size_t i = 0; i < data->m_list_decorationDatas_Default.size(); ++i) {
    const DecorationsData& record = data->m_list_decorationDatas_Default[i];
    eng::GameObject& item = world().instantiate(*original, &content);
    const int index = int(i);
    if (i == 0) {
      setImageShown(&item, false);
      // Price tag, preview and child 1 are hidden, which leaves the no-decoration mark as the
      // item's visible part.
      for (size_t k : {3, 0, 1}) setShown(childOf(&item, k), false);
      setShown(childOf(&item, 2), true);
      if (!fullList) m_List_Decoration_Added.push_back(record.m_name);
      onTap(item, [self, fullList] {
        if (CreateSlimeCanvas* me = self.get()) me->noDecoration(fullList);
      });
      continue;
    }
    if (!decorationUnlocked(index)) {
      // Unlike a colour's price, a decoration's price is on the record itself.
      creator::setText(childOf(&item, 3), std::to_string(record.m_money_unlock));
      previewDecoration(item, record, false);
      const eng::Ref itemRef(item);
      onTap(item, [self, index, itemRef, fullList] {
        CreateSlimeCanvas* me = self.get();
        if (me && itemRef) me->buyOrUseDecoration(index, *itemRef, fullList);
      });
    } else {
      setShown(childOf(&item, 3), false);
      // Only white decorations take a palette here; the others keep the colours of their own
      // sprite.
      previewDecoration(item, record, record.m_isWhite);
      if (!fullList) m_List_Decoration_Added.push_back(record.m_name);
      onTap(item, [self, index] {
        if (CreateSlimeCanvas* me = self.get()) me->useDecoration(index);
      });
    }
  }
}

// ---- keeping the rows in step ----

void CreateSlimeCanvas::refreshRows() {
  // Works in two passes for each kind. The first replays purchases noted as "position:index" and
  // swaps the item's buying handler for the using one. The second goes through the player's unlock
  // list for names not yet marked as added, such as a colour bought in the full list. The first
  // has to come first, because it marks its names as added and the second skips those.
  GameDataMng* data = creator::data(world());
  if (!data) return;
  const eng::Handle<CreateSlimeCanvas> self(this);

  eng::GameObject* colors = m_Trans_Content_Colors.get();
  // buyOrUseColor already hid the price and showed the name of these items, so only the handler is
  // left to change. "4:4" rebinds child 4 to catalog colour 4.
  for (const std::string& change : m_List_Number_Color_Change) {
    int position = 0, index = 0;
    if (!parseChange(change, &position, &index) || index < 0 ||
        size_t(index) >= data->m_list_colorDatas_Default.size())
      continue;
    // The sign is tested before the cast, since -1 would turn into a huge child index.
    eng::GameObject* item = position >= 0 ? childOf(colors, size_t(position)) : nullptr;
    if (!item) continue;
    m_List_Color_Added.push_back(data->m_list_colorDatas_Default[size_t(index)].m_nameColor);
    onTap(*item, [self, index] {
      if (CreateSlimeCanvas* me = self.get()) me->useColor(index);
    });
  }
  // Without this, the next opening would replay the same purchases and add their names to the list
  // again.
  m_List_Number_Color_Change.clear();

  for (const std::string& name : data->m_lise_Color_Unlock) {
    if (contains(m_List_Color_Added, name)) continue;
    eng::GameObject* item = Func_Find_Color(name);
    // A name with no item in the row is not marked as added, so it is looked for again at the next
    // opening.
    if (!item) continue;
    // The buying handler stays on this item. That works because buyOrUseColor finds the name in
    // the unlock list and goes straight to useColor.
    setShown(colorPriceTag(*item), false);
    m_List_Color_Added.push_back(name);
    if (eng::Text* label = colorNameLabel(*item)) label->gameObject().setActive(true);
  }

  eng::GameObject* decorations = m_Trans_Content_Decorations.get();
  for (const std::string& change : m_List_Number_Decoration_Change) {
    int position = 0, index = 0;
    if (!parseChange(change, &position, &index) || index < 0 ||
        size_t(index) >= data->m_list_decorationDatas_Default.size())
      continue;
    eng::GameObject* item = position >= 0 ? childOf(decorations, size_t(position)) : nullptr;
    if (!item) continue;
    m_List_Decoration_Added.push_back(data->m_list_decorationDatas_Default[size_t(index)].m_name);
    onTap(*item, [self, index] {
      if (CreateSlimeCanvas* me = self.get()) me->useDecoration(index);
    });
  }
  m_List_Number_Decoration_Change.clear();

  // Same second pass as for colours. The old handler can stay, because buyOrUseDecoration checks
  // the unlock list before it asks for coins.
  for (const std::string& name : data->m_lise_Decoration_Unlock) {
    if (contains(m_List_Decoration_Added, name)) continue;
    eng::GameObject* item = Func_Find_Decoration(name);
    if (!item) continue;
    m_List_Decoration_Added.push_back(name);
    setShown(childOf(item, 3), false);
  }
}

// Compares label texts and does not depend on item order. Hidden labels match too, which is needed
// for an item still drawn as locked. If two items share a name, the first one is returned.
eng::GameObject* CreateSlimeCanvas::Func_Find_Color(std::string_view nameCheck) const {
  eng::GameObject* row = m_Trans_Content_Colors.get();
  for (size_t i = 0; row && i < row->childCount(); ++i)
    if (eng::GameObject* item = row->child(i))
      if (const eng::Text* label = colorNameLabel(*item); label && label->text == nameCheck) return item;
  return nullptr;
}

eng::GameObject* CreateSlimeCanvas::Func_Find_Decoration(std::string_view nameCheck) const {
  eng::GameObject* row = m_Trans_Content_Decorations.get();
  GameDataMng* data = creator::data(world());
  if (!row || !data) return nullptr;
  const auto& records = data->m_list_decorationDatas_Default;
  // The items carry no name label, so the position has to identify them. The loop ends at the
  // shorter of row and catalog, so neither is read past its end.
  for (size_t i = 0; i < row->childCount() && i < records.size(); ++i)
    if (records[i].m_name == nameCheck) return row->child(i);
  return nullptr;
}

// ---- slime type ----

void CreateSlimeCanvas::Func_Click_Button_Slime_Type(const std::string&,
                                                     std::shared_ptr<eng::Texture> texture2D) {
  CreateSlime* stage = createSlime();
  if (eng::GameObject* model = stage ? stage->m_Obj_Slime.get() : nullptr) {
    auto& deformer = model->addComponent<MeshDeformer>();
    deformer.springForce = 500;
    deformer.damping = 10;
    // Emptied before refilling, so toppings collected for an earlier slime are not listed twice.
    deformer.m_list_Toppings.clear();
    eng::Random& rnd = world().random();
    // Every direct child of the model becomes a topping with its own random number and its picture
    // renderer, so the model's children must be in place before a type is chosen.
    for (size_t i = 0; i < model->childCount(); ++i)
      if (eng::GameObject* child = model->child(i))
        deformer.m_list_Toppings.emplace_back(
            rnd.range(0, 5000), eng::Ref(child),
            eng::Handle<eng::SpriteRenderer>(creator::decorationPicture(child)));
    stage->Func_Setup_Material(std::move(texture2D));
  } else {
    eng::log::warning("CreateSlimeCanvas: no creator slime (GameMngBase::m_CreateSlime_Obj) to set up");
  }

  setParentShown(m_Trans_Content_Slime_Type, false);
  setNoticeShown(true);
  setParentShown(m_ProCess_Image.get(), true);
  // showEntry is not used here because the notice is only now appearing: its text belongs in the
  // current line, m_Text_Notice_1, and no change animation is fired. After set-up the count is 1,
  // so entry 1 is shown and 2 is left.
  if (const TextTopBot* e = entry(m_nowNumberSlime)) {
    if (eng::Text* top = m_Text_Top_Infor.get()) top->text = e->m_Text_Top;
    if (eng::Text* line = m_Text_Notice_1.get()) line->text = e->m_Text_Bot;
  }
  m_DoneChooseTypeSlime = true;
  ++m_nowNumberSlime;
}

// ---- colours ----

void CreateSlimeCanvas::Func_Click_Button_Color(eng::Color color) {
  // Starts the colour blend; Func_Done_Step_Blend_Color ends it. The tap can come from the row or
  // from the full list, so both are hidden whichever was used. The balance is hidden too, as
  // nothing can be bought during the blend.
  setCoinShown(false);
  setParentShown(m_Process_Color_Decoration.get(), true);
  if (eng::Slider* bar = m_Process_Color_Decoration.get()) bar->setValue(0);
  if (CreateSlime* stage = createSlime()) {
    // The colour is stored before the flag is raised, so code that sees m_isChangeColor set also
    // finds the chosen colour.
    stage->m_Color_Select = color;
    stage->m_isChangeColor = true;
  }
  setParentShown(m_Trans_Content_Colors, false);
  setParentShown(m_Trans_Content_Colors_Vertical, false);
  showEntry(m_Text_Notice_2);
}

void CreateSlimeCanvas::useColor(int index) {
  GameDataMng* data = creator::data(world());
  if (!data || index < 0 || size_t(index) >= data->m_list_colorDatas_Default.size()) return;
  Func_Click_Button_Color(data->m_list_colorDatas_Default[size_t(index)].m_color);
}

void CreateSlimeCanvas::skipColor(bool fromFullList) {
  CreateSlime* stage = createSlime();
  if (stage) stage->set_m_Time(0);
  // Choosing a colour consumes two entries, one at the tap and one at the end of the blend, so
  // skipping must pass over the first. From a count of 6, a chosen colour shows 6 and then 7,
  // while a skip shows only 7; both leave 8.
  ++m_nowNumberSlime;
  showEntry(m_Text_Notice_2);
  fireNotice();
  setParentShown(m_Trans_Content_Colors, false);
  if (fromFullList) setParentShown(m_Trans_Content_Colors_Vertical, false);
  // Keeps the stage out of the colour blend, since the flow goes directly on to the decorations.
  if (stage) stage->m_isChangeColor = false;
  setNoticeShown(false);
  setParentShown(m_Trans_Content_Decorations, true);
  setHandShown(false);
}

void CreateSlimeCanvas::buyOrUseColor(int index, eng::GameObject& item, bool fullList) {
  GameDataMng* data = creator::data(world());
  if (!data || index <= 0 || size_t(index) >= data->m_list_colorDatas_Default.size()) return;
  const ColorData& color = data->m_list_colorDatas_Default[size_t(index)];
  // Asks the player's list at the time of the tap, not the state at building time. The handler
  // stays on the item after a purchase, so a second tap must reach useColor without paying again.
  if (!creator::inList(data->m_lise_Color_Unlock, color.m_nameColor)) {
    int price = 0;
    if (data->m_colorType && size_t(index) < data->m_colorType->itemColors.size())
      price = data->m_colorType->itemColors[size_t(index)].m_Money_Unlock;
    // A balance equal to the price is enough. If it falls short, the coin screen is requested and
    // nothing is unlocked or noted.
    if (data->m_Number_Coin < price) {
      if (UIMngBase* ui = m_uiMng.get()) ui->Func_Click_Coin(&transform());
      return;
    }
    data->Func_Unlock_Color(color.m_nameColor);
    // The event carries the balance left over, not the price: with 300 coins and a price of 120,
    // the listeners get 180, and Event_Coin_Change puts that on the display.
    if (GameMngBase* g = GameMngBase::Instance(world()); g && g->m_gameEvent)
      g->m_gameEvent->Event_CoinChange.invoke(data->m_Number_Coin - price);
    if (eng::Text* label = colorNameLabel(item)) label->gameObject().setActive(true);
    setShown(colorPriceTag(item), false);
    // Only row purchases are noted by position. One made in the full list goes straight on to
    // useColor, and refreshRows later finds the row's item by its name.
    if (!fullList) {
      m_List_Number_Color_Change.push_back(std::to_string(item.siblingIndex()) + ":" + std::to_string(index));
      return;  // bought, not used: the player taps it again
    }
  }
  useColor(index);
}

// ---- decorations ----

void CreateSlimeCanvas::useDecoration(int index) {
  // Splits into two paths. A coloured decoration starts its blend at once; a white one opens the
  // palette panel, and its blend starts only when OK is tapped.
  GameDataMng* data = creator::data(world());
  if (!data || index < 0 || size_t(index) >= data->m_list_decorationDatas_Default.size()) return;
  const DecorationsData& record = data->m_list_decorationDatas_Default[size_t(index)];
  // A record without a sprite leaves the name empty, which stays distinct from the "None" written
  // by noDecoration.
  m_nameDecoration = record.m_sprite ? record.m_sprite->name : std::string();
  if (!record.m_isWhite) {
    Func_Click_Button_Decorations(record.m_sprite);
    return;
  }
  // A white decoration waits for a palette and OK (Func_Click_Ok_Color_Decoration).
  if (ColorDecorationUi* panel = m_colorDecoration.get()) {
    panel->gameObject().setActive(true);
    panel->Func_Init(record.m_sprite);
  }
  if (CreateSlime* stage = createSlime()) creator::setDecalTexture(stage->m_paintDecal, record.m_Texture);
  // The model gets the sprite now and its colours at OK. m_isBlendModel is left alone here, so
  // choosing the picture does not start the blend.
  if (MeshDeformer* deformer = modelDeformer(world()))
    deformer->Func_Set_Sprite_Decoration(record.m_sprite, false);
}

void CreateSlimeCanvas::Func_Click_Button_Decorations(std::shared_ptr<eng::Sprite> m_texture) {
  setCoinShown(false);
  setParentShown(m_Process_Color_Decoration.get(), true);
  // The colour blend uses this same bar, so it has to be emptied before the decoration's progress
  // is shown.
  if (eng::Slider* bar = m_Process_Color_Decoration.get()) bar->setValue(0);
  CreateSlime* stage = createSlime();
  if (stage) creator::setDecalWhite(stage->m_paintDecal);
  showEntry(m_Text_Notice_2);
  // This flag starts the decoration blend on the stage; Func_Done_Step_Blend_Model closes the step
  // on this screen.
  if (stage) stage->m_isBlendModel = true;
  setParentShown(m_Trans_Content_Decorations, false);
  setParentShown(m_Trans_Content_Decoration_Vertical, false);
  setHandShown(false);
  if (MeshDeformer* deformer = modelDeformer(world()))
    deformer->Func_Set_Sprite_Decoration(std::move(m_texture), false);
}

void CreateSlimeCanvas::Func_Click_Ok_Color_Decoration() {
  // Does for a white decoration what Func_Click_Button_Decorations does for a coloured one, but
  // sets no sprite, since useDecoration has already handed it over. It also closes the palette
  // panel.
  setCoinShown(false);
  if (ColorDecorationUi* panel = m_colorDecoration.get()) panel->gameObject().setActive(false);
  setParentShown(m_Trans_Content_Decorations, false);
  setParentShown(m_Trans_Content_Decoration_Vertical, false);
  setParentShown(m_Process_Color_Decoration.get(), true);
  if (eng::Slider* bar = m_Process_Color_Decoration.get()) bar->setValue(0);
  showEntry(m_Text_Notice_2);
  // Uses the three colours the palette panel stored through the setters; each is white until first
  // written. The model is recoloured before the blend flag goes up.
  if (MeshDeformer* deformer = modelDeformer(world())) deformer->Func_Random_Color(color1_, color2_, color3_);
  if (CreateSlime* stage = createSlime()) stage->m_isBlendModel = true;
  setHandShown(false);
  // Set on this path alone and cleared by Func_Setup_Start, so it tells a decoration recoloured
  // with a palette from one in its own colours.
  isColor = true;
}

void CreateSlimeCanvas::noDecoration(bool fromFullList) {
  m_nameDecoration = "None";
  // From the full list, the list goes too, so the naming panel is not opened over it.
  if (fromFullList) setParentShown(m_Trans_Content_Decoration_Vertical, false);
  // There is nothing to blend, so the flow jumps to the end of the step, which opens the naming
  // panel.
  Func_Done_Step_Blend_Model();
}

void CreateSlimeCanvas::buyOrUseDecoration(int index, eng::GameObject& item, bool fullList) {
  GameDataMng* data = creator::data(world());
  if (!data || index <= 0 || size_t(index) >= data->m_list_decorationDatas_Default.size()) return;
  const DecorationsData& record = data->m_list_decorationDatas_Default[size_t(index)];
  // As with colours, the list is read at the tap, so a decoration already bought is used without a
  // second payment.
  if (!creator::inList(data->m_lise_Decoration_Unlock, record.m_name)) {
    const int price = record.m_money_unlock;
    // A price of 200 with exactly 200 coins goes through and leaves 0. With 199 the coin screen is
    // requested and the method ends before anything changes.
    if (data->m_Number_Coin < price) {
      if (UIMngBase* ui = m_uiMng.get()) ui->Func_Click_Coin(&transform());
      return;
    }
    // The full list's items stand at the same positions as the row's.
    m_List_Number_Decoration_Change.push_back(std::to_string(item.siblingIndex()) + ":" +
                                              std::to_string(index));
    setShown(childOf(&item, 3), false);
    data->Func_Unlock_Decoration(record.m_name);
    if (GameMngBase* g = GameMngBase::Instance(world()); g && g->m_gameEvent)
      g->m_gameEvent->Event_CoinChange.invoke(data->m_Number_Coin - price);
    if (!fullList) return;  // bought, not used: the player taps it again
  }
  useDecoration(index);
}

// ---- full lists ----

void CreateSlimeCanvas::Func_Click_Show_Color_Vertical() {
  eng::GameObject* list = m_Trans_Content_Colors_Vertical.get();
  if (!list) return;
  // The full list is built on its first opening and kept. Later openings only update items
  // unlocked in the meantime, so the list is not filled twice.
  if (list->childCount() == 0) {
    buildColorItems(*list, true);
  } else if (GameDataMng* data = creator::data(world())) {
    // Starts at 1 because entry 0 is the "none" item and has no price to remove. Child i is taken
    // to be catalog colour i, as buildColorItems laid them out.
    for (size_t i = 1; i < data->m_list_colorDatas_Default.size() && i < list->childCount(); ++i) {
      const ColorData& color = data->m_list_colorDatas_Default[i];
      if (!creator::inList(data->m_lise_Color_Unlock, color.m_nameColor)) continue;
      eng::GameObject* item = list->child(i);
      eng::GameObject* swatch = childOf(item, 0);
      if (auto* image = swatch ? swatch->getComponent<eng::Image>() : nullptr) image->color = color.m_color;
      if (eng::Text* label = colorNameLabel(*item)) {
        label->text = color.m_nameColor;
        label->gameObject().setActive(true);
      }
      // Only the look changes. The item keeps its buying handler, which uses the colour directly
      // once its name is in the unlock list.
      setShown(colorPriceTag(*item), false);
    }
  }
  setParentShown(m_Trans_Content_Colors_Vertical, true);
}

void CreateSlimeCanvas::Func_Click_Show_Decorations_Vertical() {
  eng::GameObject* list = m_Trans_Content_Decoration_Vertical.get();
  if (!list) return;
  if (list->childCount() == 0) {
    buildDecorationItems(*list, true);
  } else if (GameDataMng* data = creator::data(world())) {
    // Decorations need only the price tag removed, as they have no name label to bring back. Both
    // bounds are checked, so a catalog and a list of different lengths cause no read past the end.
    for (size_t i = 1; i < data->m_list_decorationDatas_Default.size() && i < list->childCount(); ++i)
      if (creator::inList(data->m_lise_Decoration_Unlock, data->m_list_decorationDatas_Default[i].m_name))
        setShown(childOf(list->child(i), 3), false);
  }
  setParentShown(m_Trans_Content_Decoration_Vertical, true);
}

void CreateSlimeCanvas::Func_Click_Close_Vertical(eng::Transform* trans) {
  // Only fires the trigger on the given object and hides nothing itself, so that object needs an
  // Animator that reacts to "Off". A null argument is ignored.
  if (trans) creator::fireTrigger(&trans->gameObject(), "Off");
}

}  // namespace game
