/*
 * Translates SDL events into queued pointer, key and text input. Mouse and touch positions are
 * first brought to drawable pixels with a lower-left origin, then to the game's area. The mouse
 * uses pointer id 0 and fingers take the lowest free id, so both share one id space. A press
 * starts only on the area, while later moves and the release are followed anywhere.
 */
#include "platform/backend/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace eng::sdl {

namespace {

std::optional<Key> mapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return std::nullopt;
  }
}

}  // namespace

void InputMapper::setSizes(int ww, int wh, int dw, int dh) {
  // Kept at 1 or more because fromWindow divides by the window size.
  windowW_ = std::max(1, ww);
  windowH_ = std::max(1, wh);
  drawableW_ = std::max(1, dw);
  drawableH_ = std::max(1, dh);
  // Any earlier area is lost here, so setArea has to follow each call that needs a narrower one.
  area_ = fitLetterbox(drawableW_, drawableH_, 0);  // all of it, until setArea says otherwise
}

Vec2 InputMapper::fromWindow(float x, float y) const {
  float sx = float(drawableW_) / float(windowW_), sy = float(drawableH_) / float(windowH_);
  // Scales, then flips y: with an 800x600 window on a 1600x1200 drawable, (100, 50) becomes (200,
  // 1100).
  return {x * sx, float(drawableH_) - y * sy};
}

Vec2 InputMapper::fromNormalized(float x, float y) const {
  return {x * float(drawableW_), (1.0f - y) * float(drawableH_)};
}

bool InputMapper::idTaken(int id) const {
  if (id == 0 && mouseHeld_) return true;
  return std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerSlot& f) { return f.id == id; });
}

bool InputMapper::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; those are dropped, since the finger events
      // already cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (mouseHeld_ || idTaken(0)) return true;  // a finger is the primary pointer now
      if (!area_.contains(fromWindow(float(e.button.x), float(e.button.y)))) return true;  // the backdrop
      mouseHeld_ = true;
      input.queuePointerDown(0, inArea(fromWindow(float(e.button.x), float(e.button.y))));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (!mouseHeld_) return true;
      mouseHeld_ = false;
      // The move goes first so that the release happens at the final position.
      input.queuePointerMove(0, inArea(fromWindow(float(e.button.x), float(e.button.y))));
      input.queuePointerUp(0);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Without a held button the mouse still moves pointer 0 as a hover, unless a finger owns
      // that id.
      if (!mouseHeld_ && idTaken(0)) return true;
      input.queuePointerMove(0, inArea(fromWindow(float(e.motion.x), float(e.motion.y))));
      return true;
    case SDL_FINGERDOWN: {
      if (!area_.contains(fromNormalized(e.tfinger.x, e.tfinger.y))) return true;  // the backdrop
      // If fingers hold 0 and 1 and the first lifts, the next finger down gets 0 again.
      int id = 0;
      while (idTaken(id)) ++id;
      fingers_.push_back({int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId), id});
      input.queuePointerDown(id, inArea(fromNormalized(e.tfinger.x, e.tfinger.y)));
      return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const FingerSlot& f) {
        return f.touch == int64_t(e.tfinger.touchId) && f.finger == int64_t(e.tfinger.fingerId);
      });
      if (it == fingers_.end()) return true;  // went down before we were listening
      input.queuePointerMove(it->id, inArea(fromNormalized(e.tfinger.x, e.tfinger.y)));
      if (e.type == SDL_FINGERUP) {
        input.queuePointerUp(it->id);
        fingers_.erase(it);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is swallowed, so holding a key queues one press.
      if (e.key.repeat) return true;
      if (auto k = mapKey(e.key.keysym.sym)) input.queueKey(*k, e.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      input.queueText(e.text.text);
      return true;
    case SDL_MOUSEWHEEL:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

void InputMapper::cancelAll(Input& input) {
  if (mouseHeld_) input.queuePointerUp(0, true);
  mouseHeld_ = false;
  for (const FingerSlot& f : fingers_) input.queuePointerUp(f.id, true);
  // With the slots gone, later motion or lift events from these fingers find no match and are
  // ignored.
  fingers_.clear();
}

}  // namespace eng::sdl
