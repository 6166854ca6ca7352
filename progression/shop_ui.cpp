/*
 * Sells slime types, colours and decorations from three lists that hold what was still locked when
 * they were built. Each Func_Show_ method gives buildList a filter and a set-up step; the set-up
 * fills the entry, files it by name in an m_dic_ table and binds a click that carries the catalog
 * index. A click checks ownership, then the balance, then unlocks, pays and relabels the entry.
 * Bought entries stay in the list, and Func_Reset relabels those unlocked elsewhere when the
 * screen is shown again. Func_Click_Button_Content switches between the lists.
 */
#include "progression/shop_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalog_records.h"
#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/text_util.h"
#include "core/ui_mng_base.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "progression/archivement_ui.h"
#include "progression/gallery_ui.h"

namespace game {

namespace {

GameDataMng* dataStore(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  return g ? g->m_gameDataMng.get() : nullptr;
}

bool listHas(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), trimBlanks(name)) != list.end();
}

void setShown(eng::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

eng::Text* firstLabel(eng::GameObject* o) {
  return o ? o->getComponentInChildren<eng::Text>(true) : nullptr;
}

eng::GameObject* childOf(eng::GameObject* o, size_t index) {
  return o ? o->child(index) : nullptr;
}

// A bought entry keeps its place in the list, so its listeners are removed to make it inert.
void clearClicks(eng::GameObject& entry) {
  if (auto* b = entry.getComponent<eng::Button>()) {
    b->onClick.clearPersistent();
    b->onClick.removeAllListeners();
  }
}

// The slime entry's price holder is child 0 (coin icon 1, gem icon 2); colours and decorations
// keep theirs at child 2 (coin icon 1).
void markUnlocked(eng::GameObject& entry, bool isSlime) {
  eng::GameObject* price = entry.child(isSlime ? 0 : 2);
  if (eng::Text* label = firstLabel(price)) label->text = std::string(ShopUI::kUnlockedText);
  setShown(childOf(price, 1), false);
  // A slime is priced in either currency, so both icons are hidden without asking which one was
  // lit.
  if (isSlime) setShown(childOf(price, 2), false);
}

}  // namespace

void ShopUI::start() {
  Func_Init();
  isStart = true;
}

void ShopUI::onEnable() {
  // Skipped on the first showing, when start() has yet to build the lists and the tables are
  // empty.
  if (isStart) Func_Reset();
}

void ShopUI::Func_Init() {
  Func_Show_Slime_Unlock();
  Func_Show_Color_Unlock();
  Func_Show_Decorate_Unlock();
}

// n runs over the catalog and i over the entries placed, so rows stay full when items are skipped:
// if only 1, 4 and 6 are listed, 1 and 4 share Row_1 and 6 opens Row_2. setUp gets n, because
// clicks look the item up in the catalog.
template <class Listed, class SetUp>
void ShopUI::buildList(eng::GameObject* content, size_t count, Listed listed, SetUp setUp) {
  eng::GameObject* rowTemplate = childOf(content, 0);
  eng::GameObject* entryTemplate = childOf(rowTemplate, 0);
  if (!rowTemplate || !entryTemplate) {
    eng::log::warning("ShopUI: a list content has no row and entry templates");
    return;
  }
  eng::GameObject* row = &world().instantiate(*rowTemplate, content);
  row->name = "Row_1";
  row->setActive(true);
  int i = 0;
  for (size_t n = 0; n < count; ++n) {
    if (!listed(n)) continue;
    // Row_1 exists already, so i = 0 must not open another; further rows open at i = 2, 4 and so
    // on.
    if (i > 1 && i % 2 == 0) {
      row = &world().instantiate(*rowTemplate, content);
      row->name = "Row_" + std::to_string(i / 2 + 1);
      row->setActive(true);
    }
    eng::GameObject& entry = world().instantiate(*entryTemplate, row);
    setUp(n, entry);
    entry.setActive(true);
    ++i;
  }
}

void ShopUI::bindClick(eng::GameObject& entry, Kind kind, int number) {
  auto* button = entry.getComponent<eng::Button>();
  if (!button) return;
  // The shop and the entry are held by handles: a click after the shop is gone does nothing, and
  // the click handlers accept a null entry.
  const eng::Handle<ShopUI> self(this);
  const eng::Ref item(entry);
  button->onClick.addListener([self, kind, number, item] {
    ShopUI* me = self.get();
    if (!me) return;
    switch (kind) {
      case Kind::Slime:
        me->Func_Click_Slime(number, item.get());
        break;
      case Kind::Color:
        me->Func_Click_Color(number, item.get());
        break;
      case Kind::Decoration:
        me->Func_Click_Decoration(number, item.get());
        break;
    }
  });
}

void ShopUI::Func_Show_Slime_Unlock() {
  GameDataMng* data = dataStore(world());
  if (!data || !data->m_slimeTypeDatas) return;
  const auto& types = data->m_slimeTypeDatas->dataTypes;
  buildList(
      m_Content_Slime.get(), types.size(),
      [&](size_t n) {
        const DataType& t = types[n];
        // Types unlocked by video are left out, since this shop takes only coins and gems; the
        // gallery offers those.
        return t.m_isUnlock && !listHas(data->m_lise_Slime_Unlock, t.m_Name) &&
               t.m_slimeUnlockType != SlimeUnlockType::video;
      },
      [&](size_t n, eng::GameObject& entry) {
        const DataType& t = types[n];
        entry.name = t.m_Name;
        eng::GameObject* price = entry.child(0);
        if (eng::Text* label = firstLabel(price)) label->text = std::to_string(t.m_money_Unlock);
        const bool isGold = t.m_slimeUnlockType == SlimeUnlockType::gold;
        setShown(childOf(price, 1), isGold);
        setShown(childOf(price, 2), !isGold);
        if (auto* image = entry.getComponent<eng::Image>()) image->sprite = t.m_Sprite;
        // Func_Reset finds the entry through this name, so names have to be unique within a table:
        // a second one would replace the first.
        m_dic_Slime[t.m_Name] = eng::Ref(entry);
        bindClick(entry, Kind::Slime, int(n));
      });
}

void ShopUI::Func_Show_Color_Unlock() {
  GameDataMng* data = dataStore(world());
  if (!data || !data->m_colorType) return;
  const auto& colors = data->m_colorType->itemColors;
  buildList(
      m_Content_Color.get(), colors.size(),
      [&](size_t n) {
        return colors[n].m_isLock && !listHas(data->m_lise_Color_Unlock, colors[n].m_nameColor);
      },
      [&](size_t n, eng::GameObject& entry) {
        const ItemColor& c = colors[n];
        entry.name = c.m_nameColor;
        // Colour channels are divided by 255 to fit the image's 0 to 1 range, so 51 becomes 0.2.
        if (eng::GameObject* swatch = entry.child(0))
          if (auto* image = swatch->getComponent<eng::Image>())
            image->color = {c.m_red / 255.0f, c.m_green / 255.0f, c.m_blue / 255.0f, 1.0f};
        eng::GameObject* price = entry.child(2);
        if (eng::Text* label = firstLabel(price)) label->text = std::to_string(c.m_Money_Unlock);
        setShown(childOf(price, 1), true);
        m_dic_Color[c.m_nameColor] = eng::Ref(entry);
        bindClick(entry, Kind::Color, int(n));
      });
}

void ShopUI::Func_Show_Decorate_Unlock() {
  GameDataMng* data = dataStore(world());
  if (!data) return;
  const auto& decorations = data->m_list_decorationDatas_Default;
  buildList(
      m_Content_Decorations.get(), decorations.size(),
      [&](size_t n) {
        return decorations[n].m_isLock && !listHas(data->m_lise_Decoration_Unlock, decorations[n].m_name);
      },
      [&](size_t n, eng::GameObject& entry) {
        const DecorationsData& d = decorations[n];
        entry.name = d.m_name;
        if (eng::GameObject* pictures = entry.child(0)) {
          // Each picture gets its own random turn, so the copies of one sprite do not all line up.
          for (eng::Image* image : pictures->getComponentsInChildren<eng::Image>(true)) {
            image->sprite = d.m_sprite;
            image->transform().localRotation = eng::Quat::euler(0, 0, float(world().random().range(0, 180)));
          }
        }
        m_dic_Decoration[d.m_name] = eng::Ref(entry);
        eng::GameObject* price = entry.child(2);
        if (eng::Text* label = firstLabel(price)) label->text = std::to_string(d.m_money_unlock);
        setShown(childOf(price, 1), true);
        bindClick(entry, Kind::Decoration, int(n));
      });
}

void ShopUI::openCurrencyShop() {
  GameMngBase* g = GameMngBase::Instance(world());
  UIMngBase* ui = g ? g->m_uiMng.get() : nullptr;
  if (!ui) return;
  eng::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  ui->Func_Click_Coin(&root->transform());
}

void ShopUI::Func_Click_Slime(int number, eng::GameObject* itemContent) {
  GameDataMng* data = dataStore(world());
  if (!data || !data->m_slimeTypeDatas || number < 0 ||
      size_t(number) >= data->m_slimeTypeDatas->dataTypes.size())
    return;
  // Held by value: the data store's catalog could be swapped by a handler below.
  const DataType type = data->m_slimeTypeDatas->dataTypes[size_t(number)];
  // An entry bought earlier keeps its listener until the next Func_Reset, so this check stops a
  // second tap from charging again.
  if (listHas(data->m_lise_Slime_Unlock, type.m_Name)) return;
  const bool isGold = type.m_slimeUnlockType == SlimeUnlockType::gold;
  const int balance = isGold ? data->m_Number_Coin : data->m_Number_Gem;
  if (balance < type.m_money_Unlock) {
    openCurrencyShop();
    return;
  }
  // The unlock steps: the achievements' counter, the gallery, the stored list.
  addSlimeUnlocked(world());
  if (GameMngBase* g = GameMngBase::Instance(world()))
    if (GalleryUi* gallery = g->m_GalleryUI.get()) gallery->Func_Add_New_Slime(number);
  data->Func_Unlock_Slime(type.m_Name);
  // The payment raises Event_CoinChange / Event_GemChange with the new total.
  data->Func_Add_Coin_Or_Gem(isGold, -type.m_money_Unlock);
  if (itemContent) {
    eng::GameObject* price = itemContent->child(0);
    if (eng::Text* label = firstLabel(price)) label->text = std::string(kUnlockedText);
    // Only the icon of the currency used was lit, so only that one needs hiding.
    setShown(childOf(price, isGold ? 1 : 2), false);
  }
}

void ShopUI::Func_Click_Color(int number, eng::GameObject* itemContent) {
  GameDataMng* data = dataStore(world());
  if (!data || !data->m_colorType || number < 0 || size_t(number) >= data->m_colorType->itemColors.size())
    return;
  // A copy, so the name and price stay valid whatever the calls below do to the catalog.
  const ItemColor c = data->m_colorType->itemColors[size_t(number)];
  if (listHas(data->m_lise_Color_Unlock, c.m_nameColor)) return;
  // Colours are sold for coins only, so there is no currency to choose here.
  if (data->m_Number_Coin < c.m_Money_Unlock) {
    openCurrencyShop();
    return;
  }
  data->Func_Unlock_Color(c.m_nameColor);
  data->Func_Add_Coin_Or_Gem(true, -c.m_Money_Unlock);
  if (itemContent) {
    eng::GameObject* price = itemContent->child(2);
    if (eng::Text* label = firstLabel(price)) label->text = std::string(kUnlockedText);
    setShown(childOf(price, 1), false);
  }
}

void ShopUI::Func_Click_Decoration(int number, eng::GameObject* itemContent) {
  GameDataMng* data = dataStore(world());
  if (!data || number < 0 || size_t(number) >= data->m_list_decorationDatas_Default.size()) return;
  const std::string name = data->m_list_decorationDatas_Default[size_t(number)].m_name;
  const int price = data->m_list_decorationDatas_Default[size_t(number)].m_money_unlock;
  if (listHas(data->m_lise_Decoration_Unlock, name)) return;
  if (data->m_Number_Coin < price) {
    openCurrencyShop();
    return;
  }
  // The name is stored before the coins are taken, so handlers of the balance change run after the
  // unlock request.
  data->Func_Unlock_Decoration(name);
  data->Func_Add_Coin_Or_Gem(true, -price);
  if (itemContent) {
    eng::GameObject* holder = itemContent->child(2);
    if (eng::Text* label = firstLabel(holder)) label->text = std::string(kUnlockedText);
    setShown(childOf(holder, 1), false);
  }
}

// Brings the entries in line with unlocks made elsewhere, such as a slime bought in the gallery.
// An entry whose name is not in the stored list keeps its price and its click, and no entry is
// added or removed.
void ShopUI::Func_Reset() {
  GameDataMng* data = dataStore(world());
  if (!data) return;
  auto refresh = [](std::map<std::string, eng::Ref>& table, const std::vector<std::string>& list,
                    bool isSlime) {
    for (auto& [key, ref] : table) {
      eng::GameObject* entry = ref.get();
      if (!entry || !listHas(list, key)) continue;
      clearClicks(*entry);
      markUnlocked(*entry, isSlime);
    }
  };
  refresh(m_dic_Decoration, data->m_lise_Decoration_Unlock, false);
  refresh(m_dic_Color, data->m_lise_Color_Unlock, false);
  refresh(m_dic_Slime, data->m_lise_Slime_Unlock, true);
}

void ShopUI::Func_Click_Button_Content(eng::GameObject* obj) {
  eng::GameObject* shops = m_Content_Shops.get();
  if (!obj || !shops) return;
  for (size_t i = 0; i < shops->childCount(); ++i) setShown(shops->child(i), false);
  obj->setActive(true);
  // The scroll view has to follow the visible list, or dragging would move a hidden one.
  if (auto* scroll = shops->getComponentInParent<eng::ScrollView>()) scroll->content = eng::Ref(obj);

  eng::GameObject* buttons = m_trans_Buttons.get();
  if (!buttons) return;
  // All tabs return to the idle look first, so only the pressed one stands out and the previous
  // tab need not be known.
  for (size_t i = 0; i < buttons->childCount(); ++i) {
    eng::GameObject* tab = buttons->child(i);
    if (auto* image = tab->getComponent<eng::Image>()) image->sprite = m_Sprite_Button_Disable;
    tab->transform().rectData().size = kTabSize;
  }
  // The tab just pressed is the UI's current selection; called without one (from code), the
  // tab at the list's own position stands in for it.
  eng::GameObject* pressed = nullptr;
  // The selection counts only when it is a direct child of the tab bar; some other selected
  // control must not be restyled as a tab.
  if (auto* events = world().system<eng::ui::EventSystem>())
    if (eng::GameObject* selected = events->selected(); selected && selected->parent() == buttons)
      pressed = selected;
  // Relies on tabs and lists being in the same order: the list at child 1 belongs to the tab at
  // child 1.
  if (!pressed && obj->parent() == shops) pressed = buttons->child(obj->siblingIndex());
  if (!pressed) return;
  m_now_Button_Click = eng::Ref(pressed);
  if (auto* image = pressed->getComponent<eng::Image>()) image->sprite = m_Sprite_Button_Click;
  pressed->transform().rectData().size = kTabSizeSelected;
}

}  // namespace game
