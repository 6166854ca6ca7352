#pragma once
// The mini-games' interface, in the home screen's style (content/home): rounded glossy buttons
// from the home art with an icon and a bold caption, ink labels on cream pills, and one
// game-over panel that all four games build.
//
// Sizes are canvas units (the canvas is scaled from 1440 x 2960).
#include <string>

#include "content/home/ui_art.h"
#include "platform/ui/ui.h"

namespace content::minigames {

namespace palette = content::home::palette;

// A rounded button: `face` is a home button sprite ("ui/button_mint", ...), `icon` a home icon
// ("ui/icon_play", ...; empty for none); the caption sits beside the icon, or alone centred.
eng::Button& arcadeButton(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                          eng::Resources& res, const std::string& face, const std::string& icon,
                          const std::string& caption = {}, int captionSize = 72);

// The round way home in the upper left corner: the sky button with the back arrow, as on the
// main game's screens. Escape and the phone's back key press it (its name says so).
eng::Button& homeButton(eng::GameObject& parent, eng::Resources& res, const std::string& name = "HomeButton");

// A bold ink label on a cream pill drawn just behind it: the pill is the sibling `name` + "Pill"
// placed before the label, so the label keeps the path parent/name. The label pops whenever
// its text changes.
eng::Text& pillLabel(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                     eng::Resources& res, int fontSize, const std::string& text = {});

// A cream pill, drawn only (touches pass).
eng::Image& pillImage(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                      eng::Resources& res);

// A label for titles and notes, in ink unless told otherwise.
eng::Text& arcadeLabel(eng::GameObject& parent, const std::string& name, const std::string& text,
                       const eng::RectData& rect, int fontSize, eng::Color color = palette::kInk);

// The game-over panel: an opaque full-screen sky (the game does not show through), a cream card
// with a ribbon title, the run's score, the best score, an optional note (with an icon) and an
// optional extra button, then REPLAY and HOME. Every element is a direct child of the panel
// under the given name. The panel starts shown; the game fades or shows it.
struct GameOverPanelLook {
  std::string root = "GameOverPanel";
  std::string title = "Title";
  std::string titleText = "GAME OVER";
  std::string scoreCaption = "SCORE";  // the small line above the score; empty: none
  std::string score = "Score";
  int scoreSize = 170;
  int scoreLines = 1;  // the score text's lines (a headline and the number: 2)
  std::string best = "Best";
  std::string note{};         // empty: no note line
  std::string noteCaption{};  // a word before the note's value
  std::string noteIcon{};
  std::string extra{};  // empty: no extra button
  std::string extraCaption{}, extraFace = "ui/button_pink", extraIcon = "ui/icon_heart";
  std::string replay = "ReplayButton";
  std::string replayCaption = "REPLAY";
  std::string home = "HomeButton";
  std::string homeCaption = "HOME";
};

struct GameOverPanel {
  eng::GameObject* root = nullptr;
  eng::FadeGroup* fade = nullptr;
  eng::Text* title = nullptr;
  eng::Text* score = nullptr;
  eng::Text* best = nullptr;
  eng::Text* note = nullptr;     // null without a note
  eng::Button* extra = nullptr;  // null without an extra button
  eng::Button* replay = nullptr;
  eng::Button* home = nullptr;
};

GameOverPanel gameOverPanel(eng::World& world, eng::GameObject& canvas, const GameOverPanelLook& look);
// The panel's best line shows the game's own best label (or "NO BEST YET" while that is empty).
void showBestOf(GameOverPanel& panel, eng::Handle<eng::Text> bestLabel);

// A slider in the home art: a cream track, a mint fill and a round pink knob.
eng::Slider& arcadeSlider(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                          eng::Resources& res);

// A full-screen picture: a menu's or a start panel's own sky (opaque). With `fade` it carries a
// fade group as its first component, so fades (tweens, animations) take the whole screen.
eng::Image& screenBackdrop(eng::World& world, eng::GameObject& parent, const std::string& name,
                           const std::string& spriteName, bool fade = false);

// These buttons play the arcade click (from one "ClickSound" source of the scene): for the
// buttons whose game gives them no click of its own.
void clickSounds(eng::World& world, std::initializer_list<eng::Button*> buttons);

}  // namespace content::minigames
