/*
 * Builds the colour match game from code: the templates of its falling balls and its one scene.
 * registerColorMatch stores the builders; buildScene then lays out the camera and block first,
 * followed by the managers, the interface and the start panel. One table of four tagged colours
 * feeds the block's edges, the ball templates and the start picture, so tags and colours agree
 * throughout. The builders hold no rules of play: they connect the game's components by handles,
 * so an object has to exist before the line that hands it on.
 */
#include "content/minigames/color_match_scene.h"

#include <array>

#include "content/home/ui_build.h"
#include "content/minigames/arcade/arcade_scene.h"
#include "content/minigames/arcade/arcade_ui.h"
#include "content/minigames/color_match_art.h"
#include "content/sounds/arcade_sounds.h"
#include "minigames/arcade/view_pieces.h"
#include "minigames/color_match/dificulties.h"
#include "minigames/color_match/falling_piece.h"
#include "minigames/color_match/feedback.h"
#include "minigames/color_match/game_manager.h"
#include "minigames/color_match/game_start.h"
#include "minigames/color_match/player_cube.h"
#include "minigames/color_match/spawn_manager.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content::minigames {

namespace {

namespace cm = color_match;
using eng::ui::centered;
using eng::ui::pinned;

// The tag goes on both a face of the block and the ball of the same colour, and it also ends the
// template's name, so a change here reaches all of them together.
struct FaceColour {
  const char* tag;
  eng::Color color;
};
// Top, right, bottom, left of the unturned block: the home palette's hues, deep enough to tell
// apart at a glance.
const std::array<FaceColour, 4> kFaces{{
    {"Red", eng::Color::rgb255(255, 96, 128)},
    {"Blue", eng::Color::rgb255(80, 150, 245)},
    {"Green", eng::Color::rgb255(60, 200, 140)},
    {"Yellow", eng::Color::rgb255(255, 196, 50)},
}};

constexpr float kBlockSize = 2.2f;
constexpr float kFaceThickness = 0.3f;
constexpr float kPieceSize = 0.6f;
const BackdropLook kSky{.top = palette::kLilac, .bottom = palette::kSky, .seed = 3};

// The picture goes on a child object, so `turn` (degrees about z) rotates the picture and leaves
// the parent's transform and collider as they were.
eng::GameObject& addPicture(eng::World& world, eng::GameObject& parent, const char* name,
                            std::shared_ptr<eng::Sprite> sprite, int order, float turn = 0) {
  eng::GameObject& s = world.createObject(name, &parent);
  if (turn != 0) s.transform().setLocalEulerAngles({0, 0, turn});
  s.addComponent<eng::SpriteRenderer>(std::move(sprite)).sortingOrder = order;
  return s;
}

// Fills the root object of one ball template. The root takes the tag of the face with the same
// colour, which is what pairs ball and face.
void buildPiece(eng::World& world, eng::GameObject& root, const FaceColour& face) {
  root.tag = face.tag;
  // Radius 0.3, from the same constant as the ball's picture, so the two change size together.
  root.addComponent<eng::Collider2D>(eng::Collider2D::circle(kPieceSize / 2));
  auto& body = root.addComponent<eng::Body2D>();
  body.freezeRotation = true;
  // Before the piece's own rule, which hides it as it lands.
  root.addComponent<game::ColorMatch::PieceFeedback>().color = face.color;
  auto& piece = root.addComponent<game::ColorMatch::FallingPiece>();
  piece.hitSounds = {arcadeSound(world, "Arcade_Catch1"), arcadeSound(world, "Arcade_Catch2")};
  piece.gameOverSounds = {arcadeSound(world, "Arcade_Miss")};
  addPicture(world, root, "Sprite", cm::ballSprite(world, face.tag, face.color, kPieceSize), 2);
  auto& trail = root.addComponent<eng::TrailRenderer>();
  trail.time = 0.25f;
  trail.startWidth = kPieceSize * 0.6f;
  // Fades to the same colour at zero alpha, not to a clear black, so the tail keeps its hue to the
  // end.
  trail.colorGradient = eng::Gradient(eng::Color{face.color.r, face.color.g, face.color.b, 0.5f},
                                      eng::Color{face.color.r, face.color.g, face.color.b, 0});
  trail.sortingOrder = 1;
}

// A slow breathing scale, looping.
std::shared_ptr<eng::AnimatorController> breath(float by) {
  // The curve leaves 1, reaches `by` at 0.8 seconds and is back at 1 at 1.6, so the loop restarts
  // without a jump. Both axes share it, which keeps the proportions.
  auto clip = std::make_shared<eng::AnimationClip>("Breath");
  for (auto p : {eng::AnimProperty::LocalScaleX, eng::AnimProperty::LocalScaleY})
    clip->addCurve("", p, eng::AnimationCurve::smooth({{0, 1}, {0.8f, by}, {1.6f, 1}}));
  auto c = std::make_shared<eng::AnimatorController>();
  c->addState({.name = "Breath", .clip = clip, .loop = true});
  return c;
}

// Makes what lies in the world, not on the canvas. `cube` is an output: it is set to the block's
// PlayerCube, which buildScene later lists among the start panel's scripts.
void buildWorld(eng::World& world, game::ColorMatch::PlayerCube*& cube) {
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 6;
  camera.backgroundColor = palette::kSky;
  skyBehind(world, cam, backdropSprite(world, "colormatch/sky", kSky), 30);

  // Big soft bubbles drifting up behind the block.
  eng::GameObject& bubbles = world.createObject("Bubbles");
  bubbles.transform().setPosition({0, -7.5f, 5});
  auto& rise = bubbles.addComponent<eng::ParticleSystem>();
  rise.shape = eng::EmitterShape::Sphere;
  rise.radius = 3.5f;
  rise.direction = {0, 1, 0};
  rise.emissionRate = 1.2f;
  rise.startLifetime = {9, 13};
  // With lifetimes of 9 to 13 seconds, these speeds carry a bubble between 0.5 * 9 = 4.5 and 1.1 *
  // 13 = 14.3 units.
  rise.startSpeed = {0.5f, 1.1f};
  rise.startSize = {0.4f, 1.1f};
  rise.startColor = eng::Color{1, 1, 1, 0.3f};
  rise.sprite = particleSprite(world, ParticleArt::Dot);
  rise.sortingOrder = -50;
  rise.seed = 5;

  eng::GameObject& shadow = world.createObject("BlockShadow");
  // The block's lower side is at -2 - 1.1 = -3.1 and the shadow's centre at -2 - 1.364 = -3.364.
  // The shadow is not a child of the block, so it stays flat when the block turns.
  shadow.transform().setPosition({0, -2 - kBlockSize * 0.62f, 0});
  shadow.transform().localScale = {kBlockSize * 1.2f, 0.5f, 1};
  shadow.addComponent<eng::SpriteRenderer>(shadowSprite(world)).sortingOrder = -1;

  // The block, with one tagged collider per face.
  eng::GameObject& block = world.createObject("Block");
  block.transform().setPosition({0, -2, 0});
  cube = &block.addComponent<game::ColorMatch::PlayerCube>();
  addPicture(world, block, "Body", cm::blockSprite(world, kBlockSize - kFaceThickness), 0);
  // (2.2 - 0.3) / 2 = 0.95 from the block's centre to the middle of an edge; half a thickness
  // more, 0.15, gives the outer side at 1.1.
  const float off = (kBlockSize - kFaceThickness) / 2;
  // Must keep the order of kFaces, since one index picks from both.
  const std::array<eng::Vec2, 4> offsets{{{0, off}, {off, 0}, {0, -off}, {-off, 0}}};
  for (size_t i = 0; i < kFaces.size(); ++i) {
    eng::GameObject& face = world.createObject(kFaces[i].tag, &block);
    face.tag = kFaces[i].tag;
    face.transform().localPosition = {offsets[i].x, offsets[i].y, 0};
    // Indices 1 and 3 are the right and left sides. Their colliders get width and height swapped
    // while the flat picture is turned by 90 degrees, so the face object itself stays unturned.
    bool vertical = i % 2 == 1;
    eng::Vec2 size = vertical ? eng::Vec2{kFaceThickness, kBlockSize} : eng::Vec2{kBlockSize, kFaceThickness};
    // The boxes run the full 2.2 of the block, so neighbours overlap in a 0.3 square at the
    // corners and leave no gap there.
    face.addComponent<eng::Collider2D>(eng::Collider2D::box(size));
    // Each edge a little shorter than the block, so the four meet at the corners like a frame.
    addPicture(
        world, face, "Sprite",
        cm::edgeSprite(world, kFaces[i].tag, kFaces[i].color, kBlockSize - kFaceThickness, kFaceThickness), 1,
        vertical ? 90.0f : 0.0f);
  }

  // Where a ball lands: sparkles of its colour on a catch, shards on a miss.
  eng::GameObject& catchBurst = world.createObject("CatchBurst");
  addBurst(world, catchBurst,
           {.art = ParticleArt::Twinkle,
            .colors = {eng::Color::white(), eng::Color{1, 1, 1, 0.8f}},
            .speed = {2.5f, 6},
            .size = {0.15f, 0.35f},
            .gravity = 0.4f});
  eng::GameObject& missBurst = world.createObject("MissBurst");
  addBurst(world, missBurst,
           {.art = ParticleArt::Shard,
            .colors = {palette::kInk, eng::Color::white()},
            .speed = {3, 7},
            .size = {0.15f, 0.3f},
            .lifetime = {0.5f, 0.9f},
            .gravity = 1.2f});
}

// Loads the ball templates by name, so they have to be registered before this runs.
void buildScene(eng::World& world) {
  using namespace game::ColorMatch;
  eng::Resources& res = world.resources();
  PlayerCube* cube = nullptr;
  buildWorld(world, cube);

  eng::GameObject& managers = world.createObject("GameManager");
  auto& source = managers.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& gm = managers.addComponent<GameManager>();
  auto& spawn = managers.addComponent<SpawnManager>();
  auto& ramp = managers.addComponent<Dificulties>();
  ramp.SM = eng::Handle<SpawnManager>(spawn);
  // The name must match the one built in registerColorMatch. A template that isn't found is
  // skipped, so the list can be shorter than kFaces.
  for (const FaceColour& f : kFaces)
    if (eng::GameObject* t = res.loadTemplate(std::string("ColorMatch/Piece ") + f.tag))
      spawn.SpawnPieces.push_back(t->ref());
  gm.clickSfx = arcadeSound(world, "Arcade_Click");
  // Both home buttons, the corner one and the start panel's, leave through this handle.
  eng::Handle<GameManager> gmh(gm);

  // The interface: the way home, the score and best, the countdown.
  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  eng::Button& corner = homeButton(canvas, res);
  corner.onClick.addPersistent(gmh, &GameManager::LeaveGame);
  gm.scoreText =
      eng::Handle<eng::Text>(pillLabel(canvas, "Score", pinned({0.5f, 1}, {640, 170}, {0, -45}), res, 76));
  gm.bestText =
      eng::Handle<eng::Text>(arcadeLabel(canvas, "Best", "", pinned({0.5f, 1}, {900, 100}, {0, -230}), 56));
  // Starts empty. The pop, the tick feedback and its sound source all sit on this text's object,
  // and SpawnManager gets a handle to the same text.
  eng::Text& countdown =
      arcadeLabel(canvas, "Countdown", "", centered({700, 320}, {0, 560}), 230, palette::kPinkDeep);
  countdown.gameObject().addComponent<game::arcade::ScorePop>().grow = 1.6f;
  auto& tick = countdown.gameObject().addComponent<CountdownFeedback>();
  auto& tickSource = countdown.gameObject().addComponent<eng::AudioSource>();
  tickSource.playOnAwake = false;
  tick.source = eng::Handle<eng::AudioSource>(tickSource);
  tick.tickClip = arcadeSound(world, "Arcade_Tick");
  tick.goClip = arcadeSound(world, "Arcade_Go");
  spawn.CountdownText = eng::Handle<eng::Text>(countdown);

  GameOverPanel over = gameOverPanel(
      world, canvas,
      {.scoreCaption = "", .score = "GameOverText", .scoreSize = 110, .scoreLines = 2, .home = "BackButton"});
  gm.gameoverPanel = over.root->ref();
  gm.panelAlpha = eng::Handle<eng::FadeGroup>(over.fade);
  gm.gameoverText = eng::Handle<eng::Text>(over.score);
  // Reads gm.bestText, so it has to come after the label has been stored there.
  showBestOf(over, gm.bestText);
  gm.ReplayBtn = eng::Handle<eng::Button>(over.replay);
  gm.backBtn = eng::Handle<eng::Button>(over.home);
  clickSounds(world, {&corner, over.home});

  // The start panel, over everything until the game starts.
  eng::Image& startPanel = screenBackdrop(world, canvas, "StartPanel", "colormatch/sky", true);
  eng::GameObject& sp = startPanel.gameObject();
  // Relies on screenBackdrop having put a FadeGroup on the panel.
  auto& startFade = *sp.getComponent<eng::FadeGroup>();
  auto& starter = sp.addComponent<GameStart>();
  starter.startPanel = sp.ref();
  starter.panelAlpha = eng::Handle<eng::FadeGroup>(startFade);
  // The panel covers the corner button, so it carries a home button of its own.
  eng::Button& leave = homeButton(sp, res);
  leave.onClick.addPersistent(gmh, &GameManager::LeaveGame);
  clickSounds(world, {&leave});
  eng::Text& title =
      arcadeLabel(sp, "Title", "COLOR", centered({1200, 260}, {0, 1020}), 210, palette::kPinkDeep);
  title.gameObject().addComponent<eng::Animator>(breath(1.06f));
  arcadeLabel(sp, "Title2", "MATCH", centered({1200, 260}, {0, 800}), 210, palette::kSkyDeep);
  const eng::Color faces[4] = {kFaces[0].color, kFaces[1].color, kFaces[2].color, kFaces[3].color};
  eng::Image& preview = eng::ui::makeImage(sp, "Preview", centered({720, 720}, {0, 180}));
  preview.sprite = cm::previewSprite(world, faces);
  // The picture is decoration and must not catch a tap meant for the panel behind it.
  preview.raycastTarget = false;
  preview.gameObject().addComponent<eng::Animator>(breath(1.04f));
  arcadeLabel(sp, "HowTo", "Tap left or right to turn the block.\nCatch every ball on its own color!",
              centered({1300, 260}, {0, -420}), 64);
  eng::GameObject& hintPill = pillImage(sp, "HintPill", centered({1040, 190}, {0, -820}), res).gameObject();
  eng::Text& hint = arcadeLabel(hintPill, "TapHint", "TAP BELOW TO START", eng::ui::stretched(), 72);
  starter.TapHint = eng::Handle<eng::Text>(hint);
  // This FadeGroup sits on the text, not on the pill, so the hint can fade while the pill stays.
  starter.hintAlpha = eng::Handle<eng::FadeGroup>(hint.gameObject().addComponent<eng::FadeGroup>());
  // The gameplay scripts go in as plain components, so one list can hold four different types.
  // `cube` comes from buildWorld.
  starter.gameScripts = {eng::Handle<eng::Component>(gm), eng::Handle<eng::Component>(spawn),
                         eng::Handle<eng::Component>(ramp), eng::Handle<eng::Component>(cube)};
}

}  // namespace

// Nothing is built here. Each builder keeps its own copy of `f`, as it runs after the loop has
// moved on.
void registerColorMatch(eng::World& world) {
  for (const FaceColour& f : kFaces)
    world.resources().registerTemplate(std::string("ColorMatch/Piece ") + f.tag,
                                       [f](eng::World& w, eng::GameObject& root) { buildPiece(w, root, f); });
  world.registerScene(kColorMatchScene, buildScene);
}

}  // namespace content::minigames
