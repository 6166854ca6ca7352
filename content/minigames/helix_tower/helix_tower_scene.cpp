/*
 * Builds the tower game's world object by object and wires its scripts together through handles.
 * The shared media and the two layer ids come first, because every ring piece needs them. The ball
 * and its feedback script follow, then the two followers that take the ball as their target. The
 * UI comes last: its buttons call the level controller, and it creates the score label that is
 * handed to the feedback script afterwards. The rules of play live in the attached components; the
 * code here sets their starting values.
 */
#include "content/minigames/helix_tower/helix_tower_scene.h"

#include <string>
#include <vector>

#include "content/minigames/helix_tower/helix_media.h"
#include "minigames/helix_tower/ball.h"
#include "minigames/helix_tower/base_control.h"
#include "minigames/helix_tower/error.h"
#include "minigames/helix_tower/level_controller.h"
#include "minigames/helix_tower/score_trigger.h"
#include "minigames/helix_tower/tower_view.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/ui_factory.h"

namespace content {

namespace {

using namespace game::HelixTower;
using namespace helix;

// Both pointers are taken by value and then moved, so the caller's media stays valid and all
// pieces built from it share the same mesh and material objects.
void addModel(eng::GameObject& o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
  o.addComponent<eng::MeshFilter>(std::move(mesh));
  o.addComponent<eng::MeshRenderer>(std::move(material));
}

// The sectors that hold danger pieces on ring `index`: none on the first rings, then one or
// two among the solid sectors.
std::vector<bool> dangerSectors(eng::World& world, int index) {
  std::vector<bool> danger(kSectors, false);
  // Returns before any random draw. With kSafeRings at 1, ring 0 is all safe and ring 1 is the
  // first with danger pieces.
  if (index < kSafeRings) return danger;
  int count = world.random().range(1, 3);
  while (count > 0) {
    // Draws from sectors 2 to 11, so a danger piece can't land in the gap.
    int k = world.random().range(kGapSectors, kSectors);
    // A repeated sector is drawn again without lowering the count, so the ring gets exactly the
    // number chosen. The loop can end because at most 2 of the 10 solid sectors are wanted; a
    // count above 10 would never finish.
    if (danger[size_t(k)]) continue;
    danger[size_t(k)] = true;
    --count;
  }
  return danger;
}

// The sectors and the gap's score slabs all hang under the cylinder, so turning it moves them
// together, while the ring object and its own trigger plate stay put.
void buildRing(eng::World& world, const HelixMedia& media, eng::GameObject& tower, int index, int groundLayer,
               int dangerLayer) {
  eng::GameObject& ring = world.createObject("Ring " + std::to_string(index), &tower);
  // Ring 0 sits at y 0 and each next ring 4 lower: ring 3 is at -12 and the last, ring 7, at -28.
  ring.transform().localPosition = {0, -kRingSpacing * float(index), 0};
  // The ring's own trigger: a plate under the ring that the ball reaches only through a gap,
  // below the gap's score colliders.
  auto& below = ring.addComponent<eng::BoxCollider>();
  below.isTrigger = true;
  // The plate spans -1.1 to -1.3, while the score slabs lie at -0.4 to -0.6, so a falling ball
  // meets the slabs first. Raising the plate above them would swap the order of the two events.
  below.center = {0, -1.2f, 0};
  below.size = {2 * kOuterRadius, 0.2f, 2 * kOuterRadius};

  eng::GameObject& cylinder = world.createObject("Cylinder", &ring);
  std::vector<bool> danger = dangerSectors(world, index);
  // Skipping sectors 0 and 1 leaves 0 to 60 degrees open. The ball's spot on the -Z side is at 270
  // degrees, the seam between sectors 8 and 9, so an unturned ring has solid pieces under it.
  for (int k = kGapSectors; k < kSectors; ++k) {
    bool isDanger = danger[size_t(k)];
    eng::GameObject& piece =
        world.createObject((isDanger ? "Danger " : "Segment ") + std::to_string(k), &cylinder);
    // The ball's ground mask holds only the Ground layer, so this choice keeps danger pieces out
    // of what counts as ground.
    piece.layer = isDanger ? dangerLayer : groundLayer;
    addModel(piece, media.sectors[k], isDanger ? media.danger : media.safe);
    auto& collider = piece.addComponent<eng::MeshCollider>();
    collider.mesh = media.sectors[k];
    // A trigger reports the touch but does not hold the ball up, so the bounce has to come from a
    // script.
    collider.isTrigger = true;
    if (isDanger) piece.addComponent<Error>();
  }
  eng::GameObject& gap = world.createObject("Gap", &cylinder);
  auto& score = gap.addComponent<ScoreTrigger>();
  // One ScoreTrigger is given both slabs: a ball of radius 0.3 falling along the 30 degree seam
  // between them touches both in a single pass.
  for (int k = 0; k < kGapSectors; ++k) {
    auto& collider = gap.addComponent<eng::MeshCollider>();
    collider.mesh = media.gapSlabs[k];
    collider.isTrigger = true;
    score.colliders.emplace_back(&collider);
  }
  auto& control = ring.addComponent<BaseControl>();
  control.speed = kTurnSpeed;
  control.cylinders.push_back(cylinder.ref());
}

eng::Text& label(eng::GameObject& parent, std::string name, std::string text, const eng::RectData& rect,
                 int fontSize, eng::Color color) {
  eng::Text& t = eng::ui::makeText(parent, std::move(name), std::move(text), rect);
  t.fontSize = fontSize;
  t.alignment = eng::TextAnchor::MiddleCenter;
  t.bold = true;
  t.color = color;
  // Labels let pointer hits through, so a drag or press that starts on the text is not caught by
  // it.
  t.raycastTarget = false;
  return t;
}

eng::Button& button(eng::GameObject& parent, std::string name, std::string text, const eng::RectData& rect,
                    eng::Color face) {
  eng::Button& b = eng::ui::makeButton(parent, std::move(name), std::move(text), rect);
  if (auto* image = b.gameObject().getComponent<eng::Image>()) image->color = face;
  // Relies on makeButton naming the caption's object "Text".
  if (auto* t = b.gameObject().findChild("Text")->getComponent<eng::Text>()) {
    t->fontSize = 72;
    t->bold = true;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->color = eng::Color::white();
  }
  return b;
}

void buildUi(eng::World& world, LevelController& level) {
  const eng::Color ink = eng::Color::white();
  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  eng::Handle<LevelController> target(&level);

  eng::Text& score = label(canvas, "Score", "0",
                           eng::RectData{.anchorMin = {0.5f, 1},
                                         .anchorMax = {0.5f, 1},
                                         .pivot = {0.5f, 1},
                                         .anchoredPosition = {0, -160},
                                         .size = {700, 260}},
                           160, ink);
  level.scoreText = eng::Handle<eng::Text>(&score);

  eng::Button& menu = button(canvas, "Menu", "Home",
                             eng::RectData{.anchorMin = {0, 1},
                                           .anchorMax = {0, 1},
                                           .pivot = {0, 1},
                                           .anchoredPosition = {48, -48},
                                           .size = {300, 140}},
                             eng::Color{1, 1, 1, 0.25f});
  menu.onClick.addPersistent(target, &LevelController::Func_LoadMain);

  eng::Text& hint = label(canvas, "Hint", "Drag to turn the tower",
                          eng::RectData{.anchorMin = {0.5f, 0},
                                        .anchorMax = {0.5f, 0},
                                        .pivot = {0.5f, 0},
                                        .anchoredPosition = {0, 260},
                                        .size = {1200, 160}},
                          72, ink);
  eng::tween::fade(world, hint.gameObject().ref(), 0, 0.8f).delay(2.5f);

  eng::Image& panel =
      eng::ui::makeImage(canvas, "GameOverPanel", eng::ui::stretched(), {0.05f, 0.05f, 0.12f, 0.72f});
  eng::GameObject& p = panel.gameObject();
  p.addComponent<eng::FadeGroup>();
  p.addComponent<FadeInOnShow>();
  label(p, "Title", "GAME OVER", eng::ui::centered({1200, 260}, {0, 420}), 150, ink);
  eng::Button& home =
      button(p, "Home", "Home", eng::ui::centered({640, 190}, {0, 0}), eng::Color::rgb255(86, 148, 255));
  home.onClick.addPersistent(target, &LevelController::Func_LoadMain);
  eng::Button& retry =
      button(p, "Retry", "Retry", eng::ui::centered({640, 190}, {0, -260}), eng::Color::rgb255(255, 160, 64));
  retry.onClick.addPersistent(target, &LevelController::ReloadScene);
  // Switched off once the title and buttons are in place, so showing the whole panel later takes
  // one switch on this object.
  p.setActive(false);
  level.gameOverPanel = p.ref();
}

}  // namespace

void buildHelixTowerScene(eng::World& world) {
  HelixMedia media = helixMedia(world);
  int groundLayer = eng::layers(world).define("Ground");
  int dangerLayer = eng::layers(world).define("Danger");
  const float ballY = kBallStartHeight;

  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  // With ballY at 2.5 the camera stands at y 6 and looks at y 1. The position has to be set before
  // lookAt, which aims from where the camera is.
  cam.transform().setPosition({0, ballY + 3.5f, -10});
  cam.transform().lookAt({0, ballY - 1.5f, 0});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.backgroundColor = eng::Color::rgb255(52, 58, 96);

  auto& level = world.createObject("LevelController").addComponent<LevelController>();

  eng::GameObject& tower = world.createObject("Tower");
  eng::GameObject& pillar = world.createObject("Pillar", &tower);
  addModel(pillar, media.pillar, media.pillarMaterial);
  for (int i = 0; i < kRings; ++i) buildRing(world, media, tower, i, groundLayer, dangerLayer);

  eng::GameObject& ballObject = world.createObject("Ball");
  ballObject.tag = "Player";
  // 1.65 is midway between the inner radius 0.7 and the outer radius 2.6, on the camera's side of
  // the axis.
  ballObject.transform().setPosition({0, ballY, -kBallFromAxis});
  auto& body = ballObject.addComponent<eng::Rigidbody>();
  body.mass = kBallMass;
  // The ball only ever moves up and down; the tower turns under it.
  body.constraints =
      eng::Rigidbody::kFreezePositionX | eng::Rigidbody::kFreezePositionZ | eng::Rigidbody::kFreezeRotation;
  auto& sphere = ballObject.addComponent<eng::SphereCollider>();
  sphere.radius = kBallRadius;
  auto& ball = ballObject.addComponent<Ball>();
  ball.ground = eng::layerMask({groundLayer});
  eng::GameObject& model = world.createObject("Model", &ballObject);
  addModel(model, media.ball, media.ballMaterial);
  auto& source = ballObject.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& feedback = ballObject.addComponent<TowerFeedback>();
  feedback.source = eng::Handle<eng::AudioSource>(&source);
  feedback.bounceClip = media.bounce;
  feedback.breakClip = media.crunch;
  feedback.loseClip = media.lose;
  // Copied from the ball, so this must stay after the line that sets ball.ground.
  feedback.ground = ball.ground;
  feedback.squashModel = model.ref();

  auto& camFollow = cam.addComponent<FollowBall>();
  camFollow.target = ballObject.ref();
  // The same 3.5 as the camera's starting height above the ball; change the two together.
  camFollow.offsetY = 3.5f;
  auto& pillarFollow = pillar.addComponent<FollowBall>();
  pillarFollow.target = ballObject.ref();
  pillarFollow.offsetY = -8;

  buildUi(world, level);
  // Must run after buildUi, which creates the label. The path depends on the names "Canvas" and
  // "Score"; if either changes, scoreLabel is left unset.
  if (eng::GameObject* score = world.find("Canvas/Score")) feedback.scoreLabel = score->ref();
}

void registerHelixTower(eng::World& world) {
  world.registerScene(kHelixTowerScene, buildHelixTowerScene);
}

}  // namespace content
