#pragma once
// The designer catalogs and the records the data store builds from them.
//
// Five assets ship with the game and are loaded by resource name through a CatalogSource
// (core/catalog_source.h): "SlimeTypeData", "SlimeType", "ColorType", "DecorationsType" and
// "SlimeText". Each holds one array, and array order is meaningful: screens address an item by
// its index in the asset and by the same index in the list built from it.
//
// Pictures, textures and materials are shared read-only media (eng::Resources), so a record
// holds shared_ptrs to them; a built-in 3D decoration is a template object, held weakly.
// Loaded assets are shared and never changed at run time: they are handed out as
// shared_ptr<const ...>.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

// How a slime type is unlocked.
enum class SlimeUnlockType { gold = 0, video = 1, gem = 2 };

// ---- "SlimeTypeData": the playable slime types of the gallery, the shop and the array ----

struct DataType {
  std::string m_Name;  // trimmed, the entry in the slime unlock list
  std::shared_ptr<eng::Material> m_Material;
  std::shared_ptr<eng::Sprite> m_Sprite;
  int m_money_Unlock = 0;   // in coins or gems, by m_slimeUnlockType
  bool m_isUnlock = false;  // true: must be unlocked before play; false: free from the start
  SlimeUnlockType m_slimeUnlockType = SlimeUnlockType::gold;
  eng::Ref m_decorationObj;  // built-in 3D decoration template, or empty
};

struct SlimeTypeData {
  std::vector<DataType> dataTypes;
};

// ---- "SlimeType": the slime types of the creator ----

struct ItemSlime {
  std::shared_ptr<eng::Sprite> sprite;
  std::string m_nameSlime;
  std::string m_id;
  std::shared_ptr<eng::Texture> m_Texture;
  bool m_isUnlock = false;
  int m_MoneyUnlock = 0;
};

struct SlimeType {
  std::vector<ItemSlime> itemSlimes;
};

// ---- "ColorType": the colours (entry 0 is the no-colour choice) ----

struct ItemColor {
  std::string m_nameColor;  // trimmed, the entry in the colour unlock list
  std::string m_id;
  int m_red = 255;  // 0..255
  int m_green = 255;
  int m_blue = 255;
  bool m_isLock = false;   // true: must be bought before use
  int m_Money_Unlock = 0;  // coins
};

struct ColorType {
  std::vector<ItemColor> itemColors;
};

// ---- "DecorationsType": the decoration pictures (entry 0 is the empty choice) ----

struct ItemDecoration {
  std::shared_ptr<eng::Sprite> sprite;  // its asset name is the decoration's key in saved slimes
  std::string m_nameDecoration;         // the entry in the decoration unlock list
  std::shared_ptr<eng::Texture> m_decoration_Texture;  // what the creator paints onto the slime
  bool m_isLock = false;
  int m_money_unlock = 0;   // coins
  bool m_Is_White = false;  // a white picture, tinted with a colour triple the player picks
};

struct DecorationsType {
  std::vector<ItemDecoration> itemDecorations;
};

// ---- "SlimeText": the creator's guide texts, one set per creator slime type ----

struct TextTopBot {
  std::string m_Text_Top;  // the step's headline
  std::string m_Text_Bot;  // the notice under it
  std::shared_ptr<eng::Sprite> sprite;
};

struct TextSlimeType {
  std::vector<TextTopBot> m_slimeText;  // in the order the creator shows them
};

struct SlimeText {
  std::vector<TextSlimeType> m_textSlimeTypes;
};

struct SlimeTextData {};

// ---- run-time records built by the data store ----

struct SlimeData {
  std::shared_ptr<eng::Sprite> m_sprite;
  std::string m_id;
  std::string m_name;
  std::shared_ptr<eng::Texture> m_texture2D;

  SlimeData(std::shared_ptr<eng::Sprite> sprite, std::string id, std::string name,
            std::shared_ptr<eng::Texture> texture)
      : m_sprite(std::move(sprite)),
        m_id(std::move(id)),
        m_name(std::move(name)),
        m_texture2D(std::move(texture)) {}
};

struct ColorData {
  std::string m_nameColor;
  std::string m_id;
  eng::Color m_color;
  bool m_isUnlock;  // the item's lock flag as it is: true means it still has to be bought

  // Channels 0..255 become 0..1 in floating point; alpha is 1.
  ColorData(std::string name, std::string id, int red, int green, int blue, bool isLock)
      : m_nameColor(std::move(name)),
        m_id(std::move(id)),
        m_color{red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f},
        m_isUnlock(isLock) {}
};

struct DecorationsData {
  std::string m_name;
  std::shared_ptr<eng::Sprite> m_sprite;
  std::shared_ptr<eng::Texture> m_Texture;
  int m_money_unlock;
  bool m_isLock;
  bool m_isWhite;

  DecorationsData(std::string name, std::shared_ptr<eng::Sprite> sprite,
                  std::shared_ptr<eng::Texture> texture, bool isLock, int moneyUnlock, bool isWhite)
      : m_name(std::move(name)),
        m_sprite(std::move(sprite)),
        m_Texture(std::move(texture)),
        m_money_unlock(moneyUnlock),
        m_isLock(isLock),
        m_isWhite(isWhite) {}
};

// ---- colour triples that tint the white decoration pictures ----

struct Color_Decoration_List {
  eng::Color m_color_1, m_color_2, m_color_3;
  Color_Decoration_List(eng::Color color1, eng::Color color2, eng::Color color3)
      : m_color_1(color1), m_color_2(color2), m_color_3(color3) {}
};

struct ColorWhiteDecoration {
  eng::Color color_1, color_2, color_3;
  ColorWhiteDecoration(eng::Color color1, eng::Color color2, eng::Color color3)
      : color_1(color1), color_2(color2), color_3(color3) {}
};

// On each colour button of the palette; the three colours are set by the designer.
class ButtonColorDecoration : public eng::Behaviour<ButtonColorDecoration> {
 public:
  eng::Color m_Color_1 = eng::Color::white();
  eng::Color m_Color_2 = eng::Color::white();
  eng::Color m_Color_3 = eng::Color::white();
};

}  // namespace game
