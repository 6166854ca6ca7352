/*
 * Builds the menu and the game scene of the two-lane runner, and registers both along with the
 * templates for platforms, obstacles and the death burst. The platform builder serves twice, for
 * its template and for the start platform made directly in the scene. The game builder loads the
 * other pieces by template name, so registration has to come before the scene is built. Components
 * find each other through handles, so each one is created before a handle to it is taken, and the
 * manager's object stays inactive until its last field is set.
 */
#include "content/minigames/two_slide_jump_scenes.h"

#include "content/minigames/simple_media.h"
#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/ingame_ui.h"
#include "minigames/two_slide_jump/main_menu.h"
#include "minigames/two_slide_jump/player.h"
#include "minigames/two_slide_jump/player_animations.h"
#include "minigames/two_slide_jump/player_camera.h"
#include "minigames/two_slide_jump/player_input.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content::minigames {

namespace {

constexpr float kPlatformWidth = 12;
constexpr float kPlatformHeight = 1;
constexpr float kRunnerSize = 0.6f;
const eng::Color kStrip = eng::Color::rgb255(236, 236, 244);
const eng::Color kSky = eng::Color::rgb255(30, 36, 64);
const eng::Color kRunner = eng::Color::rgb255(255, 140, 66);
const eng::Color kSpike = eng::Color::rgb255(230, 57, 70);

// The shared sprites are one unit wide, so the scale is the size in world units. The child is
// always named "Sprite", and the runner's animation curves address it by that name; renaming it
// here would cut them off.
eng::GameObject& addSprite(eng::World& world, eng::GameObject& parent, eng::Vec2 size, eng::Color color,
                           eng::Vec2 at = {}, int order = 0, bool disc = false) {
  eng::GameObject& s = world.createObject("Sprite", &parent);
  s.transform().localPosition = {at.x, at.y, 0};
  s.transform().localScale = {size.x, size.y, 1};
  auto& r = s.addComponent<eng::SpriteRenderer>(disc ? discSprite(world) : squareSprite(world));
  r.color = color;
  r.sortingOrder = order;
  return s;
}

// The collider is centred on the root, so the strip's surfaces lie at y 0.5 and -0.5 from it. Both
// lanes use this one box.
void buildPlatform(eng::World& world, eng::GameObject& root) {
  root.addComponent<eng::Collider2D>(eng::Collider2D::box({kPlatformWidth, kPlatformHeight}));
  addSprite(world, root, {kPlatformWidth, kPlatformHeight}, kStrip);
  addSprite(world, root, {kPlatformWidth, 0.08f}, eng::Color::rgb255(120, 200, 255), {0, 0.46f}, 1);
  addSprite(world, root, {kPlatformWidth, 0.08f}, eng::Color::rgb255(255, 120, 200), {0, -0.46f}, 1);
}

// An obstacle standing on the strip (side +1) or hanging under it (side -1).
void buildObstacle(eng::World& world, eng::GameObject& root, float side) {
  root.tag = "Obstacle";
  eng::GameObject& spike = world.createObject("Spike", &root);
  // The collider is on this child and not on the root, so both carry the tag and a check on either
  // object finds it.
  spike.tag = "Obstacle";
  const eng::Vec2 size{0.5f, 0.7f};
  // The root stays on the strip's centre line and only the spike is moved: 0.5 + 0.35 = 0.85 up or
  // down. With side +1 it covers y 0.5 to 1.2, resting exactly on the surface.
  spike.transform().localPosition = {0, side * (kPlatformHeight / 2 + size.y / 2), 0};
  spike.addComponent<eng::Collider2D>(eng::Collider2D::box(size));
  addSprite(world, spike, size, kSpike, {}, 2);
}

// A burst where the runner died: grows and vanishes.
void buildDeathEffect(eng::World& world, eng::GameObject& root) {
  addSprite(world, root, {1, 1}, kRunner, {}, 3, true);
  auto clip = std::make_shared<eng::AnimationClip>("Burst");
  // The scale runs from 0.3 to 2 in 0.4 seconds on both axes, so the disc stays round.
  clip->addCurve("", eng::AnimProperty::LocalScaleX, eng::AnimationCurve::linear(0, 0.3f, 0.4f, 2));
  clip->addCurve("", eng::AnimProperty::LocalScaleY, eng::AnimationCurve::linear(0, 0.3f, 0.4f, 2));
  // Active drops to 0 at the moment the growth ends, so the clip switches the effect off but does
  // not destroy it. A longer growth curve needs this key moved as well, or the burst is cut short.
  clip->addCurve("", eng::AnimProperty::Active, eng::AnimationCurve::constant({{0, 1}, {0.4f, 0}}));
  auto c = std::make_shared<eng::AnimatorController>();
  c->addState({.name = "Burst", .clip = clip});
  root.addComponent<eng::Animator>(c);
}

// Run (a bob), Jump (stretched) and Dead (flattened), driven by the three bools.
std::shared_ptr<eng::AnimatorController> runnerController() {
  auto run = std::make_shared<eng::AnimationClip>("Run");
  // One bob takes 0.3 seconds: the height goes from 0.6 to 0.54 and back. The first and last keys
  // are equal, so the loop has no jump.
  run->addCurve(
      "Sprite", eng::AnimProperty::LocalScaleY,
      eng::AnimationCurve::smooth({{0, kRunnerSize}, {0.15f, kRunnerSize * 0.9f}, {0.3f, kRunnerSize}}));
  auto jump = std::make_shared<eng::AnimationClip>("Jump");
  // Within 0.1 seconds the sprite becomes 0.72 high and 0.48 wide. Only the drawn child is scaled;
  // the collider on the runner itself keeps its size.
  jump->addCurve("Sprite", eng::AnimProperty::LocalScaleY,
                 eng::AnimationCurve::linear(0, kRunnerSize, 0.1f, kRunnerSize * 1.2f));
  jump->addCurve("Sprite", eng::AnimProperty::LocalScaleX,
                 eng::AnimationCurve::linear(0, kRunnerSize, 0.1f, kRunnerSize * 0.8f));
  auto dead = std::make_shared<eng::AnimationClip>("Dead");
  dead->addCurve("Sprite", eng::AnimProperty::LocalScaleY,
                 eng::AnimationCurve::linear(0, kRunnerSize, 0.2f, 0.1f));
  auto c = std::make_shared<eng::AnimatorController>();
  c->addBool("Jump");
  // Starts true, so the runner does not leave Run for Jump before the first ground check has
  // reported.
  c->addBool("Grounded", true);
  c->addBool("Dead");
  c->addState({.name = "Run", .clip = run, .loop = true});
  c->addState({.name = "Jump", .clip = jump});
  c->addState({.name = "Dead", .clip = dead});
  // Leaving from any state lets a death in mid-air cut the jump short, without a separate
  // transition from Run and from Jump.
  c->addTransition({.from = eng::kAnyState, .to = "Dead", .conditions = {{"Dead"}}});
  c->addTransition({.from = "Run", .to = "Jump", .conditions = {{"Grounded", eng::ConditionMode::IfNot}}});
  c->addTransition({.from = "Jump", .to = "Run", .conditions = {{"Grounded"}}});
  // Clearing the Dead bool is the way back to Run, so the same runner can be used again after a
  // death.
  c->addTransition({.from = "Dead", .to = "Run", .conditions = {{"Dead", eng::ConditionMode::IfNot}}});
  return c;
}

eng::Text& label(eng::GameObject& parent, const char* name, const char* text, const eng::RectData& rect,
                 int size, eng::Color color = eng::Color::white()) {
  eng::Text& t = eng::ui::makeText(parent, name, text, rect);
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

// Buttons are 190 high, so those set 250 apart, such as -350 and -600 in the menu, have a gap of
// 60 between them.
eng::Button& button(eng::GameObject& parent, const char* name, const char* text, eng::Vec2 at) {
  eng::Button& b = eng::ui::makeButton(parent, name, text, eng::ui::centered({700, 190}, at));
  if (auto* t = b.gameObject().findChild("Text")->getComponent<eng::Text>()) t->fontSize = 80;
  return b;
}

// Anchor and pivot are both at the top centre, so a negative y moves the text down from the
// screen's edge. The score at -120 is 140 high and ends at -260, exactly where the best score
// begins.
eng::RectData top(float y) {
  eng::RectData r;
  r.anchorMin = r.anchorMax = {0.5f, 1};
  r.pivot = {0.5f, 1};
  r.size = {1300, 140};
  r.anchoredPosition = {0, y};
  return r;
}

void buildMenu(eng::World& world) {
  using namespace game::TwoSlideJump;
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<eng::Camera>().backgroundColor = kSky;

  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  eng::GameObject& menuObject = eng::ui::makeRect(canvas, "Menu", eng::ui::stretched());
  auto& source = menuObject.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& menu = menuObject.addComponent<MainMenu>();
  menu.audioSource = eng::Handle<eng::AudioSource>(source);
  menu.clickSFX = tone(world, "TwoSlideJump/click", {880, 880, 0.05f, 0.4f, true});
  // The index is looked up when the menu is built, not when it is registered, so the game scene
  // may be registered after the menu but must be there before the menu loads.
  menu.gameSceneIndex = world.sceneIndex(kTwoSlideJumpScene);

  label(menuObject, "Title", "TWO LANE\nJUMP", eng::ui::centered({1300, 520}, {0, 800}), 170, kRunner);
  menu.bestScoreInfo = eng::Handle<eng::Text>(
      label(menuObject, "BestScore", "", eng::ui::centered({1200, 300}, {0, 350}), 90));
  label(menuObject, "VolumeLabel", "VOLUME", eng::ui::centered({800, 100}, {0, 80}), 60);
  menu.volumeSlider = eng::Handle<eng::Slider>(
      eng::ui::makeSlider(menuObject, "Volume", eng::ui::centered({900, 80}, {0, -40})));
  menu.playButton = eng::Handle<eng::Button>(button(menuObject, "PlayButton", "PLAY", {0, -350}));
  menu.quitButton = eng::Handle<eng::Button>(button(menuObject, "QuitButton", "QUIT", {0, -600}));
  // Stretched over the whole menu in the same colour as the camera's background.
  eng::Image& loading = eng::ui::makeImage(menuObject, "Loading", eng::ui::stretched(), kSky);
  label(loading.gameObject(), "Text", "LOADING...", eng::ui::centered({1000, 200}), 100);
  menu.loadingImage = loading.gameObject().ref();
}

void buildGame(eng::World& world) {
  using namespace game::TwoSlideJump;
  eng::Resources& res = world.resources();

  eng::GameObject& startPlatform = world.createObject("StartPlatform");
  buildPlatform(world, startPlatform);
  eng::GameObject& spawn = world.createObject("SpawnPoint");
  // Half the strip, half the runner and a 0.01 gap give y 0.81, so the two colliders do not
  // overlap at the start.
  spawn.transform().setPosition({0, kPlatformHeight / 2 + kRunnerSize / 2 + 0.01f, 0});

  // The runner. Its input comes before it, so a tap acts in the frame it lands.
  eng::GameObject& runner = world.createObject("Player");
  runner.tag = "Player";
  runner.transform().setPosition(spawn.transform().position());
  // Zero friction keeps contact with the strip from slowing the run.
  runner.addComponent<eng::Collider2D>(eng::Collider2D::box({kRunnerSize, kRunnerSize})).friction = 0;
  auto& body = runner.addComponent<eng::Body2D>();
  // Without this, a knock against a box edge could tip the runner over.
  body.freezeRotation = true;
  auto& runnerSource = runner.addComponent<eng::AudioSource>();
  runnerSource.playOnAwake = false;
  auto& input = runner.addComponent<PlayerInput>();
  input.controlType = ControlType::Taps;
  auto& player = runner.addComponent<Player>();
  // The input component exists before the player it drives, so its handle can be filled in only
  // here.
  input.player = eng::Handle<Player>(player);
  player.jumpForce = 9;
  player.moveSpeed = 20;
  player.maxMoveSpeed = 40;
  player.jumpSFX = tone(world, "TwoSlideJump/jump", {400, 800, 0.12f, 0.5f});
  player.swapSFX = tone(world, "TwoSlideJump/swap", {900, 300, 0.15f, 0.5f});
  // If the template is not found, deathEffect keeps its default. The GameManager's templates
  // further down are handled the same way.
  if (eng::GameObject* fx = res.loadTemplate("TwoSlideJump/Death Effect")) player.deathEffect = fx->ref();
  // Order 2 draws the body over the strip and its edge lines, and order 3 puts the small dark
  // square on top of the body.
  addSprite(world, runner, {kRunnerSize, kRunnerSize}, kRunner, {}, 2);
  addSprite(world, runner, {0.14f, 0.14f}, eng::Color::rgb255(40, 40, 40), {0.12f, 0.1f}, 3);
  auto& animator = runner.addComponent<eng::Animator>(runnerController());
  auto& anims = runner.addComponent<PlayerAnimations>();
  anims.animator = eng::Handle<eng::Animator>(animator);
  anims.player = eng::Handle<Player>(player);

  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  // The start position matches the follow offset of 2 with the runner at x 0, so the first frame
  // is already framed as later ones are.
  cam.transform().setPosition({2, 0, -10});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 7;
  camera.backgroundColor = kSky;
  auto& follow = cam.addComponent<PlayerCamera>();
  follow.offsets = {2, 0};
  follow.target = runner.ref();

  // Built switched off and switched on last, so the manager wakes with its fields set.
  eng::GameObject& managers = world.createObject("GameManager");
  managers.setActive(false);
  auto& source = managers.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& gm = managers.addComponent<GameManager>();
  auto& ui = managers.addComponent<IngameUI>();
  gm.spawnPoint = spawn.ref();
  gm.startPlatform = startPlatform.ref();
  if (eng::GameObject* t = res.loadTemplate("TwoSlideJump/Platform")) gm.platformTemplate = t->ref();
  for (const char* name : {"TwoSlideJump/Obstacle Top", "TwoSlideJump/Obstacle Bottom"})
    if (eng::GameObject* t = res.loadTemplate(name)) gm.obstacleTemplates.push_back(t->ref());
  gm.startOffset = 8;
  gm.minDistance = {5, 0};
  gm.maxDistance = {8, 0};
  // Eight entries of 0.18 seconds make a figure of 1.44 seconds; each 0 is a rest.
  gm.backgroundSFX = melody(world, "TwoSlideJump/music", {523, 0, 659, 0, 784, 659, 587, 0}, 0.18f, 0.15f);
  // This is a noise burst, so the two frequencies do not shape it; only the length and volume do.
  gm.gameoverSFX = tone(world, "TwoSlideJump/over", {300, 60, 0.7f, 0.6f, false, true});
  // The player was built before the manager, so this link can be made only now.
  player.GM = eng::Handle<GameManager>(gm);

  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  ui.currentScore = eng::Handle<eng::Text>(label(canvas, "Score", "", top(-120), 90));
  ui.bestScore =
      eng::Handle<eng::Text>(label(canvas, "Best", "", top(-260), 64, eng::Color::rgb255(255, 220, 120)));
  eng::Image& fade = eng::ui::makeImage(canvas, "FadeOut", eng::ui::stretched(), eng::Color::black());
  // The image covers the whole screen; as a raycast target it would catch the presses meant for
  // what lies under it.
  fade.raycastTarget = false;
  ui.fadeOutImage = fade.gameObject().ref();
  ui.fadeOutAlpha = eng::Handle<eng::FadeGroup>(fade.gameObject().addComponent<eng::FadeGroup>());
  eng::Image& panel = eng::ui::makeImage(canvas, "GameOverPanel", eng::ui::stretched(), {0, 0, 0, 0.8f});
  ui.gameoverPanel = panel.gameObject().ref();
  ui.panelAlpha = eng::Handle<eng::FadeGroup>(panel.gameObject().addComponent<eng::FadeGroup>());
  label(panel.gameObject(), "Title", "GAME OVER", eng::ui::centered({1200, 220}, {0, 650}), 140, kSpike);
  ui.gameOverText = eng::Handle<eng::Text>(
      label(panel.gameObject(), "GameOverText", "", eng::ui::centered({1300, 200}, {0, 380}), 90));
  ui.replayButton = eng::Handle<eng::Button>(button(panel.gameObject(), "ReplayButton", "REPLAY", {0, 50}));
  ui.mainButton = eng::Handle<eng::Button>(button(panel.gameObject(), "MainButton", "MAIN", {0, -200}));
  ui.quitButton = eng::Handle<eng::Button>(button(panel.gameObject(), "QuitButton", "QUIT", {0, -450}));
  // The menu asks for this clip under the same name, and whichever scene is built first makes it.
  // Keep the two sets of numbers equal, or the sound will depend on that order.
  ui.clickSFX = tone(world, "TwoSlideJump/click", {880, 880, 0.05f, 0.4f, true});
  ui.GM = eng::Handle<GameManager>(gm);
  ui.audioSource = eng::Handle<eng::AudioSource>(source);
  // The UI handles are filled by now. Any new field that GameManager or IngameUI reads on waking
  // has to be set above this line.
  managers.setActive(true);
}

}  // namespace

// The template names are repeated as plain strings in buildGame and must match exactly; a mismatch
// quietly leaves the field unset or the obstacle list shorter. The two obstacles differ only in
// the side passed, which puts the spike at 0.85 or -0.85.
void registerTwoSlideJump(eng::World& world) {
  eng::Resources& res = world.resources();
  res.registerTemplate("TwoSlideJump/Platform",
                       [](eng::World& w, eng::GameObject& root) { buildPlatform(w, root); });
  res.registerTemplate("TwoSlideJump/Obstacle Top",
                       [](eng::World& w, eng::GameObject& root) { buildObstacle(w, root, 1); });
  res.registerTemplate("TwoSlideJump/Obstacle Bottom",
                       [](eng::World& w, eng::GameObject& root) { buildObstacle(w, root, -1); });
  res.registerTemplate("TwoSlideJump/Death Effect",
                       [](eng::World& w, eng::GameObject& root) { buildDeathEffect(w, root); });
  world.registerScene(kTwoSlideJumpMenuScene, buildMenu);
  world.registerScene(kTwoSlideJumpScene, buildGame);
}

}  // namespace content::minigames
