// The three dunk ball scenes, built by code: the menu, the play scene "main" and the shop
// "shop". UI sizes are in the canvas reference units (1440 x 2960).
#include "content/home/ui_build.h"
#include "content/minigames/arcade/arcade_scene.h"
#include "content/minigames/arcade/arcade_ui.h"
#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "minigames/arcade/view_pieces.h"
#include "minigames/dunk_ball/ads.h"
#include "minigames/dunk_ball/ball_manager.h"
#include "minigames/dunk_ball/camera_move.h"
#include "minigames/dunk_ball/destructor.h"
#include "minigames/dunk_ball/exit_game.h"
#include "minigames/dunk_ball/game_manager.h"
#include "minigames/dunk_ball/home.h"
#include "minigames/dunk_ball/kick_feedback.h"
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
namespace mg = content::minigames;
namespace palette = content::home::palette;
using ui::centered;
using ui::pinned;

// Both anchors are the same point, so nothing stretches: `size` is taken as it is, in canvas
// units, and `offset` is measured from that point. With anchor {0.5, 1} and offset {0, -330} the
// element hangs 330 units below the middle of the top edge, whatever the canvas height.
RectData at(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
  return RectData{.anchorMin = anchor, .anchorMax = anchor, .anchoredPosition = offset, .size = size};
}

// Each scene builder calls this once. The play scene also keeps the returned camera, to put the
// follow component on it and to hang the walls, lid and lose trigger under it.
eng::Camera& camera(eng::World& w) {
  GameObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  // The course lies at z 0 and the camera looks at it from z -10. Objects parented to the camera
  // therefore need a local z of 10 to land back in the plane of play (-10 + 10 = 0); change this
  // value and theirs must follow.
  cam.transform().setPosition({0, 0, -10});
  auto& c = cam.addComponent<eng::Camera>();
  c.orthographic = true;
  c.orthographicSize = kCameraSize;
  c.backgroundColor = palette::kLilac;
  // The court at dusk, with soft lights drifting up past it as the camera follows the ball.
  mg::skyBehind(w, cam, sprite(w, "dunk/sky"), 40);
  // Order -90 keeps the lights behind the hoops, bars and ball pictures, whose orders here start
  // at 0.
  mg::parallaxBand(w, cam,
                   {.name = "Lights",
                    .picture = sprite(w, "dunk/bokeh"),
                    .scale = 2,
                    .base = {0, 0, 30},
                    .follow = 0.35f,
                    .vertical = true,
                    .sortingOrder = -90});
  return c;
}

// The source stays silent until something calls play on it, because playOnAwake is switched off.
// Each caller picks the object's name, so several sources can live in one scene, each with its own
// clip.
eng::AudioSource& soundSource(eng::World& w, const std::string& name, const std::string& clipName) {
  GameObject& o = w.createObject(name);
  auto& a = o.addComponent<eng::AudioSource>();
  a.playOnAwake = false;
  a.clip = sound(w, clipName);
  return a;
}

// The object has no parent, so `pos` is a world position. Only x and y are scaled. A higher
// `order` is drawn in front, which is how the hoop and ball pictures are layered although they
// share z 0.
GameObject& worldSprite(eng::World& w, const std::string& name, std::shared_ptr<eng::Sprite> pic,
                        eng::Vec3 pos, float scale = 1, int order = 0) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(pos);
  o.transform().localScale = {scale, scale, 1};
  o.addComponent<eng::SpriteRenderer>(std::move(pic)).sortingOrder = order;
  return o;
}

// Adds a listener beside those the button already has, so the sound never replaces the button's
// action. The source must belong to the same scene as the button.
void clickSound(eng::Button& b, eng::AudioSource& click) {
  b.onClick.addPersistent(eng::Handle<eng::AudioSource>(click), &eng::AudioSource::play);
}

}  // namespace

// ---------------------------------------------------------------- menu

void buildMenuScene(eng::World& w) {
  eng::Resources& res = w.resources();
  camera(w);
  eng::AudioSource& click = soundSource(w, "soundManager", "Arcade_Click");

  // A ball drops in above a hoop and keeps turning.
  const BallEntry& first = ballTable()[0];
  // The ball's order 10 lies between the back of the rim (9) and the net (11) and front rim (12),
  // so it is drawn as if inside the hoop wherever the two overlap. Keep the four orders in this
  // sequence.
  GameObject& showBall = worldSprite(w, "menuBall", ballSprite(w, 0, first.look), {0, 9, 0}, 2.2f, 10);
  auto& slide = showBall.addComponent<db::animate>();
  // The ball is created at y 9 and given 2.6 as its place to slide to, which is 2 units above the
  // rim at y 0.6.
  slide.position = {0, 2.6f};
  showBall.addComponent<db::rotation>().speed = 45;
  worldSprite(w, "menuRimBack", sprite(w, "dunk/rim_back"), {0, 0.6f, 0}, 1.6f, 9);
  worldSprite(w, "menuRim", sprite(w, "dunk/rim"), {0, 0.6f, 0}, 1.6f, 12);
  worldSprite(w, "menuNet", sprite(w, "dunk/net"), {0, -0.1f, 0}, 1.6f, 11);

  GameObject& canvas = ui::makeCanvas(w, "Canvas");
  mg::arcadeLabel(canvas, "Title", "DUNK", at({0.5f, 1}, {1300, 240}, {0, -330}), 200, eng::Color::white());
  mg::arcadeLabel(canvas, "Title2", "BALL", at({0.5f, 1}, {1300, 240}, {0, -540}), 200, palette::kLemon);

  GameObject& homeObj = w.createObject("HOME");
  // The component is made before the buttons because their listeners need a handle to it. Its
  // `info` field can only be filled at the end of the builder, once the panel exists.
  auto& home = homeObj.addComponent<db::HOME>();
  auto& exit = homeObj.addComponent<db::exitGame>();
  exit.menuScene = kMenuScene;
  eng::Handle<db::HOME> h(home);

  eng::Button& back = mg::homeButton(canvas, res);
  back.onClick.addPersistent(eng::Handle<db::exitGame>(exit), &db::exitGame::toMainGame);
  eng::Button& play = mg::arcadeButton(canvas, "Play", centered({820, 230}, {0, -520}), res, "ui/button_mint",
                                       "ui/icon_play", "PLAY", 90);
  play.onClick.addPersistent(h, &db::HOME::play);
  eng::Button& shop = mg::arcadeButton(canvas, "Shop", centered({820, 200}, {0, -780}), res,
                                       "ui/button_lemon", "ui/icon_bag", "SHOP");
  shop.onClick.addPersistent(h, &db::HOME::shop);
  eng::Button& info = mg::arcadeButton(canvas, "Info", centered({820, 200}, {0, -1010}), res,
                                       "ui/button_lilac", "ui/icon_star", "HOW TO PLAY", 64);
  info.onClick.addPersistent(h, &db::HOME::infos);
  // The panel's OK button is missing from this list because it is not built yet; it gets its click
  // sound separately below.
  for (eng::Button* b : {&play, &shop, &info, &back}) clickSound(*b, click);

  GameObject& panelObj = mg::screenBackdrop(w, canvas, "InfoPanel", "dunk/sky").gameObject();
  mg::pillImage(panelObj, "Card", centered({1220, 1700}, {0, 40}), res);
  mg::arcadeLabel(panelObj, "Heading", "HOW TO PLAY", centered({1100, 200}, {0, 760}), 110,
                  palette::kPinkDeep);
  eng::Text& how = mg::arcadeLabel(panelObj, "Text",
                                   "Tap to kick the ball up: it goes right, then left, then right again.\n\n"
                                   "Drop it through the rings. A clean dunk builds a combo; touching the rim "
                                   "first scores one point.\n\n"
                                   "Do not let the ball fall off the bottom of the screen. Every run pays "
                                   "credit for new balls in the shop.",
                                   centered({1050, 1100}, {0, 80}), 62);
  how.bold = false;
  eng::Button& close = mg::arcadeButton(panelObj, "CloseButton", centered({640, 200}, {0, -620}), res,
                                        "ui/button_sky", "ui/icon_back", "OK");
  close.onClick.addPersistent(h, &db::HOME::home);
  clickSound(close, click);
  // The panel is filled and wired while active and hidden only as the last step. This reference is
  // what HOME keeps to reach it afterwards.
  home.info = eng::Ref(panelObj);
  panelObj.setActive(false);
}

// ---------------------------------------------------------------- play

void buildPlayScene(eng::World& w) {
  eng::Resources& res = w.resources();
  // The ball is placed as the ball manager is created, so everything below can point at it.
  GameObject& managerOfBall = w.createObject("BallManager");
  managerOfBall.addComponent<db::BallManager>();
  // The lookup must come after the component is added, since that is what puts the ball in the
  // world. Swap the two and `ball` is null, and the light, the highlight, the camera, the game
  // manager and the lose trigger are all handed a reference to nothing.
  GameObject* ball = w.find("ball");
  eng::Ref ballRef(ball);

  GameObject& light = worldSprite(w, "lightball", sprite(w, "dunk/glow"), {-1, 3.5f, 0}, 1.2f, 9);
  light.addComponent<db::follow>().ball = ballRef;
  // A highlight that turns with the ball; it goes and comes back with the light.
  GameObject& spin = w.createObject("ballSpin", &light);
  // The highlight is a child of the light, so the scales multiply: 0.3 times the light's 1.2 gives
  // 0.36 in world units.
  spin.transform().localScale = {0.3f, 0.3f, 1};
  auto& spinPic = spin.addComponent<eng::SpriteRenderer>(sprite(w, "dunk/star"));
  // At 35 percent opacity the star only tints what lies under it. Its order 11 puts it in front of
  // the glow, which has order 9.
  spinPic.color = {1, 1, 1, 0.35f};
  spinPic.sortingOrder = 11;
  spin.addComponent<db::followRotation>().ball = ballRef;

  eng::Camera& cam = camera(w);
  auto& move = cam.gameObject().addComponent<db::cameraMove>();
  move.ball = ballRef;
  move.came = eng::Handle<eng::Camera>(cam);
  // Near the top of the view the camera heads for 8 below the ball: it sinks, and the lid at
  // the top of the view (below) pushes the ball down with it, so no beat of taps keeps the ball
  // hovering above the course.
  move.direction = -8;
  // The share of the way the camera closes on a falling ball each step: low enough that a
  // ball left to fall for a second or two outruns the view and drops into the lose trigger.
  move.smoothTime = 0.01f;

  eng::AudioSource& click = soundSource(w, "soundManager", "Arcade_Click");
  soundSource(w, "soundManager2", "Arcade_Bounce");
  eng::AudioSource& loseSound = soundSource(w, "soundManager3", "Arcade_Fall");

  // Every kick: a thump and a puff under the ball.
  GameObject& puff = w.createObject("KickPuff");
  mg::addBurst(w, puff,
               {.art = mg::ParticleArt::Dot,
                .colors = {Color::white(), palette::kCream},
                .speed = {0.8f, 2},
                .size = {0.12f, 0.28f},
                .lifetime = {0.25f, 0.45f},
                .gravity = 0.2f});
  auto& kick = managerOfBall.addComponent<db::KickFeedback>();
  // The handle has to be set first, because the next line reaches the source through it. Kicks get
  // a source of their own on the ball manager's object, apart from the click, fall and combo
  // sounds.
  kick.source = eng::Handle<eng::AudioSource>(managerOfBall.addComponent<eng::AudioSource>());
  kick.source->playOnAwake = false;
  kick.clip = sound(w, "Arcade_Kick");
  kick.puff = puff.ref();

  // ---- the UI ----
  GameObject& canvas = ui::makeCanvas(w, "Canvas");
  GameObject& managerObj = w.createObject("obstacleManager");
  auto& gm = managerObj.addComponent<db::gameManager>();
  // The manager is created ahead of the widgets so that every button can be wired to this handle.
  // Its own fields stay empty until the course part below, when the texts, flames and panel exist
  // to be handed over.
  eng::Handle<db::gameManager> gmh(gm);
  eng::Button& corner = mg::homeButton(canvas, res);
  corner.onClick.addPersistent(gmh, &db::gameManager::home);
  eng::Text& scr = mg::pillLabel(canvas, "score", pinned({0.5f, 1}, {440, 200}, {0, -40}), res, 110, "0");
  // The combo text starts empty, so nothing shows beside the score before the first combo is
  // written into it.
  eng::Text& cmb =
      mg::arcadeLabel(canvas, "combo", "", pinned({0.5f, 1}, {500, 150}, {40, -260}), 100, palette::kLemon);
  cmb.gameObject().addComponent<game::arcade::ScorePop>().grow = 1.5f;
  // Both flame pictures use the same rectangle, so move them together. They do not take part in
  // raycasts: a tap that lands on a flame is not caught by it.
  eng::Image& f1 = ui::makeImage(canvas, "flame1", pinned({0.5f, 1}, {120, 180}, {-200, -245}));
  f1.sprite = sprite(w, "dunk/flame1");
  f1.raycastTarget = false;
  eng::Image& f2 = ui::makeImage(canvas, "flame2", pinned({0.5f, 1}, {120, 180}, {-200, -245}));
  f2.sprite = sprite(w, "dunk/flame2");
  f2.raycastTarget = false;

  // The strings name the objects and captions of the panel; the panel's general "note" slot
  // carries the credit here, and its "extra" button is the revive. The lines below dereference the
  // root, the three texts and the three buttons directly, so the panel has to supply all seven.
  mg::GameOverPanel over = mg::gameOverPanel(w, canvas,
                                             {.root = "loseMenu",
                                              .title = "title",
                                              .score = "score",
                                              .best = "best",
                                              .note = "coin",
                                              .noteCaption = "CREDIT",
                                              .noteIcon = "ui/icon_coin",
                                              .extra = "revive",
                                              .extraCaption = "REVIVE",
                                              .extraFace = "ui/button_lilac",
                                              .replay = "replay",
                                              .home = "home"});
  GameObject& loseMenu = *over.root;
  eng::Text& scrm = *over.score;
  eng::Text& coin = *over.note;
  eng::Text& bscr = *over.best;
  eng::Button& revive = *over.extra;
  revive.onClick.addPersistent(gmh, &db::gameManager::revive);
  eng::Button& replay = *over.replay;
  replay.onClick.addPersistent(gmh, &db::gameManager::relpay);
  eng::Button& home = *over.home;
  home.onClick.addPersistent(gmh, &db::gameManager::home);

  auto& adsHooks = w.createObject("ads").addComponent<db::ads>();
  // The ads hook is a second listener, added after the game manager's own on the same button. The
  // last argument tells the two buttons apart: 1 for replay, 0 for home.
  replay.onClick.addPersistent(eng::Handle<db::ads>(adsHooks), &db::ads::showAds, 1);
  home.onClick.addPersistent(eng::Handle<db::ads>(adsHooks), &db::ads::showAds, 0);
  for (eng::Button* b : {&revive, &replay, &home, &corner}) clickSound(*b, click);
  loseMenu.setActive(false);
  // The component that watches the lose panel sits on the canvas and not on the panel, which was
  // just switched off. It plays through the click's source but brings a clip of its own.
  auto& chime = canvas.addComponent<game::arcade::SoundOnShow>();
  chime.target = loseMenu.ref();
  chime.source = eng::Handle<eng::AudioSource>(click);
  chime.clip = sound(w, "Arcade_GameOver");

  // ---- the course ----
  for (const std::string& name : sectionTemplateNames())
    if (GameObject* t = res.loadTemplate(name)) gm.obstacles.emplace_back(t);
  // A template that cannot be loaded is passed over, here and in the loop above, so the course can
  // end up with fewer sections than there are names. The manager receives the templates
  // themselves, not copies placed in the world, and both fields point at the same one.
  if (GameObject* t = res.loadTemplate(kExplosionBallTemplate)) {
    gm.explosionBall = eng::Ref(t);
    gm.exp = eng::Ref(t);
  }
  gm.ball = ballRef;
  gm.flame1 = eng::Ref(f1.gameObject());
  gm.flame2 = eng::Ref(f2.gameObject());
  gm.loseMenu = eng::Ref(loseMenu);
  gm.revivedb = eng::Ref(revive.gameObject());
  gm.light = eng::Ref(light);
  // Two sets of texts go to the manager: `scr` and `cmb` are the ones at the top of the screen
  // during play, while `scrm`, `coin` and `bscr` belong to the lose panel.
  gm.scr = eng::Handle<eng::Text>(scr);
  gm.cmb = eng::Handle<eng::Text>(cmb);
  gm.scrm = eng::Handle<eng::Text>(scrm);
  gm.coin = eng::Handle<eng::Text>(coin);
  gm.bscr = eng::Handle<eng::Text>(bscr);
  auto& comboSound = managerObj.addComponent<eng::AudioSource>();
  comboSound.playOnAwake = false;
  comboSound.clip = sound(w, "Arcade_Combo");
  gm.sound = eng::Handle<eng::AudioSource>(comboSound);

  // ---- the side walls, as tall as the view, moving with the camera ----
  for (float side : {-1.0f, 1.0f}) {
    // Being a child of the camera, the wall needs no code to follow it. The loop makes the left
    // wall for side -1 and the right one for side 1.
    GameObject& wall = w.createObject(side < 0 ? "wallL" : "wallR", &cam.gameObject());
    wall.transform().localPosition = {side * kWallX, 0, 10};
    // An orthographic view is twice its size value high, so the extra 6 leaves the wall 3 units
    // longer than the view at each end.
    const Vec2 size{0.4f, 2 * kCameraSize + 6};
    wall.transform().localScale = {size.x, size.y, 1};
    GameObject& pic = w.createObject("pic", &wall);
    // Undoes the wall's scale for the picture alone: 0.4 times 1 / 0.4 is 1, so the bar sprite,
    // already made at the right size, is not stretched. The collider stays on the wall itself and
    // does take the scale, turning its unit box into the full 0.4 wide wall.
    pic.transform().localScale = {1 / size.x, 1 / size.y, 1};
    pic.addComponent<eng::SpriteRenderer>(barSprite(w, size.x, size.y, palette::kLilacDeep)).sortingOrder = 5;
    wall.addComponent<eng::Collider2D>(eng::Collider2D::box({1, 1})).bounciness = 0.3f;
  }

  // ---- the lose trigger, a little below the view, moving with the camera ----
  GameObject& lose = w.createObject("destructor", &cam.gameObject());
  // The trigger box added below is 1 unit high and not scaled, so its top edge is at kCameraSize +
  // 0.6 - 0.5, or 0.1 below the bottom of the view. A ball has to reach past the visible edge to
  // touch it.
  lose.transform().localPosition = {0, -(kCameraSize + 0.6f), 10};

  // ---- the lid along the top of the view, moving with the camera ----
  GameObject& lid = w.createObject("ceiling", &cam.gameObject());
  // The lid is 0.6 high and centred 0.3 above the view, so its lower face lies exactly on the top
  // edge of the screen. Change the height and this offset must become half of the new value.
  lid.transform().localPosition = {0, kCameraSize + 0.3f, 10};
  // The width runs from the centre of one wall to the centre of the other, so no gap is left at
  // the corners.
  lid.transform().localScale = {2 * kWallX, 0.6f, 1};
  lid.addComponent<eng::Collider2D>(eng::Collider2D::box({1, 1})).bounciness = 0.2f;
  // As a trigger it reports the ball without stopping it. It reaches 3 units beyond the centre of
  // each wall, so a ball at the very side is still caught.
  lose.addComponent<eng::Collider2D>(eng::Collider2D::box({2 * kWallX + 6, 1})).isTrigger = true;
  auto& d = lose.addComponent<db::destructor>();
  d.ball = ballRef;
  d.light = eng::Ref(light);
  d.gm = gmh;
  d.d = eng::Handle<eng::AudioSource>(loseSound);
}

// ---------------------------------------------------------------- shop

void buildShopScene(eng::World& w) {
  eng::Resources& res = w.resources();
  camera(w);
  eng::AudioSource& click = soundSource(w, "soundManager", "Arcade_Click");

  // The shelf: one display ball per ball number, in order, as the shop object's children.
  GameObject& shelf = w.createObject("shop");
  shelf.transform().setPosition({0, 1.8f, 0});
  // The glow is a separate object at the shelf's position and not a child of it, because the
  // shelf's children stand for the ball numbers: an extra child would shift them.
  worldSprite(w, "shelfGlow", sprite(w, "dunk/glow"), {0, 1.8f, 0}, 3.6f, 1);
  const auto& table = ballTable();
  for (size_t i = 0; i < table.size(); ++i) {
    GameObject& o = w.createObject(table[i].name, &shelf);
    // The display balls get no offset, so they all sit on the same spot at the centre of the
    // shelf.
    o.transform().localScale = {3.2f, 3.2f, 1};
    o.addComponent<eng::SpriteRenderer>(ballSprite(w, int(i), table[i].look)).sortingOrder = 2;
    o.addComponent<db::rotation>().speed = 40;
    auto& b = o.addComponent<db::ball>();
    b.price = table[i].price;
    // The number is the index in the ball table and also the child's place on the shelf.
    // Reordering the table changes both together, along with the number given to ballSprite.
    b.number = int(i);
    b.ads = table[i].ads;
    b.numberAds = table[i].numberAds;
  }
  // Added after the loop, so that all the balls are already under the shelf when the component
  // comes to life.
  auto& s = shelf.addComponent<db::shop>();
  s.addBall = true;
  eng::Handle<db::shop> sh(s);

  GameObject& canvas = ui::makeCanvas(w, "Canvas");
  auto& exit = w.createObject("exitGame").addComponent<db::exitGame>();
  exit.menuScene = kMenuScene;
  eng::Button& back = mg::homeButton(canvas, res, "BackButton");
  back.onClick.addPersistent(eng::Handle<db::exitGame>(exit), &db::exitGame::toMenu);
  mg::arcadeLabel(canvas, "Title", "BALL SHOP", at({0.5f, 1}, {1100, 200}, {0, -330}), 140, Color::white());
  // The pill, the coin icon and the credit text are all pinned to the top right corner, so they
  // keep together on any canvas width.
  mg::pillImage(canvas, "creditPill", pinned({1, 1}, {420, 160}, {-40, -50}), res);
  home::artPicture(canvas, "creditIcon", pinned({1, 1}, {100, 100}, {-335, -80}), res, "ui/icon_coin");
  eng::Text& credit = mg::arcadeLabel(canvas, "credit", "0", pinned({1, 1}, {260, 160}, {-60, -50}), 80);
  // The pill and the price text use the same rectangle; move or resize them as a pair.
  mg::pillImage(canvas, "pricePill", centered({640, 170}, {0, -380}), res);
  eng::Text& price = mg::arcadeLabel(canvas, "price", "owned", centered({640, 170}, {0, -380}), 90);
  price.gameObject().addComponent<game::arcade::ScorePop>();

  eng::Button& prev = mg::arcadeButton(canvas, "prev", at({0, 0.5f}, {200, 260}, {170, 380}), res,
                                       "ui/button_lilac", "ui/icon_play");
  // The same arrow icon serves both directions: a scale of -1 on x mirrors it to point the other
  // way. Only the icon is flipped, not the button.
  if (GameObject* icon = prev.gameObject().findChild("Icon")) icon->transform().localScale = {-1, 1, 1};
  prev.onClick.addPersistent(sh, &db::shop::prev);
  eng::Button& next = mg::arcadeButton(canvas, "next", at({1, 0.5f}, {200, 260}, {-170, 380}), res,
                                       "ui/button_lilac", "ui/icon_play");
  next.onClick.addPersistent(sh, &db::shop::next);
  // Buy, play and watch are centred on the same point, {0, -680}, so they lie on top of each other
  // when shown together. The shop gets a reference to each of them below.
  eng::Button& buy = mg::arcadeButton(canvas, "buy", centered({780, 220}, {0, -680}), res, "ui/button_lemon",
                                      "ui/icon_coin", "BUY", 84);
  buy.onClick.addPersistent(sh, &db::shop::buying);
  eng::Button& play = mg::arcadeButton(canvas, "play", centered({780, 220}, {0, -680}), res, "ui/button_mint",
                                       "ui/icon_play", "PLAY", 84);
  play.onClick.addPersistent(sh, &db::shop::playing);
  eng::Button& watch = mg::arcadeButton(canvas, "watch", centered({780, 250}, {0, -680}), res,
                                        "ui/button_pink", "ui/icon_heart", "WATCH", 72);
  // The label gives up the lower part of the button to the count. With an empty size, a text fills
  // just the area between its anchors: on the 780 x 250 button the label gets 585 x 137.5 and the
  // count 585 x 112.5. Both start at a quarter of the width, leaving the left side to the icon.
  if (GameObject* l = watch.gameObject().findChild("Text"))
    if (l->transform().rect)
      *l->transform().rect = RectData{.anchorMin = {0.25f, 0.45f}, .anchorMax = {1, 1}, .size = {}};
  // As a child of the watch button, the count appears and disappears with it.
  eng::Text& adst =
      mg::arcadeLabel(watch.gameObject(), "count", "X 5",
                      RectData{.anchorMin = {0.25f, 0.05f}, .anchorMax = {1, 0.5f}, .size = {}}, 64);
  watch.onClick.addPersistent(sh, &db::shop::watch);
  for (eng::Button* b : {&prev, &next, &buy, &play, &watch, &back}) clickSound(*b, click);

  // The shop was created before the canvas so that the buttons could be wired to its handle; these
  // references complete it and need the finished widgets.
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
  // Run this before the play scene is built: its builder loads the sections and the ball explosion
  // by template name and silently leaves out a name it does not find, which would give a course
  // without sections instead of an error.
  registerBallTemplates(world);
  registerSectionTemplates(world);
  world.registerScene(kMenuScene, buildMenuScene);
  world.registerScene(kPlayScene, buildPlayScene);
  world.registerScene(kShopScene, buildShopScene);
}

}  // namespace content::dunk
