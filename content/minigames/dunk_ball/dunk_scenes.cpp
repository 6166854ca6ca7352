// The three dunk ball scenes, built by code: the menu, the play scene "main" and the shop
// "shop". UI sizes are in the canvas reference units (1440 x 2960).
#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "minigames/dunk_ball/ads.h"
#include "minigames/dunk_ball/ball_manager.h"
#include "minigames/dunk_ball/camera_move.h"
#include "minigames/dunk_ball/destructor.h"
#include "minigames/dunk_ball/exit_game.h"
#include "minigames/dunk_ball/game_manager.h"
#include "minigames/dunk_ball/home.h"
#include "minigames/dunk_ball/scene_pieces.h"
#include "minigames/dunk_ball/shop.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content::dunk {

namespace {

using eng::Color;
using eng::GameObject;
using eng::RectData;
using eng::Vec2;
namespace ui = eng::ui;
namespace db = game::DunkBall;

const Color kSky = Color::rgb255(34, 30, 58);
// Orange is the face button() uses by default; the blue below is passed in for choices beside the
// main one, such as SHOP, BACK and REVIVE.
const Color kButton = Color::rgb255(255, 140, 50);
const Color kButtonAlt = Color::rgb255(90, 170, 230);
const Color kLabel = Color::white();

// Places a rectangle of fixed size at one point of its parent. Both anchors are the same, so the
// size does not stretch with the parent, and the offset counts from the anchor with y upwards:
// {0.5, 1} with offset {0, -260} lies 260 units below the middle of the top edge.
RectData at(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
  return RectData{.anchorMin = anchor, .anchorMax = anchor, .anchoredPosition = offset, .size = size};
}

// Makes bold white text and returns it by reference, so that a caller can restyle it or keep a
// handle to a text whose content changes during play.
eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size) {
  eng::Text& t = ui::makeText(parent, name, text, rect);
  t.fontSize = size;
  t.bold = true;
  t.color = kLabel;
  return t;
}

// Makes a button and restyles what the UI factory built: the face colour goes on the button's own
// image and the text style on its child named "Text". Both are looked up and checked first, so a
// button lacking either part keeps the factory look instead of failing.
eng::Button& button(GameObject& parent, const std::string& name, const std::string& text,
                    const RectData& rect, Color face = kButton, int size = 90) {
  eng::Button& b = ui::makeButton(parent, name, text, rect);
  if (auto* img = b.gameObject().getComponent<eng::Image>()) img->color = face;
  if (GameObject* l = b.gameObject().findChild("Text"))
    if (auto* t = l->getComponent<eng::Text>()) {
      t->fontSize = size;
      t->bold = true;
      t->color = kLabel;
    }
  return b;
}

// Makes the scene's orthographic camera at z -10, looking at sprites that lie at z 0. kCameraSize
// is half the height of the view. Anything parented to this camera needs a local z of 10 to land
// back on the sprite plane, which the walls and the lose trigger of the play scene rely on.
eng::Camera& camera(eng::World& w, Color background) {
  GameObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<eng::Camera>();
  c.orthographic = true;
  c.orthographicSize = kCameraSize;
  c.backgroundColor = background;
  return c;
}

// Gives a sound its own named object. With playOnAwake off it stays silent until something calls
// play. The clip is found by name, so registerMedia has to run first.
eng::AudioSource& soundSource(eng::World& w, const std::string& name, const std::string& clipName) {
  GameObject& o = w.createObject(name);
  auto& a = o.addComponent<eng::AudioSource>();
  a.playOnAwake = false;
  a.clip = sound(w, clipName);
  return a;
}

// Places a picture straight in the world. Scale applies to x and y alone, and a higher order is
// drawn in front: on the menu the ball at 10 passes behind the net at 11 and the rim at 12.
GameObject& worldSprite(eng::World& w, const std::string& name, std::shared_ptr<eng::Sprite> pic,
                        eng::Vec3 pos, float scale = 1, int order = 0) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  o.transform().localScale = {scale, scale, 1};
  o.addComponent<eng::SpriteRenderer>(std::move(pic)).sortingOrder = order;
  return o;
}

// Adds the click as a further listener, so it sits beside the button's action and does not replace
// it.
void clickSound(eng::Button& b, eng::AudioSource& click) {
  b.onClick.addPersistent(eng::Handle<eng::AudioSource>(click), &eng::AudioSource::play);
}

}  // namespace

// ---------------------------------------------------------------- menu

void buildMenuScene(eng::World& w) {
  // Comes first because the sprites and sounds below are fetched by name. Every scene builder here
  // does this, so it does not matter which scene is opened first.
  registerMedia(w);
  camera(w, kSky);
  eng::AudioSource& click = soundSource(w, "soundManager", "dunk/click");

  // A ball drops in above a hoop and keeps turning.
  const BallEntry& first = ballTable()[0];
  GameObject& showBall = worldSprite(w, "menuBall", ballSprite(w, 0, first.look), {0, 9, 0}, 2.2f, 10);
  // The ball is created at y 9 and its slide is given the resting place {0, 2.6}, which is 2 units
  // above the rim at y 0.6.
  auto& slide = showBall.addComponent<db::animate>();
  slide.position = {0, 2.6f};
  showBall.addComponent<db::rotation>().speed = 45;
  worldSprite(w, "menuRim", sprite(w, "dunk/rim"), {0, 0.6f, 0}, 1.6f, 12);
  worldSprite(w, "menuNet", sprite(w, "dunk/net"), {0, -0.1f, 0}, 1.6f, 11);

  GameObject& canvas = ui::makeCanvas(w, "Canvas");
  label(canvas, "Title", "DUNK BALL", at({0.5f, 1}, {1300, 260}, {0, -260}), 180);

  // One object carries both menu components. The handle h serves the play, shop, info and close
  // buttons, while BACK goes to exitGame.
  GameObject& homeObj = w.createObject("HOME");
  auto& home = homeObj.addComponent<db::HOME>();
  auto& exit = homeObj.addComponent<db::exitGame>();
  exit.menuScene = kMenuScene;
  eng::Handle<db::HOME> h(home);

  eng::Button& play = button(canvas, "Play", "PLAY", at({0.5f, 0.5f}, {700, 200}, {0, -420}));
  play.onClick.addPersistent(h, &db::HOME::play);
  eng::Button& shop = button(canvas, "Shop", "SHOP", at({0.5f, 0.5f}, {700, 200}, {0, -680}), kButtonAlt);
  shop.onClick.addPersistent(h, &db::HOME::shop);
  // INFO and BACK share a row: their offsets are 370 apart and each is 330 wide, which leaves a
  // gap of 40 between them.
  eng::Button& info =
      button(canvas, "Info", "INFO", at({0.5f, 0.5f}, {330, 160}, {-185, -920}), kButtonAlt, 70);
  info.onClick.addPersistent(h, &db::HOME::infos);
  eng::Button& back =
      button(canvas, "Back", "BACK", at({0.5f, 0.5f}, {330, 160}, {185, -920}), kButtonAlt, 70);
  back.onClick.addPersistent(eng::Handle<db::exitGame>(exit), &db::exitGame::toMainGame);
  for (eng::Button* b : {&play, &shop, &info, &back}) clickSound(*b, click);

  // The panel stretches over the whole canvas, and its text and close button are its children, so
  // switching the panel on or off takes them along.
  eng::Image& panel = ui::makeImage(canvas, "InfoPanel", ui::stretched(), {0, 0, 0, 0.85f});
  GameObject& panelObj = panel.gameObject();
  label(panelObj, "Heading", "HOW TO PLAY", at({0.5f, 1}, {1200, 200}, {0, -400}), 120);
  eng::Text& how = label(panelObj, "Text",
                         "Tap to kick the ball up: it goes right, then left, then right again.\n\n"
                         "Drop it through the rings. A clean dunk builds a combo; touching the rim "
                         "first scores one point.\n\n"
                         "Do not let the ball fall off the bottom of the screen. Every run pays "
                         "credit for new balls in the shop.",
                         at({0.5f, 0.5f}, {1150, 1300}, {0, 150}), 64);
  // label() makes text bold, which suits headings; this long paragraph goes back to the plain
  // weight.
  how.bold = false;
  eng::Button& close = button(panelObj, "Close", "OK", at({0.5f, 0}, {500, 180}, {0, 420}));
  close.onClick.addPersistent(h, &db::HOME::home);
  clickSound(close, click);
  // HOME is handed the panel before it is hidden, so the menu opens without the instructions but
  // still has a reference through which to reach them.
  home.info = eng::Ref(panelObj);
  panelObj.setActive(false);
}

// ---------------------------------------------------------------- play

void buildPlayScene(eng::World& w) {
  registerMedia(w);
  // The ball is placed as the ball manager is created, so everything below can point at it.
  w.createObject("BallManager").addComponent<db::BallManager>();
  // The lookup goes by the object name "ball". The glow, the highlight, the camera, the game
  // manager and the lose trigger all take this one reference, so creating the ball manager must
  // stay ahead of all of them.
  GameObject* ball = w.find("ball");
  eng::Ref ballRef(ball);

  // Order 9 keeps the glow behind the nets at 11 and the rims at 12.
  GameObject& light = worldSprite(w, "lightball", sprite(w, "dunk/glow"), {-1, 3.5f, 0}, 1.2f, 9);
  light.addComponent<db::follow>().ball = ballRef;
  // A highlight that turns with the ball; it goes and comes back with the light.
  GameObject& spin = w.createObject("ballSpin", &light);
  // The scale multiplies with that of the parent glow: 0.3 times 1.2 shows the star at 0.36 of its
  // own size. Resizing the glow therefore resizes the highlight too.
  spin.transform().localScale = {0.3f, 0.3f, 1};
  auto& spinPic = spin.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/star"));
  spinPic.color = {1, 1, 1, 0.35f};
  spinPic.sortingOrder = 11;
  spin.addComponent<db::followRotation>().ball = ballRef;

  eng::Camera& cam = camera(w, kSky);
  auto& move = cam.gameObject().addComponent<db::cameraMove>();
  move.ball = ballRef;
  // The mover sits on the camera's own object and is also given the camera component itself.
  move.came = eng::Handle<eng::Camera>(cam);
  move.direction = -1;
  // The share of the way the camera closes on a falling ball each step: low enough that a
  // ball left to fall for a few seconds outruns the view and drops into the lose trigger.
  move.smoothTime = 0.015f;

  eng::AudioSource& click = soundSource(w, "soundManager", "dunk/click");
  soundSource(w, "soundManager2", "dunk/bounce");
  eng::AudioSource& loseSound = soundSource(w, "soundManager3", "dunk/lose");

  // ---- the UI ----
  GameObject& canvas = ui::makeCanvas(w, "Canvas");
  eng::Text& scr = label(canvas, "score", "0", at({0.5f, 1}, {900, 220}, {0, -220}), 160);
  // The combo text starts empty, so nothing shows in its place at the start of a run.
  eng::Text& cmb = label(canvas, "combo", "", at({0.5f, 1}, {500, 150}, {0, -400}), 100);
  // The two flame pictures have the same rectangle, so they lie on top of each other to the left
  // of the combo text. Move or resize them together.
  eng::Image& f1 = ui::makeImage(canvas, "flame1", at({0.5f, 1}, {110, 165}, {-260, -400}));
  f1.sprite = sprite(w, "dunk/flame1");
  eng::Image& f2 = ui::makeImage(canvas, "flame2", at({0.5f, 1}, {110, 165}, {-260, -400}));
  f2.sprite = sprite(w, "dunk/flame2");

  // The lose menu is a dark sheet over the whole canvas. Its texts and buttons are children of it,
  // so one setActive call covers the lot.
  GameObject& loseMenu = ui::makeImage(canvas, "loseMenu", ui::stretched(), {0, 0, 0, 0.75f}).gameObject();
  label(loseMenu, "title", "GAME OVER", at({0.5f, 1}, {1200, 220}, {0, -450}), 150);
  label(loseMenu, "scoreLabel", "SCORE", at({0.5f, 0.5f}, {600, 120}, {0, 620}), 70);
  // This shares the name "score" with the running score on the canvas. The game manager tells them
  // apart by handle, scr for the running one and scrm for this one, so a search by name would be
  // ambiguous.
  eng::Text& scrm = label(loseMenu, "score", "0", at({0.5f, 0.5f}, {600, 200}, {0, 480}), 160);
  label(loseMenu, "coinLabel", "CREDIT EARNED", at({0.5f, 0.5f}, {800, 110}, {0, 300}), 60);
  eng::Text& coin = label(loseMenu, "coin", "0", at({0.5f, 0.5f}, {600, 150}, {0, 190}), 110);
  eng::Text& bscr = label(loseMenu, "best", "best : 0", at({0.5f, 0.5f}, {900, 130}, {0, 40}), 80);

  GameObject& managerObj = w.createObject("obstacleManager");
  // The manager is created before the buttons because they need a handle to it. Its own fields are
  // filled further down, once the objects they point at exist.
  auto& gm = managerObj.addComponent<db::gameManager>();
  eng::Handle<db::gameManager> gmh(gm);
  eng::Button& revive =
      button(loseMenu, "revive", "REVIVE", at({0.5f, 0.5f}, {700, 190}, {0, -200}), kButtonAlt);
  revive.onClick.addPersistent(gmh, &db::gameManager::revive);
  eng::Button& replay = button(loseMenu, "replay", "REPLAY", at({0.5f, 0.5f}, {700, 190}, {0, -440}));
  replay.onClick.addPersistent(gmh, &db::gameManager::relpay);
  eng::Button& home = button(loseMenu, "home", "HOME", at({0.5f, 0.5f}, {700, 190}, {0, -680}), kButtonAlt);
  home.onClick.addPersistent(gmh, &db::gameManager::home);

  auto& adsHooks = w.createObject("ads").addComponent<db::ads>();
  // REPLAY and HOME get this as a second action next to the game manager's, with a fixed argument
  // of 1 for REPLAY and 0 for HOME. REVIVE has no such call.
  replay.onClick.addPersistent(eng::Handle<db::ads>(adsHooks), &db::ads::showAds, 1);
  home.onClick.addPersistent(eng::Handle<db::ads>(adsHooks), &db::ads::showAds, 0);
  for (eng::Button* b : {&revive, &replay, &home}) clickSound(*b, click);
  // Hidden once all its children are in place; the game manager gets its reference below.
  loseMenu.setActive(false);

  // ---- the course ----
  for (const std::string& name : sectionTemplateNames())
    if (GameObject* t = w.resources().loadTemplate(name)) gm.obstacles.emplace_back(t);
  // Both fields point at the same template, not at an object placed in the scene. If the template
  // cannot be loaded they stay unset, just as the loop above leaves out a section that cannot be
  // loaded.
  if (GameObject* t = w.resources().loadTemplate(kExplosionBallTemplate)) {
    gm.explosionBall = eng::Ref(t);
    gm.exp = eng::Ref(t);
  }
  // From here the manager receives what it works on: references for whole objects such as the
  // flames and the lose menu, handles for single components such as the texts. A new field of
  // either kind has to be wired here as well.
  gm.ball = ballRef;
  gm.flame1 = eng::Ref(f1.gameObject());
  gm.flame2 = eng::Ref(f2.gameObject());
  gm.loseMenu = eng::Ref(loseMenu);
  gm.revivedb = eng::Ref(revive.gameObject());
  // The lose trigger is given this same glow, so both components act on one object.
  gm.light = eng::Ref(light);
  gm.scr = eng::Handle<eng::Text>(scr);
  gm.cmb = eng::Handle<eng::Text>(cmb);
  gm.scrm = eng::Handle<eng::Text>(scrm);
  gm.coin = eng::Handle<eng::Text>(coin);
  gm.bscr = eng::Handle<eng::Text>(bscr);
  // The combo sound sits on the manager's own object, unlike the others, which soundSource() puts
  // on objects of their own.
  auto& comboSound = managerObj.addComponent<eng::AudioSource>();
  comboSound.playOnAwake = false;
  comboSound.clip = sound(w, "dunk/combo");
  gm.sound = eng::Handle<eng::AudioSource>(comboSound);

  // ---- the side walls, as tall as the view, moving with the camera ----
  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = w.createObject(side < 0 ? "wallL" : "wallR", &cam.gameObject());
    // The camera stands at z -10, so a local z of 10 brings the wall to world z 0, the plane of
    // the other sprites. Being a child of the camera, the wall keeps its place at the side of the
    // view as the camera moves.
    wall.transform().localPosition = {side * kWallX, 0, 10};
    // The unit square and the unit box collider are both stretched by this scale, so picture and
    // collision agree. The wall is 0.4 wide, which puts its inner face 0.2 inside kWallX, and it
    // reaches 3 units past the view at the top and at the bottom.
    wall.transform().localScale = {0.4f, 2 * kCameraSize + 6, 1};
    auto& pic = wall.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/square"));
    pic.color = Color::rgb255(70, 60, 110);
    wall.addComponent<eng::Collider2D>(eng::Collider2D::box({1, 1})).bounciness = 0.3f;
  }

  // ---- the lose trigger, a little below the view, moving with the camera ----
  GameObject& lose = w.createObject("destructor", &cam.gameObject());
  // The box is 1 unit high and centred 1.5 below the view, so it covers the strip from 1 to 2
  // units under the bottom edge. The ball has left the picture by some way before it can reach it.
  lose.transform().localPosition = {0, -(kCameraSize + 1.5f), 10};
  // The box reaches 3 units beyond the centre line of each wall, so there is no way past it at the
  // sides.
  lose.addComponent<eng::Collider2D>(eng::Collider2D::box({2 * kWallX + 6, 1})).isTrigger = true;
  // The trigger needs the ball to watch for, the glow, the manager and the lose sound, so it is
  // built after all four.
  auto& d = lose.addComponent<db::destructor>();
  d.ball = ballRef;
  d.light = eng::Ref(light);
  d.gm = gmh;
  d.d = eng::Handle<eng::AudioSource>(loseSound);
}

// ---------------------------------------------------------------- shop

void buildShopScene(eng::World& w) {
  registerMedia(w);
  camera(w, kSky);
  eng::AudioSource& click = soundSource(w, "soundManager", "dunk/click");

  // The shelf: one display ball per ball number, in order, as the shop object's children.
  GameObject& shelf = w.createObject("shop");
  // The display balls get no position of their own and therefore all lie on this one point, so
  // moving the shelf moves them together.
  shelf.transform().setPosition({0, 1.8f, 0});
  const auto& table = ballTable();
  for (size_t i = 0; i < table.size(); ++i) {
    // The loop index is at once the child position, the ball's number and the number its picture
    // is registered under. Changing the order of the table changes all three, and ball 0 is also
    // the one shown on the menu.
    GameObject& o = w.createObject(table[i].name, &shelf);
    o.transform().localScale = {3.2f, 3.2f, 1};
    o.addComponent<eng::SpriteRenderer>(ballSprite(w, int(i), table[i].look));
    o.addComponent<db::rotation>().speed = 40;
    auto& b = o.addComponent<db::ball>();
    b.price = table[i].price;
    b.number = int(i);
    b.ads = table[i].ads;
    b.numberAds = table[i].numberAds;
  }
  // The shop component is added after the loop, when its display balls are already in place as
  // children.
  auto& s = shelf.addComponent<db::shop>();
  s.addBall = true;
  eng::Handle<db::shop> sh(s);

  GameObject& canvas = ui::makeCanvas(w, "Canvas");
  label(canvas, "Title", "BALL SHOP", at({0.5f, 1}, {1300, 240}, {0, -230}), 150);
  // The caption and the amount are both anchored to the top left corner with the same x offset, so
  // they stay in one column there.
  label(canvas, "creditLabel", "CREDIT", at({0, 1}, {400, 100}, {260, -430}), 60);
  eng::Text& credit = label(canvas, "credit", "0", at({0, 1}, {400, 140}, {260, -540}), 100);
  eng::Text& price = label(canvas, "price", "owned", at({0.5f, 0.5f}, {900, 160}, {0, -420}), 110);

  eng::Button& prev = button(canvas, "prev", "<", at({0, 0.5f}, {220, 300}, {170, 380}), kButtonAlt, 150);
  prev.onClick.addPersistent(sh, &db::shop::prev);
  eng::Button& next = button(canvas, "next", ">", at({1, 0.5f}, {220, 300}, {-170, 380}), kButtonAlt, 150);
  next.onClick.addPersistent(sh, &db::shop::next);
  // BUY, PLAY and WATCH are all centred on the same spot. Two of them active at once would lie on
  // top of each other.
  eng::Button& buy = button(canvas, "buy", "BUY", at({0.5f, 0.5f}, {700, 200}, {0, -680}));
  buy.onClick.addPersistent(sh, &db::shop::buying);
  eng::Button& play = button(canvas, "play", "PLAY", at({0.5f, 0.5f}, {700, 200}, {0, -680}));
  play.onClick.addPersistent(sh, &db::shop::playing);
  eng::Button& watch =
      button(canvas, "watch", "WATCH", at({0.5f, 0.5f}, {700, 240}, {0, -680}), kButtonAlt, 80);
  // The caption moves to the upper part of the button to make room for the count. The anchors are
  // fractions of the button here and the size is zero, meaning nothing is added to the stretch. On
  // a button 240 high the caption runs from 108 to 240 and the count from 0 to 120, so their boxes
  // overlap by 12.
  if (GameObject* l = watch.gameObject().findChild("Text"))
    if (l->transform().rect)
      *l->transform().rect = RectData{.anchorMin = {0, 0.45f}, .anchorMax = {1, 1}, .size = {}};
  eng::Text& adst = label(watch.gameObject(), "count", "X 5",
                          RectData{.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {}}, 70);
  watch.onClick.addPersistent(sh, &db::shop::watch);

  auto& exit = w.createObject("exitGame").addComponent<db::exitGame>();
  exit.menuScene = kMenuScene;
  eng::Button& back = button(canvas, "back", "BACK", at({0.5f, 0}, {500, 170}, {0, 260}), kButtonAlt, 70);
  back.onClick.addPersistent(eng::Handle<db::exitGame>(exit), &db::exitGame::toMenu);
  for (eng::Button* b : {&prev, &next, &buy, &play, &watch, &back}) clickSound(*b, click);

  // The shop gets its buttons as whole objects, so that they can be switched on and off, and the
  // three changing texts as text components.
  s.nextb = eng::Ref(next.gameObject());
  s.prevs = eng::Ref(prev.gameObject());
  s.buy = eng::Ref(buy.gameObject());
  s.play = eng::Ref(play.gameObject());
  s.watchb = eng::Ref(watch.gameObject());
  s.price = eng::Handle<eng::Text>(price);
  s.credit = eng::Handle<eng::Text>(credit);
  s.adst = eng::Handle<eng::Text>(adst);
  // Until the shop starts, only the owned first ball's play button shows.
  watch.gameObject().setActive(false);
}

// ---------------------------------------------------------------- registration

void registerDunkBall(eng::World& world) {
  // The play scene fetches the sections by name and passes over any it cannot load, so the
  // templates have to be registered before that scene is built. The scenes are handed over as
  // functions, to be run when a scene is wanted.
  registerBallTemplates(world);
  registerSectionTemplates(world);
  world.registerScene(kMenuScene, buildMenuScene);
  world.registerScene(kPlayScene, buildPlayScene);
  world.registerScene(kShopScene, buildShopScene);
}

}  // namespace content::dunk
