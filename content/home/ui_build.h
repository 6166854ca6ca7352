#pragma once
// The element builders every screen of the game uses: an image showing one of the art
// sprites, and a bold label in the game's ink. Screens add their own defaults on top.
#include <string>

#include "content/home/ui_art.h"
#include "platform/ui/ui.h"

namespace content::home {

// A new image named `name` showing the art sprite `spriteName`, drawn sliced so rounded panels
// and buttons keep their corners at any size.
eng::Image& artImage(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                     eng::Resources& res, const std::string& spriteName,
                     eng::Color color = eng::Color::white());

// The same art drawn whole (not sliced), keeping its aspect, letting touches through: icons
// and pictures that only decorate.
eng::Image& artPicture(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                       eng::Resources& res, const std::string& spriteName,
                       eng::Color color = eng::Color::white());

// A scrolling list inside a rounded "ui/panel": it gets no backdrop of its own (a plain
// rectangle, whose square corners would stick out of the panel's round ones), and its viewport
// cuts the content along the panel's lower corners as it scrolls under them. The upper corners
// stay square: lists start below a title, where the panel's sides already run straight.
void fitListToPanel(eng::ScrollView& list);

// A new bold text element.
eng::Text& boldLabel(eng::GameObject& parent, const std::string& name, const std::string& text,
                     const eng::RectData& rect, int size, eng::Color color = palette::kInk);

}  // namespace content::home
