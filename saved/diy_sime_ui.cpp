/*
 * Keeps the list of created slimes and shows it as a grid of cards, two to a row, behind a first
 * cell that opens the creator. Func_Init restores the records from three stored texts, the
 * creation count and the picture files, then builds the grid. A new slime is appended to the list,
 * gets a card and has the stored texts rewritten from the whole list. A tap on a card passes its
 * list index to Func_Click_Card, and Func_Play_Slime turns that record into a material and
 * decoration for the play slime.
 */
#include "saved/diy_sime_ui.h"

#include <filesystem>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "core/ui_mng_base.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "play/mesh_deformer_input.h"
#include "play/slime_sellect.h"
#include "saved/diy_picture.h"
#include "saved/diy_stored_form.h"
#include "services/analytic_mng.h"

namespace game {

namespace {

// The first text under `root` (itself included) whose objects below `root` are all shown; the
// panel itself may be hidden while the grid is built.
eng::Text* firstShownText(eng::GameObject& root) {
  // The search goes depth first, and a hidden child is skipped together with everything below it.
  if (auto* t = root.getComponent<eng::Text>()) return t;
  for (size_t i = 0; i < root.childCount(); ++i)
    if (eng::GameObject* c = root.child(i); c && c->activeSelf())
      if (eng::Text* t = firstShownText(*c)) return t;
  return nullptr;
}

eng::Button& buttonOf(eng::GameObject& face) {
  // A face without a Button gets one here, so callers can bind a click in either case.
  if (auto* b = face.getComponent<eng::Button>()) return *b;
  return face.addComponent<eng::Button>();
}

}  // namespace

void DiySimeUI::Func_Init() {
  // The records come first: the grid needs their number, and later saves rewrite the stored texts
  // from this list even when the grid cannot be built.
  loadRecords();

  eng::GameObject* content = m_Content_Diy_Slime.get();
  if (!content || content->childCount() < 2 || content->child(1)->childCount() < 1) {
    eng::log::warning("DiySimeUI: the grid's row and cell templates are missing; the list is not shown");
    return;
  }
  m_Content_Slime = eng::Ref(content->child(1));
  m_Slime = eng::Ref(content->child(1)->child(0));

  // The loop runs one past the record count because cell 0 is the create button and cell k shows
  // record k - 1. Three records make cells 0 to 3, in two rows.
  for (size_t k = 0; k <= m_list_Slime_Save.size(); ++k) {
    if (k % 2 == 0) addRow();
    eng::GameObject* row = m_NowContent_Trans.get();
    if (!row) return;
    eng::GameObject& cell = world().instantiate(*m_Slime.get(), row);
    cell.name = "Item_Diy_" + std::to_string(k);
    if (k == 0) {
      cell.setActive(true);
      if (eng::GameObject* create = cell.child(0)) {
        create->setActive(true);
        buttonOf(*create).onClick.addPersistent(eng::Handle<DiySimeUI>(this), &DiySimeUI::Func_Create_Slime);
      }
    } else {
      fillCard(cell, int(k - 1));
    }
  }
}

void DiySimeUI::loadRecords() {
  m_list_Slime_Save.clear();
  GameMngBase* g = GameMngBase::Instance(world());
  GameDataMng* data = g ? g->m_gameDataMng.get() : nullptr;
  int created = data ? data->m_number_Createed : storeGetInt(world(), GameDataMng::Key_Slime_Created, 0);
  const std::string names = storeGetText(world(), Key_DIY_Slime_Save);
  const std::string colors = storeGetText(world(), Key_DIY_Slime_Color_Save);
  const std::string toppings = storeGetText(world(), Key_DIY_Slime_Topping_And_Color);

  // A count past every stored element is kept only as far as pictures stand for it: a damaged
  // count (a billion) must not list a billion blank slimes.
  const size_t stored = diyStoredSlimeCount(names, colors, toppings);
  if (created > 0 && size_t(created) > stored) {
    int kept = int(stored);
    // Counting stops at the first missing picture. With a count of 5, three stored slimes and
    // 3.jpg present but not 4.jpg, the count becomes 4, in memory and in the store.
    while (kept < created && std::filesystem::exists(Func_Picture_Path(world(), std::to_string(kept))))
      ++kept;
    if (kept < created) {
      eng::log::warning("DIY slimes: the creation count " + std::to_string(created) + " is past the " +
                        std::to_string(stored) + " stored slimes and their pictures; using " +
                        std::to_string(kept));
      created = kept;
      if (data) data->m_number_Createed = kept;
      storeSetInt(world(), GameDataMng::Key_Slime_Created, kept);
    }
  }

  DiyLoadResult loaded = parseDiyStoredForm(names, colors, toppings, created);
  for (const std::string& problem : loaded.problems) eng::log::warning("DIY slimes: " + problem);

  for (size_t i = 0; i < loaded.records.size(); ++i) {
    DiyStoredRecord& r = loaded.records[i];
    // A record's position is also its picture number, so record 0 takes 0.jpg. A picture that
    // cannot be loaded leaves the texture null, and the slime stays in the list.
    SlimeDiy slime(r.name, Func_Load_Picture(world(), int(i)), r.color);
    if (!r.decoration.empty() && data) slime.m_sprite = data->Func_Get_Decoration_with_Name(r.decoration);
    slime.m_color_Decoration_List = r.decorationColors;
    m_list_Slime_Save.push_back(std::move(slime));
  }

  // Slimes stored past a lost count: the count follows them, so the next picture gets a new
  // number instead of overwriting one of theirs.
  if (int(m_list_Slime_Save.size()) > created) {
    const int n = int(m_list_Slime_Save.size());
    if (data) data->m_number_Createed = n;
    storeSetInt(world(), GameDataMng::Key_Slime_Created, n);
  }
}

// Makes the new row the target for the cells that follow, both while the grid is built and when a
// slime is added later.
void DiySimeUI::addRow() {
  eng::GameObject* content = m_Content_Diy_Slime.get();
  eng::GameObject* rowTemplate = m_Content_Slime.get();
  if (!content || !rowTemplate) return;
  eng::GameObject& row = world().instantiate(*rowTemplate, content);
  // The copy brings a copy of the cell template along; only the cells added below belong here.
  if (eng::GameObject* cellCopy = row.child(0)) world().destroyImmediate(*cellCopy);
  // The child count already includes the new row, so the first one is 3 - 3, Row_0.
  row.name = "Row_" + std::to_string(content->childCount() - 3);  // after the gap and the template
  row.setActive(true);
  m_NowContent_Trans = eng::Ref(row);
}

void DiySimeUI::fillCard(eng::GameObject& cell, int index) {
  const SlimeDiy& slime = m_list_Slime_Save[size_t(index)];
  cell.setActive(true);
  // In a cell, child 0 is the create button and child 1 the card. The card's child 1 is the
  // picture area, with the picture as its child 0 and the decoration overlay as its child 1.
  eng::GameObject* card = cell.child(1);
  if (!card) return;
  card->setActive(true);
  if (eng::Text* name = firstShownText(*card)) name->text = slime.m_nameSlimeSave;
  if (eng::GameObject* pictureArea = card->child(1)) {
    if (eng::GameObject* pic = pictureArea->child(0))
      if (auto* raw = pic->getComponent<eng::RawImage>()) {
        raw->texture = slime.m_texture2D;
        raw->color = slime.m_color;
      }
    eng::GameObject* overlay = pictureArea->child(1);
    if (overlay && slime.m_sprite) {
      overlay->setActive(true);
      for (size_t c = 0; c < overlay->childCount(); ++c) {
        auto* image = overlay->child(c)->getComponent<eng::Image>();
        if (!image) continue;
        image->sprite = slime.m_sprite;
        if (const auto& list = slime.m_color_Decoration_List) {
          // Each decoration image draws one of the three colours for itself. The draw is not
          // stored, so the colours can be spread differently when the card is built again.
          const int pick = world().random().range(0, 3);
          image->color = pick == 0 ? list->m_color_1 : pick == 1 ? list->m_color_2 : list->m_color_3;
        }
      }
    }
  }
  // The card keeps an index and not a pointer to the record, since appending to the list may move
  // its elements.
  buttonOf(*card).onClick.addPersistent(eng::Handle<DiySimeUI>(this), &DiySimeUI::Func_Click_Card, index);
}

// Rewrites the whole decoration text: one entry per listed slime, then one for the new slime. It
// must therefore run before Func_Add_New_Slime appends that slime, or the slime would be written
// twice.
void DiySimeUI::Func_Save_Data(const std::string& nameSave,
                               const Color_Decoration_List* color_Decoration_List) {
  std::string text;
  for (const SlimeDiy& slime : m_list_Slime_Save)
    text += diyDecorationEntry(slime.m_sprite ? std::string_view(slime.m_sprite->name) : std::string_view{},
                               slime.m_color_Decoration_List ? &*slime.m_color_Decoration_List : nullptr);
  text += diyNewDecorationEntry(nameSave, color_Decoration_List);
  storeSetText(world(), Key_DIY_Slime_Topping_And_Color, text);
}

void DiySimeUI::Func_Add_New_Slime(const std::string& strSave, std::shared_ptr<eng::Texture> texture2D,
                                   eng::Color color, std::shared_ptr<eng::Sprite> sprite,
                                   const Color_Decoration_List* color_Decoration_List) {
  // Taken before the append, this is the new record's index, and its cell number is one higher
  // because of the create cell. With one record before, cells 0 and 1 fill the row, so Item_Diy_2
  // opens the next.
  const size_t before = m_list_Slime_Save.size();
  m_list_Slime_Save.emplace_back(
      strSave, std::move(texture2D), color, std::move(sprite),
      color_Decoration_List ? std::optional(*color_Decoration_List) : std::nullopt);

  // Screen side: an odd number of records before puts the new card at the start of a row.
  if (before % 2 == 1) addRow();
  // Without a row or cell template no card is made, but the record is still stored below.
  if (eng::GameObject* row = m_NowContent_Trans.get(); row && m_Slime.get()) {
    eng::GameObject& cell = world().instantiate(*m_Slime.get(), row);
    cell.name = "Item_Diy_" + std::to_string(before + 1);
    fillCard(cell, int(before));
  }

  std::vector<std::string> names;
  std::vector<eng::Color> colors;
  // Names and colours are gathered in one pass over the list, so both belonging to a slime have
  // the same index.
  for (const SlimeDiy& slime : m_list_Slime_Save) {
    names.push_back(slime.m_nameSlimeSave);
    colors.push_back(slime.m_color);
  }
  storeSetText(world(), Key_DIY_Slime_Color_Save, diyColorsText(colors));
  storeSetText(world(), Key_DIY_Slime_Save, diyNamesText(names));
}

void DiySimeUI::Func_Create_Slime() {
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  // The flag is raised before the creator opens, so code run by the opening already finds it set.
  g->m_Is_Create = true;
  if (UIMngBase* ui = g->m_uiMng.get())
    ui->Func_Show_CreateSlimeMenu();
  else
    eng::log::warning("DiySimeUI: no screen manager to open the creator");
}

void DiySimeUI::Func_Click_Card(int index) {
  if (index < 0 || size_t(index) >= m_list_Slime_Save.size()) return;
  Func_Play_Slime(m_list_Slime_Save[size_t(index)]);
}

void DiySimeUI::Func_Play_Slime(const SlimeDiy& slimeDiy) {
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  if (MeshDeformerInput* input = g->_deformerInput.get()) input->setEnabled(true);

  // The shared default material is copied because the picture, colour and scale are written into
  // it below; without a default, a new material takes its place.
  std::shared_ptr<eng::Material> material =
      g->m_ma_DefaultSource ? g->m_ma_DefaultSource->copy() : std::make_shared<eng::Material>();
  material->mainTexture = slimeDiy.m_texture2D;
  material->color = slimeDiy.m_color;

  SlimeSellect* slime = g->m_slimeSellect.get();
  if (slime) {
    // The topping is switched off for a slime without a decoration, so that one left by the slime
    // played before does not stay on it.
    if (slimeDiy.m_sprite) {
      slime->Func_Enable_Or_Disable_Topping(true);
      slime->Func_Change_Decoration(
          slimeDiy.m_sprite, slimeDiy.m_color_Decoration_List ? &*slimeDiy.m_color_Decoration_List : nullptr);
    } else {
      slime->Func_Enable_Or_Disable_Topping(false);
    }
  }
  // The scale of 3 relies on the repeat flag that Func_Load_Picture sets on the texture, and it is
  // set before the slime receives the material.
  material->textureScale = {3, 3};
  if (slime) slime->Func_Change_Materials(material, eng::Ref());
  if (UIMngBase* ui = g->m_uiMng.get()) ui->Func_Show_PlayMenu(true);
  AnalyticMng::Func_Send_Custom_Event(world(), "Play DIY", "", "DIY");
}

void DiySimeUI::Func_Enable_Disable_NativeAds(bool isEnable) {
  // While m_isShow is false, requests to show and to hide the panel are both ignored.
  if (!m_isShow) return;
  if (eng::GameObject* panel = m_Obj_AdsNativePanel.get()) panel->setActive(isEnable);
}

// Lets other screens, such as the spin wheel on closing, switch the ad panel without knowing this
// one. Without a game manager or a slime list it does nothing.
void enableDisableNativeAds(eng::World& world, bool isEnable) {
  GameMngBase* g = GameMngBase::Instance(world);
  if (DiySimeUI* diy = g ? g->m_diySlime.get() : nullptr) diy->Func_Enable_Disable_NativeAds(isEnable);
}

}  // namespace game
