/*
 * Fills a panel with one entry per slime type at start and turns a tap on an entry into an unlock
 * or a play. The catalog index ties the steps together: Func_Init walks the catalog, takeEntrySlot
 * places the copy, Func_SetUp_Item_Slime_Show dresses it and binds a listener carrying the index,
 * and Func_Click_Slime looks the type up again by it. The panel keeps no lock state of its own; it
 * is read from the data store's unlock list when needed.
 */
#include "progression/gallery_ui.h"

#include <algorithm>
#include <string>

#include "core/catalog_source.h"
#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/text_util.h"
#include "core/ui_mng_base.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/mesh_deformer_input.h"
#include "play/play_ui.h"
#include "play/slime_sellect.h"
#include "services/ads_controller.h"
#include "services/analytic_mng.h"

namespace game {

namespace {

void setShown(eng::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

bool listHas(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), trimBlanks(name)) != list.end();
}

void sendGalleryEvent(eng::World& world, const char* type) {
  AnalyticMng::Func_Send_Custom_Event(world, type, "", "Gallery");
}

GameDataMng* dataStore(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  return g ? g->m_gameDataMng.get() : nullptr;
}

eng::GameObject* rootOf(eng::GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}

}  // namespace

void GalleryUi::start() {
  Ui_Panel_Base::start();
  Func_Init();
  // Set last, so Func_Add_New_Slime leaves the entries alone until the list has been built.
  isStart = true;
}

void GalleryUi::Func_Add_New_Item(const std::any&) {}

// Fills only what is still unset, so Func_Init and Func_Add_New_Slime can both call it freely. The
// entry template is reached through the row template, which therefore has to be found first.
void GalleryUi::loadCatalogAndTemplates() {
  if (!m_slimeTypeData) m_slimeTypeData = loadSlimeTypeData(world());
  eng::GameObject* content = m_Content_Gallery.get();
  if (!m_Item_Content && content) m_Item_Content = eng::Ref(content->child(0));
  if (!m_Item_Slime)
    if (eng::GameObject* row = m_Item_Content.get()) m_Item_Slime = eng::Ref(row->child(0));
}

const DataType* GalleryUi::typeAt(int number) const {
  if (!m_slimeTypeData || number < 0 || size_t(number) >= m_slimeTypeData->dataTypes.size()) return nullptr;
  return &m_slimeTypeData->dataTypes[size_t(number)];
}

// m_isUnlock set means the type has to be unlocked, not that it already is: with the flag clear
// the type is free, otherwise its name must be in the stored list. Without a data store such a
// type counts as locked.
bool GalleryUi::isUnlocked(const DataType& type) const {
  GameDataMng* data = dataStore(world());
  return !type.m_isUnlock || (data && listHas(data->m_lise_Slime_Unlock, type.m_Name));
}

eng::GameObject* GalleryUi::takeEntrySlot() {
  eng::GameObject* content = m_Content_Gallery.get();
  eng::GameObject* rowTemplate = m_Item_Content.get();
  eng::GameObject* entryTemplate = m_Item_Slime.get();
  if (!content || !rowTemplate || !entryTemplate) return nullptr;
  // An even count opens a new row and an odd one joins the row kept in trans: entries 4 and 5 both
  // land in Row_3, since 4 / 2 + 1 = 3.
  if (numberNow % 2 == 0) {
    eng::GameObject& row = world().instantiate(*rowTemplate, content);
    row.name = "Row_" + std::to_string(numberNow / 2 + 1);
    row.setActive(true);
    trans = eng::Ref(row);
  }
  eng::GameObject* row = trans.get();
  if (!row) return nullptr;
  eng::GameObject& entry = world().instantiate(*entryTemplate, row);
  if (const DataType* type = typeAt(numberNow)) entry.name = type->m_Name;
  return &entry;
}

void GalleryUi::Func_Init() {
  loadCatalogAndTemplates();
  if (!m_Content_Gallery || !m_Item_Content || !m_Item_Slime) {
    eng::log::warning("GalleryUi: the panel has no list content with row and entry templates");
    return;
  }
  for (size_t n = 0; n < m_slimeTypeData->dataTypes.size(); ++n) {
    const DataType& type = m_slimeTypeData->dataTypes[n];
    eng::GameObject* entry = takeEntrySlot();
    if (isUnlocked(type)) {
      setShown(entry, true);
      Func_SetUp_Item_Slime_Show(type.m_slimeUnlockType, int(n), entry, false);
    } else {
      Func_SetUp_Item_Slime_Show(type.m_slimeUnlockType, int(n), entry, true);
    }
    // Counts even when no entry was made, so numberNow stays in step with n, the index
    // takeEntrySlot takes the entry's name from.
    ++numberNow;
  }
}

eng::GameObject* GalleryUi::entryOf(int number) const {
  eng::GameObject* content = m_Content_Gallery.get();
  if (!content || number < 0) return nullptr;
  // Index 5 gives content child 5 / 2 + 1 = 3 and, being odd, row child 2; the added 1 skips the
  // template at child 0. This has to change together with takeEntrySlot.
  eng::GameObject* row = content->child(size_t(number / 2 + 1));
  return row ? row->child(number % 2 == 0 ? 1 : 2) : nullptr;
}

void GalleryUi::Func_Add_New_Slime(int number) {
  loadCatalogAndTemplates();
  if (!isStart) return;  // the build reads the unlock list
  const DataType* type = typeAt(number);
  if (!type) return;
  // Passes isLock as false outright instead of asking isUnlocked, because the shop calls this
  // before it adds the name to the stored list.
  Func_SetUp_Item_Slime_Show(type->m_slimeUnlockType, number, entryOf(number), false);
}

void GalleryUi::Func_SetUp_Item_Slime_Show(SlimeUnlockType slimeUnlockType, int number,
                                           eng::GameObject* itemContent, bool isLock) {
  const DataType* type = typeAt(number);
  if (!itemContent || !type) return;
  auto* button = itemContent->getComponent<eng::Button>();
  // Old listeners go first, since this also runs again on an entry that already has one; otherwise
  // one tap would reach Func_Click_Slime twice.
  if (button) {
    button->onClick.clearPersistent();
    button->onClick.removeAllListeners();
  }
  eng::GameObject* videoBadge = itemContent->child(0);
  eng::GameObject* priceBadge = itemContent->child(1);
  if (isLock && slimeUnlockType != SlimeUnlockType::video) {
    setShown(videoBadge, false);
    setShown(priceBadge, true);
    if (priceBadge) {
      if (auto* label = priceBadge->getComponentInChildren<eng::Text>(true))
        label->text = std::to_string(type->m_money_Unlock);
      if (eng::GameObject* currency = priceBadge->child(0))
        if (auto* image = currency->getComponent<eng::Image>())
          image->sprite = slimeUnlockType == SlimeUnlockType::gem ? m_Sprite_Gem : m_Sprite_Gold;
    }
  } else if (isLock) {
    setShown(videoBadge, true);
    setShown(priceBadge, false);
  } else {
    setShown(videoBadge, false);
    setShown(priceBadge, false);
  }
  itemContent->setActive(true);
  if (button) {
    // The listener holds handles rather than raw pointers, so a tap after the panel is gone does
    // nothing.
    const eng::Handle<GalleryUi> self(this);
    const eng::Ref entry(itemContent);
    button->onClick.addListener([self, number, entry] {
      if (GalleryUi* me = self.get()) me->Func_Click_Slime(number, entry.get());
    });
  }
  if (auto* image = itemContent->getComponent<eng::Image>()) image->sprite = type->m_Sprite;
}

void GalleryUi::Func_Click_Slime(int number, eng::GameObject* itemContent) {
  const DataType* type = typeAt(number);
  if (!type) return;
  // The lock is checked at tap time, so the same listener can unlock on one tap and play on the
  // next without being bound again.
  if (!isUnlocked(*type))
    Func_Unlock_Slime(type->m_slimeUnlockType, number, itemContent);
  else
    Func_Play_Slime(number);
}

void GalleryUi::Func_Unlock_Slime(SlimeUnlockType slimeUnlockType, int number, eng::GameObject* itemContent) {
  const DataType* type = typeAt(number);
  GameDataMng* data = dataStore(world());
  GameMngBase* g = GameMngBase::Instance(world());
  if (!type || !data || !g) return;
  // Copied and trimmed: the video callback may run after this method has returned, and listHas
  // looks for the trimmed form.
  const std::string name(trimBlanks(type->m_Name));

  if (slimeUnlockType == SlimeUnlockType::video) {
    AdsController* ads = AdsController::Instance(world());
    if (!ads) {
      eng::log::info("GalleryUi: no ad service; the video unlock is not offered");
      return;
    }
    const eng::Handle<GalleryUi> self(this);
    const eng::Ref entry(itemContent);
    // The unlock happens only inside the callback, when the reward comes. The store is fetched
    // afresh there because the panel or the manager may have gone in the meantime.
    ads->ShowReward_Unlock([self, entry, name] {
      GalleryUi* me = self.get();
      GameDataMng* store = me ? dataStore(me->world()) : nullptr;
      if (!store) return;
      if (eng::GameObject* e = entry.get()) setShown(e->child(0), false);
      // Two taps before the reward came would otherwise store the name twice.
      if (!listHas(store->m_lise_Slime_Unlock, name)) store->Func_Unlock_Slime(name);
      sendGalleryEvent(me->world(), "Gallery Unlock");
    });
    return;
  }

  const bool isGem = slimeUnlockType == SlimeUnlockType::gem;
  const int balance = isGem ? data->m_Number_Gem : data->m_Number_Coin;
  // A balance equal to the price is enough: 50 coins buy a type priced 50 and leave 0. A smaller
  // one hands over to Func_Click_Coin and takes nothing.
  if (balance < type->m_money_Unlock) {
    if (UIMngBase* ui = g->m_uiMng.get()) {
      eng::GameObject* root = rootOf(trans.get() ? trans.get() : &gameObject());
      ui->Func_Click_Coin(root ? &root->transform() : nullptr);
    }
    return;
  }
  // Raises Event_GemChange / Event_CoinChange with the new total.
  data->Func_Add_Coin_Or_Gem(!isGem, -type->m_money_Unlock);
  if (itemContent) setShown(itemContent->child(1), false);
  data->Func_Unlock_Slime(name);
  sendGalleryEvent(world(), "Gallery Unlock");
}

void GalleryUi::Func_Play_Slime(int number) {
  const DataType* type = typeAt(number);
  GameMngBase* g = GameMngBase::Instance(world());
  if (!type || !g) return;
  g->m_dataSlimeNow.m_Name = type->m_Name;
  g->m_dataSlimeNow.m_Material = type->m_Material;

  // The component on the main camera wins; the manager's own reference is the fallback when there
  // is no camera or it lacks one.
  MeshDeformerInput* input = nullptr;
  if (eng::Camera* cam = g->m_mainCamera.get()) input = cam->getComponent<MeshDeformerInput>();
  if (!input) input = g->_deformerInput.get();
  if (input) input->setEnabled(true);

  if (SlimeSellect* slime = g->m_slimeSellect.get()) {
    slime->Func_Enable_Or_Disable_Topping(false);
    slime->Func_Change_Materials(type->m_Material, type->m_decorationObj);
  }
  UIMngBase* ui = g->m_uiMng.get();
  if (ui) {
    ui->Func_Show_PlayMenu(true);
    const bool hasDecoration = type->m_decorationObj.get() != nullptr;
    // A slime with a built-in 3D decoration has no decoration button.
    if (PlayUI* play = ui->m_playUi.get()) play->showDecorationButton(!hasDecoration);
  }
  sendGalleryEvent(world(), "Play Gallery");
}

}  // namespace game
