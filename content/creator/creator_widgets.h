#pragma once
// The small element builders the creator's screen and items share, on top of the home screen's
// art image and bold label: plain pictures, rounded icon buttons, coin price tags and the
// creator's progress bars.
#include <string>

#include "content/home/ui_build.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content::creator {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;
using eng::ui::inset;
using eng::ui::pinned;
namespace palette = home::palette;

// An art image drawn whole (not sliced), keeping its aspect, that lets touches through.
eng::Image& picture(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& spriteName, eng::Color color = eng::Color::white());

// A text that lets touches through, centred, one line.
eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size, eng::Color color = palette::kInk);

// A rounded button face `face` (sliced); with `iconName` an "Icon" picture inside it, with
// `caption` a "Text" label (beside the icon when both are given).
eng::Button& button(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& face, const std::string& iconName = {},
                    const std::string& caption = {}, int captionSize = 60);

// A lemon tag with a coin and the price text "Text" (its only text).
eng::Image& priceTag(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res);

// A progress bar that only shows a value: a cream track ("Background"), a coloured fill
// ("Fill Area/Fill") and a round knob ("Handle Slide Area/Handle"). Not draggable.
eng::Slider& progressBar(GameObject& parent, const std::string& name, const RectData& rect,
                         eng::Resources& res, eng::Color fill, float knobSize);

// A full-screen dim behind a modal panel; it swallows the touches meant for what is under it.
eng::Image& dim(GameObject& parent);

}  // namespace content::creator
