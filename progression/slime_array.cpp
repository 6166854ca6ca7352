/*
 * Builds the picker's grid from the slime catalog and keeps the two balance labels current. On
 * start, Func_Init loads both templates, fills the grid, writes the present balances and then
 * subscribes to the coin and gem events. Each entry's button carries its catalog index to
 * Func_Click_Slime, which gives that type's material to the play slime and moves on to the play
 * menu. The listeners hold a handle to the screen instead of a plain pointer, so a tap or event
 * that comes after the screen is gone does nothing.
 */
#include "progression/slime_array.h"

#include <string>

#include "core/catalog_source.h"
#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/show_screen.h"
#include "core/ui_mng_base.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "play/slime_sellect.h"

namespace game {

namespace {

// A missing template gives an empty reference, on which Func_Init skips the grid but still sets up
// the balances.
eng::Ref loadTemplate(eng::World& world, std::string_view name) {
  eng::Resources& res = world.resources();
  if (!res.hasTemplate(name)) {
    eng::log::warning("SlimeArray: the template \"" + std::string(name) + "\" is not in this build");
    return {};
  }
  return eng::Ref(res.loadTemplate(name));
}

}  // namespace

void SlimeArray::start() {
  Func_Init();
}

void SlimeArray::Func_Init() {
  m_slimeTypeData = loadSlimeTypeData(world());
  m_Item_Slime = loadTemplate(world(), Key_Item_Slime);
  m_Item_Content = loadTemplate(world(), Key_Item_Content);

  eng::GameObject* content = m_Trans_Content_Data.get();
  eng::GameObject* rowTemplate = m_Item_Content.get();
  eng::GameObject* entryTemplate = m_Item_Slime.get();
  if (content && rowTemplate && entryTemplate) {
    const eng::Handle<SlimeArray> self(this);
    for (size_t i = 0; i < m_slimeTypeData->dataTypes.size(); ++i) {
      // An even index opens a row and the odd one after it reuses trans: entries 0 and 1 go into
      // Row_1, entry 2 opens Row_2.
      if (i % 2 == 0) {
        eng::GameObject& row = world().instantiate(*rowTemplate, content);
        row.name = "Row_" + std::to_string(i / 2 + 1);
        trans = eng::Ref(row);
      }
      eng::GameObject& entry = world().instantiate(*entryTemplate, trans.get());
      entry.name = m_slimeTypeData->dataTypes[i].m_Name;
      if (auto* button = entry.getComponent<eng::Button>()) {
        const int number = int(i);
        button->onClick.addListener([self, number] {
          if (SlimeArray* me = self.get()) me->Func_Click_Slime(number);
        });
      }
      if (auto* image = entry.getComponent<eng::Image>())
        image->sprite = m_slimeTypeData->dataTypes[i].m_Sprite;
    }
  }

  // The labels are written directly first, so they show the balances without waiting for a change
  // event.
  GameMngBase* g = GameMngBase::Instance(world());
  if (!g) return;
  if (GameDataMng* data = g->m_gameDataMng.get()) {
    Func_Change_Coin_Event(data->m_Number_Coin);
    Func_Change_Gem_Event(data->m_Number_Gem);
  }
  if (!g->m_gameEvent) return;
  const eng::Handle<SlimeArray> self(this);
  g->m_gameEvent->Event_CoinChange += [self](int number) {
    if (SlimeArray* me = self.get()) me->Func_Change_Coin_Event(number);
  };
  g->m_gameEvent->Event_GemChange += [self](int number) {
    if (SlimeArray* me = self.get()) me->Func_Change_Gem_Event(number);
  };
}

void SlimeArray::Func_Click_Slime(int number) {
  GameMngBase* g = GameMngBase::Instance(world());
  // The catalog pointer is empty until Func_Init has run, and the index must lie inside the
  // catalog before it is used.
  if (!g || !m_slimeTypeData || number < 0 || size_t(number) >= m_slimeTypeData->dataTypes.size()) return;
  const DataType& type = m_slimeTypeData->dataTypes[size_t(number)];
  g->m_dataSlimeNow.m_Material = type.m_Material;
  if (SlimeSellect* slime = g->m_slimeSellect.get()) slime->Func_Change_Materials(type.m_Material, {});
  if (auto* anim = getComponent<eng::Animator>())
    anim->setTrigger("Off");
  else
    gameObject().setActive(false);
  if (UIMngBase* ui = g->m_uiMng.get()) ui->Func_Show_PlayMenu(true);
}

void SlimeArray::Func_Click_Back() {
  if (auto* anim = getComponent<eng::Animator>())
    anim->setTrigger("Off");
  else
    gameObject().setActive(false);  // no closing animation on this screen: close at once
  GameMngBase* g = GameMngBase::Instance(world());
  if (UIMngBase* ui = g ? g->m_uiMng.get() : nullptr)
    showScreen(ui->m_Obj_MainCanvas.get());
}

void SlimeArray::Func_Change_Coin_Event(int gold_number) {
  if (eng::Text* t = m_Text_Coin.get()) t->text = std::to_string(gold_number);
}

void SlimeArray::Func_Change_Gem_Event(int gem_Number) {
  if (eng::Text* t = m_Text_Gem.get()) t->text = std::to_string(gem_Number);
}

}  // namespace game
