/*
 * View behaviours that poll the scene every frame instead of being notified. The label pop and the
 * show sound keep the last seen state and act only when it differs; mirroring, filling and
 * parallax recompute their result from current values. Both pollers record the opening state in
 * start, so what is already there triggers nothing.
 */
#include "minigames/arcade/view_pieces.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace game::arcade {

void burstAt(const eng::Ref& effect, eng::Vec3 at, int count, eng::Color tint) {
  eng::GameObject* o = effect.get();
  auto* ps = o ? o->getComponent<eng::ParticleSystem>() : nullptr;
  if (!ps) return;
  o->transform().setPosition(at);
  ps->startColor = tint;
  ps->emit(count);
}

void ScorePop::start() {
  rest_ = transform().localScale;
  if (auto* t = getComponent<eng::Text>()) last_ = t->text;
}

void ScorePop::lateUpdate() {
  auto* t = getComponent<eng::Text>();
  if (!t || t->text == last_) return;
  last_ = t->text;
  if (last_.empty()) return;
  // A pop still running is stopped first, so two tweens don't write the scale together. Growth
  // starts from the size saved in start, so rapid changes never add up.
  eng::tween::killAll(world(), gameObject().ref());
  transform().localScale = rest_ * grow;
  eng::tween::scale(world(), gameObject().ref(), rest_, seconds).ease(eng::Ease::OutQuad);
}

void TextMirror::lateUpdate() {
  auto* t = getComponent<eng::Text>();
  eng::Text* from = source.get();
  if (!t || !from) return;
  t->text = from->text.empty() ? fallback : from->text;
}

void FillView::lateUpdate() {
  eng::GameObject* parent = gameObject().parent();
  eng::Camera* cam = parent ? parent->getComponent<eng::Camera>() : nullptr;
  auto* pic = getComponent<eng::SpriteRenderer>();
  if (!cam || !pic || !pic->sprite) return;
  // Height visible at that distance: an orthographic size of 5 gives 10; a 60 degree field of view
  // at distance 20 gives about 23.1.
  float h = cam->orthographic ? 2 * cam->orthographicSize
                              : 2 * distance * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180);
  float w = h * cam->aspect();
  eng::Vec2 size = pic->sprite->worldSize();
  if (size.x <= 0 || size.y <= 0) return;
  // The larger ratio covers both axes: a 16x9 view and a 4x3 picture give max(4, 3) * 1.04 = 4.16.
  float k = std::max(w / size.x, h / size.y) * margin;
  transform().localPosition = {0, 0, distance};
  transform().localRotation = {};
  transform().localScale = {k, k, 1};
}

void SoundOnShow::start() {
  eng::GameObject* t = target.get();
  shown_ = t && t->activeInHierarchy();
}

void SoundOnShow::lateUpdate() {
  eng::GameObject* t = target.get();
  bool shown = t && t->activeInHierarchy();
  if (shown && !shown_)
    if (eng::AudioSource* s = source.get(); s && clip) s->playOneShot(clip);
  shown_ = shown;
}

void Parallax::lateUpdate() {
  eng::GameObject* parent = gameObject().parent();
  if (!parent || tile <= 0) return;
  eng::Vec3 cam = parent->transform().position();
  float travel = (vertical ? cam.y : cam.x) * follow;
  // fmod keeps the sign of travel: with tile 10, travel 23 shifts by -3 and travel -23 by +3.
  float shift = -std::fmod(travel, tile);
  eng::Vec3 p = base;
  (vertical ? p.y : p.x) += shift;
  transform().localPosition = p;
}

}  // namespace game::arcade
