#pragma once
// The DIY slimes' three stored texts, loaded through the DIY list itself from an in-memory
// store. A stored set of two slimes has one of its texts replaced by the fuzzer's; whatever it
// holds, loading keeps every slime of the creation count, agrees with the stored-form reader,
// and the rewrite of the next creation reads back as what was loaded.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_data_mng.h"
#include "fuzz/fuzz_support.h"
#include "saved/diy_sime_ui.h"
#include "saved/diy_stored_form.h"

namespace fuzz {

enum class DiyText { Names, Colors, Decorations };

// Equal up to the 7 significant digits a component is stored with.
inline bool nearlyEqual(float a, float b) {
  return a == b || std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
}
inline bool nearlyEqual(eng::Color a, eng::Color b) {
  return nearlyEqual(a.r, b.r) && nearlyEqual(a.g, b.g) && nearlyEqual(a.b, b.b) && a.a == b.a;
}
inline bool nearlyEqual(const game::Color_Decoration_List& a, const game::Color_Decoration_List& b) {
  return nearlyEqual(a.m_color_1, b.m_color_1) && nearlyEqual(a.m_color_2, b.m_color_2) &&
         nearlyEqual(a.m_color_3, b.m_color_3);
}

inline void loadDiy(DiyText which, std::string_view text) {
  constexpr int kCreated = 2;
  std::string names = "Blob%Mint", colors = "1,0.5,0,%0,0,1", toppings = ";heart:1&0&0|0&1&0|0&0&1|;";
  (which == DiyText::Names ? names : which == DiyText::Colors ? colors : toppings) = std::string(text);

  StoreWorld w;
  w.store.setInt(game::GameDataMng::Key_Slime_Created, kCreated);
  w.store.setText(game::Key_DIY_Slime_Save, names);
  w.store.setText(game::Key_DIY_Slime_Color_Save, colors);
  w.store.setText(game::Key_DIY_Slime_Topping_And_Color, toppings);
  auto& diy = w.world.createObject("DIY").addComponent<game::DiySimeUI>();
  diy.Func_Init();  // no grid in this world: loads the records only

  const auto& list = diy.m_list_Slime_Save;
  const size_t n = list.size();
  check(n >= size_t(kCreated), "no slime of the creation count is lost");
  check(w.store.getInt(game::GameDataMng::Key_Slime_Created, 0) == int(n),
        "the count covers the loaded slimes");
  const game::DiyLoadResult parsed = game::parseDiyStoredForm(names, colors, toppings, kCreated);
  check(parsed.records.size() == n, "the list loads what the stored form reads");
  for (size_t i = 0; i < n; ++i) {
    const auto& r = parsed.records[i];
    check(list[i].m_nameSlimeSave == r.name && list[i].m_color == r.color, "the list loads the read records");
    check(std::isfinite(r.color.r) && std::isfinite(r.color.g) && std::isfinite(r.color.b),
          "colours are finite");
    check(r.name.find('%') == std::string::npos, "a name holds no separator");
  }

  // The decorations as the next creation writes them read back the same.
  std::string rewritten;
  for (const auto& r : parsed.records)
    rewritten += game::diyDecorationEntry(r.decoration, r.decorationColors ? &*r.decorationColors : nullptr);
  const game::DiyLoadResult again = game::parseDiyStoredForm(names, colors, rewritten, kCreated);
  check(again.records.size() == n, "the rewritten decorations keep the slimes");
  for (size_t i = 0; i < n; ++i) {
    const auto& a = parsed.records[i];
    const auto& b = again.records[i];
    check(a.decoration == b.decoration, "a decoration name writes back as read");
    if (!a.decoration.empty())
      check(a.decorationColors.has_value() == b.decorationColors.has_value() &&
                (!a.decorationColors || nearlyEqual(*a.decorationColors, *b.decorationColors)),
            "decoration colours write back as read");
  }

  // The next creation rewrites the names and colours from the loaded slimes.
  diy.Func_Save_Data("None", nullptr);
  diy.Func_Add_New_Slime("New", nullptr, eng::Color::white(), nullptr, nullptr);
  w.store.setInt(game::GameDataMng::Key_Slime_Created, int(n + 1));
  const game::DiyLoadResult next = game::parseDiyStoredForm(
      w.store.getText(game::Key_DIY_Slime_Save, ""), w.store.getText(game::Key_DIY_Slime_Color_Save, ""),
      w.store.getText(game::Key_DIY_Slime_Topping_And_Color, ""), int(n + 1));
  check(next.records.size() == n + 1, "the rewrite keeps every slime");
  check(next.problems.empty(), "the rewrite repairs every damaged element");
  for (size_t i = 0; i < n; ++i) {
    check(next.records[i].name == list[i].m_nameSlimeSave, "names write back as loaded");
    check(nearlyEqual(next.records[i].color, list[i].m_color), "colours write back as loaded");
  }
  check(next.records[n].name == "New", "the new slime is the last one");
}

}  // namespace fuzz
