// The course sections: 10 units tall (local y from -5 to 5), between the side walls that move
// with the camera, holding rings, rims, one-way rings and obstacles. Difficulty 0 sections are static; 1
// brings one-way rings and moving bars; 2 spinners and moving rings; 3 everything together.
#include <functional>

#include "content/minigames/arcade/arcade_scene.h"
#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "content/minigames/dunk_ball/dunk_burst.h"
#include "minigames/dunk_ball/obstacle.h"
#include "minigames/dunk_ball/ring_manager.h"
#include "minigames/dunk_ball/scene_pieces.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/mesh_renderer.h"

namespace content::dunk {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using game::DunkBall::obstacle;

// The home palette's deep hues: still bars lilac, sliding bars sky, spinners pink, lids lemon.
const Color kBarColor = Color::rgb255(160, 125, 235);
const Color kMoverColor = Color::rgb255(110, 165, 240);
const Color kSpinnerColor = Color::rgb255(240, 110, 160);
const Color kLidColor = Color::rgb255(250, 200, 80, 170);

// Makes an object under `parent` at a position in the parent's own space. The angle is in degrees
// about z, and a positive one raises the right end. Because positions are local, a whole section
// or ring can be moved by moving its root.
GameObject& child(eng::World& w, GameObject& parent, const std::string& name, Vec2 at, float angle = 0) {
  GameObject& o = w.createObject(name, &parent);
  o.transform().localPosition = {at.x, at.y, 0};
  if (angle != 0) o.transform().setLocalEulerAngles({0, 0, angle});
  return o;
}

// A glossy picture of `size` units on an object scaled to `size` (its collider is a unit box):
// the picture's own object undoes the scale, so the rounded ends keep their shape.
void barPicture(eng::World& w, GameObject& o, Vec2 size, Color color, int order = 0) {
  GameObject& pic = w.createObject("pic", &o);
  pic.transform().localScale = {1 / size.x, 1 / size.y, 1};
  pic.addComponent<eng::SpriteRenderer>(barSprite(w, size.x, size.y, color)).sortingOrder = order;
}

// A solid bar: a box collider scaled to it and its glossy picture.
void barShape(eng::World& w, GameObject& o, Vec2 size, Color color) {
  o.transform().localScale = {size.x, size.y, 1};
  auto& col = o.addComponent<eng::Collider2D>(eng::Collider2D::box({1, 1}));
  col.bounciness = 0.2f;
  barPicture(w, o, size, color);
}

// Gives the object a body that is moved by code and not by gravity or hits. It returns the same
// object, so the call can be wrapped around child().
GameObject& kinematic(GameObject& o) {
  o.addComponent<eng::Body2D>().bodyType = eng::BodyType2D::Kinematic;
  return o;
}

// A fixed bar 0.25 thick. The bars beside a wall are tilted so that their lower end points to the
// middle, negative angles on the left and positive on the right, which makes a ball roll back into
// play.
void bar(eng::World& w, GameObject& root, Vec2 at, float length, float angle) {
  barShape(w, child(w, root, "bar", at, angle), {length, 0.25f}, kBarColor);
}

void bumper(eng::World& w, GameObject& root, Vec2 at) {
  GameObject& o = child(w, root, "bumper", at);
  o.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/bumper"));
  o.transform().localScale = {0.6f, 0.6f, 1};
  o.addComponent<eng::Collider2D>(eng::Collider2D::circle(0.5f)).bounciness = 0.8f;
}

// A bumper that drifts back and forth `distance` units, on y when `vertical`: a ball kept bouncing
// on it by a steady beat of taps is thrown off sooner or later.
void floater(eng::World& w, GameObject& root, Vec2 at, int distance, bool vertical) {
  GameObject& o = kinematic(child(w, root, "floater", at));
  auto& m = o.addComponent<game::DunkBall::movement>();
  m.distance = distance;
  m.y = vertical;
  m.speed = 1;
  GameObject& shape = child(w, o, "bumper", {});
  shape.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/bumper"));
  shape.transform().localScale = {0.6f, 0.6f, 1};
  shape.addComponent<eng::Collider2D>(eng::Collider2D::circle(0.5f)).bounciness = 0.8f;
}

// A bar that slides back and forth `distance` units, on y when `vertical`.
void movingBar(eng::World& w, GameObject& root, Vec2 at, float length, int distance, bool vertical) {
  // The outer object carries the body and the movement and stays unscaled and level. Size and tilt
  // belong to the child, so they do not affect the path.
  GameObject& o = kinematic(child(w, root, "mover", at));
  auto& m = o.addComponent<game::DunkBall::movement>();
  m.distance = distance;
  m.y = vertical;
  m.speed = 1;
  GameObject& shape = child(w, o, "shape", {}, 10);  // tilted: nothing comes to rest on it
  barShape(w, shape, {length, 0.25f}, kMoverColor);
}

// A bar turning about its middle. The sign of `speed` sets the direction, and the tips sweep a
// circle of half the length, so a length of 2.2 needs 1.1 units free all round.
void spinner(eng::World& w, GameObject& root, Vec2 at, float length, float speed) {
  GameObject& o = kinematic(child(w, root, "spinner", at));
  o.addComponent<game::DunkBall::rotation>().speed = speed;
  GameObject& shape = child(w, o, "shape", {});
  barShape(w, shape, {length, 0.25f}, kSpinnerColor);
}

// The defaults describe a plain fixed ring. moveVertical has no effect while moveDistance is 0.
// Callers name the fields in braces, and C++ requires them in the order declared here.
struct RingOptions {
  bool oneWay = false;
  int moveDistance = 0;  // 0: fixed
  bool moveVertical = false;
};

// A ring with its rim line at `at`: "dad" (rim picture, the two rim balls with their touch
// triggers, the net "bound"), the scoring "trigger" and the hidden "explosion". A one-way ring
// adds a "lid" across the opening, opened by "ring2" above and closed by "ring3" below.
void ring(eng::World& w, GameObject& root, Vec2 at, RingOptions opt = {}) {
  GameObject& r = child(w, root, opt.oneWay ? "oneWayRing" : "ring", at);
  if (opt.moveDistance != 0) {
    kinematic(r);
    auto& m = r.addComponent<game::DunkBall::movement>();
    m.distance = opt.moveDistance;
    m.y = opt.moveVertical;
    m.speed = 1;
  }
  const float half = 0.8f;

  GameObject& dad = child(w, r, "dad", {});
  auto& rimPic = dad.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/rim"));
  rimPic.sortingOrder = 12;  // the front half, in front of the ball
  child(w, dad, "rimBack", {}).addComponent<eng::SpriteRenderer>(sprite(w, "dunk/rim_back")).sortingOrder = 9;
  for (float side : {-1.0f, 1.0f}) {
    GameObject& rimBall = child(w, dad, side < 0 ? "rimL" : "rimR", {side * half, 0});
    rimBall.addComponent<eng::Collider2D>(eng::Collider2D::circle(0.08f)).bounciness = 0.35f;
    GameObject& touch = child(w, rimBall, "touch", {});
    touch.addComponent<eng::Collider2D>(eng::Collider2D::circle(0.2f)).isTrigger = true;
    touch.addComponent<game::DunkBall::touchCounter>();
  }
  GameObject& bound = child(w, dad, "bound", {0, -0.45f});
  bound.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/net")).sortingOrder = 11;

  GameObject& explosion = child(w, r, "explosion", {0, -0.3f});
  explosion.addComponent<DunkBurst>().radius = 1.0f;
  minigames::addBurst(w, explosion,
                      {.art = minigames::ParticleArt::Twinkle,
                       .colors = {Color::rgb255(255, 226, 110), Color::rgb255(255, 170, 200), Color::white()},
                       .speed = {2, 5},
                       .size = {0.15f, 0.35f},
                       .gravity = 0.3f,
                       .count = 26});
  for (int i = 0; i < 8; ++i) {
    GameObject& spark = child(w, explosion, "spark", {});
    auto& sr = spark.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/star"));
    sr.color = i % 2 ? Color::rgb255(255, 210, 80) : Color::rgb255(255, 140, 60);
    sr.sortingOrder = 13;
  }
  explosion.setActive(false);

  GameObject& trigger = child(w, r, "trigger", {0, -0.35f});
  trigger.addComponent<eng::Collider2D>(eng::Collider2D::box({0.8f, 0.2f})).isTrigger = true;
  auto& swish = trigger.addComponent<eng::AudioSource>();
  swish.playOnAwake = false;
  swish.clip = sound(w, "Arcade_Swish");
  auto& rm = trigger.addComponent<game::DunkBall::ringManager>();
  rm.bound = eng::Ref(bound);
  rm.dad = eng::Ref(dad);
  rm.explosion = eng::Ref(explosion);
  rm.sound = eng::Handle<eng::AudioSource>(swish);

  if (opt.oneWay) {
    GameObject& lid = child(w, dad, "lid", {0, 0.02f});
    lid.transform().localScale = {2 * half, 0.06f, 1};
    barPicture(w, lid, {2 * half, 0.08f}, kLidColor, 10);
    auto& lidCol = lid.addComponent<eng::Collider2D>(eng::Collider2D::box({1, 1}));
    GameObject& above = child(w, r, "ring2", {0, 0.55f});
    above.addComponent<eng::Collider2D>(eng::Collider2D::box({1.4f, 0.3f})).isTrigger = true;
    above.addComponent<game::DunkBall::ring2>().col = eng::Handle<eng::Collider2D>(lidCol);
    GameObject& below = child(w, r, "ring3", {0, -1.1f});
    below.addComponent<eng::Collider2D>(eng::Collider2D::box({1.4f, 0.3f})).isTrigger = true;
    below.addComponent<game::DunkBall::ring3>().col = eng::Handle<eng::Collider2D>(lidCol);
  }
}

// One row of the course table: the template name, the difficulty put on the root, and the function
// that fills an empty root with pieces.
struct SectionEntry {
  std::string name;
  int difficulty;
  std::function<void(eng::World&, GameObject&)> build;
};

const std::vector<SectionEntry>& sections() {
  static const std::vector<SectionEntry> table = {
      // ---- difficulty 0: rings and still pieces ----
      // Every run opens with this one: the first kick (right) and the next (left) drop the
      // ball into its two rings.
      {"dunk_easy_open", 0,
       [](eng::World& w, GameObject& s) {
         ring(w, s, {1.3f, 2.0f});
         ring(w, s, {-1.2f, -2.4f});
         bar(w, s, {2.4f, -3.8f}, 1.4f, 25);
       }},
      // The others ask for a tap at the right moment: bumpers and bars over the rings knock a
      // ball kicked up blindly back down, spinners and sliders sweep the way, and a ball that
      // falls for long drops out of the view.
      {"dunk_easy_ledges", 0,
       [](eng::World& w, GameObject& s) {
         floater(w, s, {-2.3f, 4.2f}, 2, false);
         ring(w, s, {-1.3f, 2});
         bar(w, s, {2.3f, -0.5f}, 1.6f, 20);
         ring(w, s, {0.9f, -3});
       }},
      {"dunk_easy_bumpers", 0,
       [](eng::World& w, GameObject& s) {
         floater(w, s, {-1, 3.6f}, 2, false);
         floater(w, s, {2.4f, 3.2f}, 1, true);
         ring(w, s, {0, 1});
         bumper(w, s, {-1.5f, -2.5f});
         bumper(w, s, {1.5f, -2.5f});
       }},
      {"dunk_easy_pair", 0,
       [](eng::World& w, GameObject& s) {
         floater(w, s, {-1.3f, 4}, 1, true);
         ring(w, s, {-1.3f, 2.2f});
         floater(w, s, {0.3f, 0.4f}, 2, false);
         ring(w, s, {1.3f, -2.2f});
       }},
      {"dunk_easy_funnel", 0,
       [](eng::World& w, GameObject& s) {
         // Steep, so nothing rests on them: they only steer a falling ball into the ring.
         bar(w, s, {-2.4f, 3.2f}, 1.6f, -50);
         bar(w, s, {2.4f, 3.2f}, 1.6f, 50);
         ring(w, s, {0, 0.5f});
         floater(w, s, {-2.3f, -1.4f}, 2, false);
         ring(w, s, {-1.3f, -3.5f});
       }},
      // ---- difficulty 1: one-way rings and sliding bars ----
      {"dunk_oneway_slider", 1,
       [](eng::World& w, GameObject& s) {
         movingBar(w, s, {1.2f, 3.8f}, 1.4f, -3, false);
         ring(w, s, {0, 1.5f}, {.oneWay = true});
         floater(w, s, {-2.2f, -0.6f}, 1, true);
         movingBar(w, s, {-1.8f, -3.2f}, 1.6f, 4, false);
       }},
      {"dunk_oneway_pair", 1,
       [](eng::World& w, GameObject& s) {
         ring(w, s, {-1.3f, 2.2f});
         floater(w, s, {1.2f, 1.2f}, 1, false);
         ring(w, s, {1.3f, -2}, {.oneWay = true});
         bumper(w, s, {-1.8f, -3.2f});
       }},
      {"dunk_sliding_ring", 1,
       [](eng::World& w, GameObject& s) {
         spinner(w, s, {1.8f, 3.2f}, 1.4f, 160);
         ring(w, s, {-1.5f, 0.5f}, {.moveDistance = 3});
         floater(w, s, {1.9f, -1.6f}, 1, true);
       }},
      // ---- difficulty 2: spinners and moving rings ----
      {"dunk_spinner_ring", 2,
       [](eng::World& w, GameObject& s) {
         spinner(w, s, {0, 2.5f}, 2.2f, 150);
         floater(w, s, {-2, -0.5f}, 1, true);
         floater(w, s, {2, -1.5f}, 1, true);
         ring(w, s, {0, -2.5f});
       }},
      {"dunk_lift_ring", 2,
       [](eng::World& w, GameObject& s) {
         spinner(w, s, {1.5f, 3.2f}, 1.2f, -180);
         ring(w, s, {1.3f, -1.5f}, {.moveDistance = 2, .moveVertical = true});
         bar(w, s, {-2, 1}, 1.8f, -15);
         movingBar(w, s, {-1.8f, -3.5f}, 1.2f, 3, false);
       }},
      {"dunk_twin_spinners", 2,
       [](eng::World& w, GameObject& s) {
         floater(w, s, {-1, 4}, 2, false);
         spinner(w, s, {-1.6f, 2.5f}, 1.6f, -170);
         spinner(w, s, {1.6f, 2.5f}, 1.6f, 170);
         ring(w, s, {0, -1.5f}, {.oneWay = true});
       }},
      // ---- difficulty 3: everything at once ----
      {"dunk_hard_gauntlet", 3,
       [](eng::World& w, GameObject& s) {
         spinner(w, s, {0, 3}, 2.4f, 200);
         ring(w, s, {-1.2f, 0}, {.oneWay = true, .moveDistance = 2});
         movingBar(w, s, {-1, -3.5f}, 1.4f, 3, false);
       }},
      {"dunk_hard_zigzag", 3,
       [](eng::World& w, GameObject& s) {
         bar(w, s, {-2.2f, 3}, 1.8f, -20);
         bar(w, s, {2.2f, 0.5f}, 1.8f, 20);
         ring(w, s, {-0.6f, -2.5f}, {.moveDistance = 2, .moveVertical = true});
         spinner(w, s, {2, -3.8f}, 1.2f, 260);
       }},
  };
  return table;
}

}  // namespace

// The names in table order, collected once. The play scene loads the sections in this order, so
// the opening section comes first in the game manager's list and has to remain the first row.
const std::vector<std::string>& sectionTemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SectionEntry& s : sections()) out.push_back(s.name);
    return out;
  }();
  return names;
}

void registerSectionTemplates(eng::World& world) {
  for (size_t i = 0; i < sections().size(); ++i) {
    world.resources().registerTemplate(sections()[i].name, [i](eng::World& w, GameObject& root) {
      const SectionEntry& entry = sections()[i];
      root.addComponent<obstacle>().difficulty = entry.difficulty;
      entry.build(w, root);
    });
  }

  world.resources().registerTemplate(kExplosionBallTemplate, [](eng::World& w, GameObject& root) {
    auto& burst = root.addComponent<DunkBurst>();
    burst.radius = 2.0f;
    burst.seconds = 0.7f;
    burst.destroyWhenDone = true;
    minigames::addBurst(
        w, root,
        {.art = minigames::ParticleArt::Dot,
         .colors = {Color::rgb255(255, 170, 200), Color::rgb255(210, 185, 255), Color::white()},
         .speed = {3, 7},
         .size = {0.15f, 0.4f},
         .lifetime = {0.3f, 0.65f},
         .gravity = 0.8f,
         .count = 40});
    for (int i = 0; i < 12; ++i) {
      GameObject& spark = w.createObject("spark", &root);
      auto& sr = spark.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/star"));
      sr.color = i % 3 == 0 ? Color::white() : Color::rgb255(255, 120 + 10 * i, 60);
      sr.sortingOrder = 14;
    }
  });
}

}  // namespace content::dunk
