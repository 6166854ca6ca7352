#pragma once
// The whole game (tests/support/game_world.h) on the home tests' screen, with a slime-type
// catalog written by the test (the colour and decoration catalogs are the shipped ones), for the
// gallery, the unlock shop and the slime array. Every screen is the game's own: the play screen
// and the currency shop open as they do for the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalogs/catalog_loader.h"
#include "core/catalog_source.h"
#include "play/play_ui.h"
#include "progression/gallery_ui.h"
#include "progression/shop_ui.h"
#include "shell/ui_mng.h"
#include "tests/shell/home_fixture.h"

namespace progtest {

// One slime type of the test catalog.
struct Type {
  std::string name;
  int price = 0;
  bool locked = false;
  const char* kind = "gold";  // gold, video or gem
  bool decoration = false;    // has a 3D decoration object
};

inline std::string catalogJson(const std::vector<Type>& types) {
  std::string out = "{\"dataTypes\": [";
  for (size_t i = 0; i < types.size(); ++i) {
    const Type& t = types[i];
    if (i) out += ",";
    out += "{\"m_Name\": \"" + t.name + "\", \"m_Material\": {\"name\": \"mat_" + t.name +
           "\", \"color\": \"#ff9ecf\"}, \"m_Sprite\": \"slime_" + t.name +
           "\", \"m_money_Unlock\": " + std::to_string(t.price) +
           ", \"m_isUnlock\": " + (t.locked ? "true" : "false") + ", \"m_slimeUnlockType\": \"" + t.kind +
           "\", \"m_decorationObj\": " + (t.decoration ? "\"deco3d_" + t.name + "\"" : std::string("null")) +
           "}";
  }
  return out + "]}";
}

// The shipped catalogs, with the slime types replaced.
class TestCatalogs : public content::JsonCatalogSource {
 public:
  TestCatalogs(eng::Resources& res, std::string json)
      : JsonCatalogSource(res), res_(res), json_(std::move(json)) {}
  std::shared_ptr<const game::SlimeTypeData> slimeTypeData(const std::string& name) override {
    if (!parsed_) parsed_ = content::parseSlimeTypeData(res_, json_, name);
    return parsed_;
  }

 private:
  eng::Resources& res_;
  std::string json_;
  std::shared_ptr<const game::SlimeTypeData> parsed_;
};

// A typical catalog: three free types, then one of each lock kind.
inline const std::vector<Type> kMixed = {
    {"Bubble"},
    {"Ocean"},
    {"Mint"},
    {"Lemon", 300, true, "gold"},
    {"Peach", 0, true, "video"},
    {"Galaxy", 15, true, "gem", true},
};

inline test_support::GameWorld::Setup withCatalog(const std::vector<Type>& types) {
  test_support::GameWorld::Setup s = hometest::homeSetup();
  s.beforeContent = [json = catalogJson(types)](eng::World& w) {
    w.services().set<game::CatalogSource>(std::make_unique<TestCatalogs>(w.resources(), json));
  };
  return s;
}

struct ProgWorld : hometest::HomeWorld {
  explicit ProgWorld(const std::vector<Type>& types = kMixed) : HomeWorld(withCatalog(types)) {}
  explicit ProgWorld(Setup setup) : HomeWorld(std::move(setup)) {}

  game::GalleryUi& gallery() { return *gameMng().m_GalleryUI; }
  game::ShopUI& shop() { return get<game::ShopUI>(hometest::kPanels + "Shop"); }

  // Names of the entries (children 1 and 2) of each row copy of a list content.
  std::vector<std::vector<std::string>> rows(const std::string& contentPath) {
    std::vector<std::vector<std::string>> out;
    eng::GameObject& content = at(contentPath);
    for (size_t r = 1; r < content.childCount(); ++r) {
      eng::GameObject* row = content.child(r);
      EXPECT_FALSE(row->child(0)->activeSelf()) << "the carried entry template stays hidden";
      std::vector<std::string> names;
      for (size_t e = 1; e < row->childCount(); ++e) names.push_back(row->child(e)->name);
      out.push_back(names);
    }
    return out;
  }

  bool currencyShopOpen() { return ui().m_CurrencyShop_Obj && ui().m_CurrencyShop_Obj->activeSelf(); }
  bool playScreenOpen() { return ui().m_Obj_PlayMenu && ui().m_Obj_PlayMenu->activeSelf(); }
  // The play screen's button that opens the decoration panel.
  bool decorationButtonShown() {
    game::PlayUI* play = ui().m_playUi.get();
    eng::Button* button = play ? play->m_button_Show_Decoration.get() : nullptr;
    return button && button->gameObject().activeSelf();
  }
};

inline const std::string kGalleryList = test_support::kGalleryList;
inline const std::string kShopLists = hometest::kPanels + "Shop/Scroll View/Viewport/";

}  // namespace progtest
