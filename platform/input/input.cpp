#include "platform/input/input.h"

#include <algorithm>

namespace eng {

void Input::queuePointerDown(int id, Vec2 pos) {
  queue_.push_back({Event::Down, id, pos, Key::Count});
}
void Input::queuePointerMove(int id, Vec2 pos) {
  queue_.push_back({Event::Move, id, pos, Key::Count});
}
void Input::queuePointerUp(int id, bool canceled) {
  queue_.push_back({canceled ? Event::Cancel : Event::Up, id, {}, Key::Count});
}
void Input::queueKey(Key key, bool down) {
  queue_.push_back({down ? Event::KeyDown : Event::KeyUp, 0, {}, key});
}
void Input::queueText(const std::string& utf8) {
  pendingText_ += utf8;
}

void Input::beginFrame() {
  // Fingers that ended last frame are gone; the rest start the frame stationary.
  std::erase_if(fingers_, [](const Finger& f) { return !f.live; });
  for (auto& f : fingers_) {
    f.prevPos = f.pos;
    f.phase = TouchPhase::Stationary;
  }
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(keysUp_), std::end(keysUp_), false);
  bool wasHeld = primaryHeld_;
  Vec2 prevPrimary = primaryPos_;
  primaryDown_ = primaryUp_ = false;

  // A press and its release inside one frame (a quick mouse click, a light tap) would show only
  // as Ended, and whatever looks for Began would never see it: the release and everything after
  // it for that pointer wait for the next frame, so the press is seen first.
  std::vector<Event> later;
  auto deferred = [&](int id) {
    return std::any_of(later.begin(), later.end(), [&](const Event& d) { return d.id == id; });
  };
  for (const Event& e : queue_) {
    const bool pointer = e.kind != Event::KeyDown && e.kind != Event::KeyUp;
    if (pointer && deferred(e.id)) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
    if ((e.kind == Event::Up || e.kind == Event::Cancel) && it != fingers_.end() && it->live &&
        it->phase == TouchPhase::Began) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Event::Down:
        if (it == fingers_.end()) {
          fingers_.push_back({e.id, e.pos, e.pos, TouchPhase::Began, true});
        } else {
          it->pos = e.pos;
          it->live = true;
          it->phase = TouchPhase::Began;
        }
        if (e.id == 0) {
          primaryDown_ = true;
          primaryHeld_ = true;
          primaryPos_ = e.pos;
          prevPrimary = e.pos;
        }
        break;
      case Event::Move:
        if (it != fingers_.end() && it->live) {
          it->pos = e.pos;
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        if (e.id == 0) primaryPos_ = e.pos;  // the mouse moves even when no button is held
        break;
      case Event::Up:
      case Event::Cancel:
        if (it != fingers_.end()) {
          it->phase = e.kind == Event::Up ? TouchPhase::Ended : TouchPhase::Canceled;
          it->live = false;
        }
        if (e.id == 0 && (primaryHeld_ || wasHeld)) {
          primaryUp_ = true;
          primaryHeld_ = false;
        }
        break;
      case Event::KeyDown:
        if (!keys_[int(e.key)]) keysDown_[int(e.key)] = true;
        keys_[int(e.key)] = true;
        break;
      case Event::KeyUp:
        if (keys_[int(e.key)]) keysUp_[int(e.key)] = true;
        keys_[int(e.key)] = false;
        break;
    }
  }
  queue_ = std::move(later);
  primaryDelta_ = primaryPos_ - prevPrimary;
  text_ = std::move(pendingText_);
  pendingText_.clear();

  touches_.clear();
  for (const Finger& f : fingers_) touches_.push_back({f.id, f.pos, f.pos - f.prevPos, f.phase});
}

const Touch* Input::touchById(int id) const {
  for (const Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Input::isPointerOverUI(int pointerId) const {
  if (pointerId < 0) pointerId = 0;  // no id: the primary pointer
  for (auto& [id, over] : overUi_)
    if (id == pointerId) return over;
  return false;
}

void Input::setPointerOverUI(int pointerId, bool over) {
  for (auto& p : overUi_)
    if (p.first == pointerId) {
      p.second = over;
      return;
    }
  overUi_.push_back({pointerId, over});
}

}  // namespace eng
