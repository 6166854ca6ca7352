/*
 * Builds the tower game's scene in code when the registered scene is loaded. buildHelixTowerScene
 * gets the media and the layers first, then makes the camera, the level controller, the tower with
 * its rings, the ball and the canvas, and links them through handles and object references. The
 * order follows those links: the rings and the ball need the layers, the two followers need the
 * ball, and the buttons need the level controller.
 */
#include "content/minigames/helix_tower/helix_tower_scene.h"

#include <string>
#include <vector>

#include "content/minigames/arcade/arcade_scene.h"
#include "content/minigames/arcade/arcade_ui.h"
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
using namespace content::minigames;
using eng::ui::centered;
using eng::ui::pinned;

// Both pointers are taken by value and moved on, so the rings share one mesh per sector number
// instead of holding copies.
void addModel(eng::GameObject& o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
  o.addComponent<eng::MeshFilter>(std::move(mesh));
  o.addComponent<eng::MeshRenderer>(std::move(material));
}

// The sectors that hold danger pieces on ring `index`: none on the first rings, then one or
// two among the solid sectors.
std::vector<bool> dangerSectors(eng::World& world, int index) {
  std::vector<bool> danger(kSectors, false);
  // Returns before a random number is drawn, so ring 0 takes nothing from the world's random
  // sequence.
  if (index < kSafeRings) return danger;
  int count = world.random().range(1, 3);
  while (count > 0) {
    // The upper bound has to be exclusive: the draw must stay within 2 to 11, as the vector has 12
    // entries. Starting at kGapSectors keeps danger out of the gap.
    int k = world.random().range(kGapSectors, kSectors);
    // A sector drawn twice is drawn again without lowering count, so the pieces end up on
    // different sectors. The loop can finish because there are ten sectors to choose from and few
    // pieces to place.
    if (danger[size_t(k)]) continue;
    danger[size_t(k)] = true;
    --count;
  }
  return danger;
}

// Makes one ring at 4 * index units below the tower's origin, so ring 3 sits at -12. Ten solid
// pieces and the gap go under "Cylinder", while the plate trigger stays on the ring object itself,
// apart from what is turned.
void buildRing(eng::World& world, const HelixMedia& media, eng::GameObject& tower, int index, int groundLayer,
               int dangerLayer) {
  eng::GameObject& ring = world.createObject("Ring " + std::to_string(index), &tower);
  ring.transform().localPosition = {0, -kRingSpacing * float(index), 0};
  // The ring's own trigger: a plate under the ring that the ball reaches only through a gap,
  // below the gap's score colliders.
  auto& below = ring.addComponent<eng::BoxCollider>();
  below.isTrigger = true;
  // The plate spans -1.3 to -1.1. The ring's pieces end at -0.15 and the gap's slabs at -0.6, so a
  // falling ball meets the slabs first and the plate after them.
  below.center = {0, -1.2f, 0};
  below.size = {2 * kOuterRadius, 0.2f, 2 * kOuterRadius};

  eng::GameObject& cylinder = world.createObject("Cylinder", &ring);
  std::vector<bool> danger = dangerSectors(world, index);
  // Starting at kGapSectors leaves sectors 0 and 1 open, which is the arc from 0 to 60 degrees.
  for (int k = kGapSectors; k < kSectors; ++k) {
    bool isDanger = danger[size_t(k)];
    eng::GameObject& piece =
        world.createObject((isDanger ? "Danger " : "Segment ") + std::to_string(k), &cylinder);
    // The ball's ground mask holds the ground layer alone, so this choice is what keeps danger
    // pieces out of its ground checks.
    piece.layer = isDanger ? dangerLayer : groundLayer;
    // Danger wins over the ring's own colour; otherwise odd rings take safeAlt and even ones safe.
    addModel(piece, media.sectors[k], isDanger ? media.danger : index % 2 ? media.safeAlt : media.safe);
    auto& collider = piece.addComponent<eng::MeshCollider>();
    collider.mesh = media.sectors[k];
    collider.isTrigger = true;
    if (isDanger) piece.addComponent<Error>();
  }
  eng::GameObject& gap = world.createObject("Gap", &cylinder);
  // The gap's two slabs sit on one object and are listed in one ScoreTrigger, so a single
  // component knows both colliders of this gap.
  auto& score = gap.addComponent<ScoreTrigger>();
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

void buildUi(eng::World& world, LevelController& level) {
  eng::Resources& res = world.resources();
  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  eng::Handle<LevelController> target(&level);

  eng::Button& corner = homeButton(canvas, res);
  corner.onClick.addPersistent(target, &LevelController::Func_LoadMain);
  level.scoreText = eng::Handle<eng::Text>(
      pillLabel(canvas, "Score", pinned({0.5f, 1}, {440, 200}, {0, -40}), res, 110, "0"));

  // The opening: the game's name and how to play, fading once the ball has bounced a while.
  eng::GameObject& intro = eng::ui::makeRect(canvas, "Intro", eng::ui::stretched());
  // The intro is stretched over the whole canvas, so it must let presses and drags through, both
  // while it shows and after it has faded.
  intro.addComponent<eng::FadeGroup>().blocksRaycasts = false;
  arcadeLabel(intro, "Title", "HELIX", centered({1200, 200}, {0, 1130}), 160, palette::kPinkDeep);
  arcadeLabel(intro, "Title2", "TOWER", centered({1200, 180}, {0, 975}), 130, palette::kLilacDeep);
  pillImage(intro, "HintPill", pinned({0.5f, 0}, {1100, 180}, {0, 240}), res);
  arcadeLabel(intro, "Hint", "Drag to turn the tower", pinned({0.5f, 0}, {1100, 180}, {0, 240}), 72);
  // The fade starts after 2.5 seconds and takes 0.8, so the text is gone at about 3.3 seconds. The
  // object itself is not removed here.
  eng::tween::fade(world, intro.ref(), 0, 0.8f).delay(2.5f);

  GameOverPanel over = gameOverPanel(world, canvas, {.score = "RunScore", .replay = "Retry", .home = "Home"});
  eng::GameObject& p = *over.root;
  p.addComponent<FadeInOnShow>();
  over.home->onClick.addPersistent(target, &LevelController::Func_LoadMain);
  over.replay->onClick.addPersistent(target, &LevelController::ReloadScene);
  clickSounds(world, {&corner, over.home, over.replay});
  level.panelScoreText = eng::Handle<eng::Text>(over.score);
  level.panelBestText = eng::Handle<eng::Text>(over.best);
  // Hidden once its buttons and texts are wired. The level keeps a reference, through which the
  // panel can be shown at the end of a run.
  p.setActive(false);
  level.gameOverPanel = p.ref();
}

// Bursts the ball's feedback moves to where it is: chips of a broken ring, a puff on a bounce,
// a splash at the end.
void buildBursts(eng::World& world, TowerFeedback& feedback) {
  // The first two colours repeat the HelixSafe and HelixSafeAlt materials, so the chips look like
  // pieces of the ring. The splash below likewise repeats the ball's and the danger colour. A
  // change to the palette has to be made in both places.
  eng::GameObject& chips = world.createObject("BreakBurst");
  addBurst(
      world, chips,
      {.art = ParticleArt::Shard,
       .colors = {eng::Color::rgb255(110, 214, 172), eng::Color::rgb255(186, 160, 250), eng::Color::white()},
       .speed = {2, 4.5f},
       .size = {0.12f, 0.26f},
       .lifetime = {0.4f, 0.8f},
       .gravity = 0.8f});
  eng::GameObject& puff = world.createObject("BouncePuff");
  addBurst(world, puff,
           {.art = ParticleArt::Dot,
            .colors = {eng::Color{1, 1, 1, 0.8f}},
            .speed = {0.6f, 1.4f},
            .size = {0.08f, 0.18f},
            .lifetime = {0.25f, 0.4f},
            .gravity = 0});
  eng::GameObject& splash = world.createObject("LoseBurst");
  addBurst(
      world, splash,
      {.art = ParticleArt::Dot,
       .colors = {eng::Color::rgb255(90, 150, 245), eng::Color::rgb255(240, 64, 100), eng::Color::white()},
       .speed = {2, 5},
       .size = {0.1f, 0.3f},
       .lifetime = {0.5f, 1},
       .gravity = 0.6f});
  feedback.breakBurst = chips.ref();
  feedback.bouncePuff = puff.ref();
  feedback.loseBurst = splash.ref();
}

}  // namespace

void buildHelixTowerScene(eng::World& world) {
  HelixMedia media = helixMedia(world);
  // Defined before anything is built, because the ring pieces and the ball's mask both need the
  // layer numbers.
  int groundLayer = eng::layers(world).define("Ground");
  int dangerLayer = eng::layers(world).define("Danger");
  const float ballY = kBallStartHeight;

  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  // With the ball at 2.5 the camera starts at height 6 and looks at height 1 on the axis, so the
  // rings are seen from above.
  cam.transform().setPosition({0, ballY + 3.5f, -10});
  cam.transform().lookAt({0, ballY - 1.5f, 0});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.backgroundColor = palette::kSky;
  skyBehind(world, cam,
            backdropSprite(world, "helix/sky", {.top = palette::kSky, .bottom = palette::kLilac, .seed = 17}),
            60);

  auto& level = world.createObject("LevelController").addComponent<LevelController>();

  eng::GameObject& tower = world.createObject("Tower");
  eng::GameObject& pillar = world.createObject("Pillar", &tower);
  addModel(pillar, media.pillar, media.pillarMaterial);
  for (int i = 0; i < kRings; ++i) buildRing(world, media, tower, i, groundLayer, dangerLayer);

  eng::GameObject& ballObject = world.createObject("Ball");
  ballObject.tag = "Player";
  // 1.65 is the middle of the ring's band, (0.7 + 2.6) / 2, and -Z is the side that faces the
  // camera. On a ring that has not been turned this is 270 degrees, the seam of sectors 8 and 9,
  // well away from the gap.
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
  // The drawn ball is a child without a collider, so squashing it does not change the shape that
  // physics uses.
  eng::GameObject& model = world.createObject("Model", &ballObject);
  addModel(model, media.ball, media.ballMaterial);
  auto& source = ballObject.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& feedback = ballObject.addComponent<TowerFeedback>();
  feedback.source = eng::Handle<eng::AudioSource>(&source);
  feedback.bounceClip = media.bounce;
  feedback.breakClip = media.crunch;
  feedback.loseClip = media.lose;
  // Copied from the ball so that both work with the same mask; it has to come after ball.ground is
  // set.
  feedback.ground = ball.ground;
  feedback.squashModel = model.ref();
  buildBursts(world, feedback);

  // Added here and not with the camera because it needs the ball. The offset repeats the 3.5 of
  // the camera's starting position, so the view has no step to make when following begins.
  auto& camFollow = cam.addComponent<FollowBall>();
  camFollow.target = ballObject.ref();
  camFollow.offsetY = 3.5f;
  auto& pillarFollow = pillar.addComponent<FollowBall>();
  pillarFollow.target = ballObject.ref();
  // With its centre 8 below the ball, the 48-unit pillar reaches 32 units below it and 16 above.
  // The 32 equals the height of the whole stack of rings, so the pillar's end stays beneath them.
  pillarFollow.offsetY = -8;

  buildUi(world, level);
}

// Stores the builder under the scene's name; nothing is built until that scene is loaded.
void registerHelixTower(eng::World& world) {
  world.registerScene(kHelixTowerScene, buildHelixTowerScene);
}

}  // namespace content
