#pragma once
// One slime the player made in the creator: its name, its picture, its colour and its
// decoration (a sprite and, for a recoloured decoration, its three colours).
#include <memory>
#include <optional>
#include <string>

#include "core/catalog_records.h"
#include "platform/render/media.h"

namespace game {

struct SlimeDiy {
  std::string m_nameSlimeSave;                // may be empty (the player skipped naming)
  std::shared_ptr<eng::Texture> m_texture2D;  // null when its picture file could not be read
  std::shared_ptr<eng::Sprite> m_sprite;      // null: no decoration
  eng::Color m_color = eng::Color::white();
  std::optional<Color_Decoration_List> m_color_Decoration_List;

  SlimeDiy(std::string str, std::shared_ptr<eng::Texture> texture2D)
      : m_nameSlimeSave(std::move(str)), m_texture2D(std::move(texture2D)) {}
  SlimeDiy(std::string str, std::shared_ptr<eng::Texture> texture2D, eng::Color color)
      : SlimeDiy(std::move(str), std::move(texture2D)) {
    m_color = color;
  }
  SlimeDiy(std::string str, std::shared_ptr<eng::Texture> texture2D, eng::Color color,
           std::shared_ptr<eng::Sprite> sprite)
      : SlimeDiy(std::move(str), std::move(texture2D), color) {
    m_sprite = std::move(sprite);
  }
  SlimeDiy(std::string str, std::shared_ptr<eng::Texture> texture2D, eng::Color color,
           std::shared_ptr<eng::Sprite> sprite, std::optional<Color_Decoration_List> color_Decoration_List)
      : SlimeDiy(std::move(str), std::move(texture2D), color, std::move(sprite)) {
    m_color_Decoration_List = std::move(color_Decoration_List);
  }
};

}  // namespace game
