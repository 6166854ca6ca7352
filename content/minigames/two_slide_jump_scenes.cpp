/*
 * Builds the two-lane jump game's menu and play scenes, along with the templates for platforms,
 * obstacles and the death effect. registerTwoSlideJump stores the builders by name, and buildGame
 * later loads the templates by those names and hands references to the manager and the player. The
 * size constants at the top feed both colliders and pictures, so what is drawn and what is hit
 * stay matched. In both scenes the components get their buttons, texts and sounds from the
 * builder, through fields and handles.
 */
#include "content/minigames/two_slide_jump_scenes.h"

#include "content/minigames/arcade/arcade_scene.h"
#include "content/minigames/arcade/arcade_ui.h"
#include "content/minigames/two_slide_jump_art.h"
#include "content/sounds/arcade_sounds.h"
#include "minigames/arcade/view_pieces.h"
#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/ingame_ui.h"
#include "minigames/two_slide_jump/main_menu.h"
#include "minigames/two_slide_jump/player.h"
#include "minigames/two_slide_jump/player_animations.h"
#include "minigames/two_slide_jump/player_camera.h"
#include "minigames/two_slide_jump/player_input.h"
#include "minigames/two_slide_jump/runner_feedback.h"
#include "platform/anim/anim.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content::minigames {

namespace {

namespace tl = two_lane;
using eng::ui::centered;
using eng::ui::pinned;

// The platform's collider, its picture, the spawn height and the spikes' offset are worked out
// from these sizes, so a change here moves them together.
constexpr float kPlatformWidth = 12;
constexpr float kPlatformHeight = 1;
// The side of the runner's collider; its picture is made a quarter larger.
constexpr float kRunnerSize = 0.6f;
constexpr float kSpikeWidth = 0.5f, kSpikeHeight = 0.7f;
// Both scenes ask for "twolane/sky" with this one look, so the picture is the same whichever scene
// is built first.
const BackdropLook kSky{.top = palette::kSky, .bottom = eng::Color::rgb255(255, 232, 242), .seed = 21};

// The child's name matters: the runner's animation curves find their target by the path "Sprite".
// Keeping the picture on a child also lets it be scaled without changing the collider on the
// parent.
eng::GameObject& addPicture(eng::World& world, eng::GameObject& parent, std::shared_ptr<eng::Sprite> sprite,
                            int order, eng::Vec2 at = {}) {
  eng::GameObject& s = world.createObject("Sprite", &parent);
  s.transform().localPosition = {at.x, at.y, 0};
  s.addComponent<eng::SpriteRenderer>(std::move(sprite)).sortingOrder = order;
  return s;
}

// Used directly for the start platform and as a template for later ones. The box is centred on the
// root, so the running surfaces lie at +0.5 and -0.5.
void buildPlatform(eng::World& world, eng::GameObject& root) {
  root.addComponent<eng::Collider2D>(eng::Collider2D::box({kPlatformWidth, kPlatformHeight}));
  addPicture(world, root, tl::stripSprite(world, kPlatformWidth, kPlatformHeight), 0);
}

// An obstacle standing on the strip (side +1) or hanging under it (side -1).
void buildObstacle(eng::World& world, eng::GameObject& root, float side) {
  // Both the root and the spike that carries the collider get the tag, so a check on either object
  // recognises the obstacle.
  root.tag = "Obstacle";
  eng::GameObject& spike = world.createObject("Spike", &root);
  spike.tag = "Obstacle";
  // Half the strip plus half the spike is 0.5 + 0.35 = 0.85, so the spike spans 0.5 to 1.2 with
  // its base on the surface. This counts on the root being placed at the strip's centre line. Side
  // -1 mirrors it below.
  spike.transform().localPosition = {0, side * (kPlatformHeight / 2 + kSpikeHeight / 2), 0};
  spike.addComponent<eng::Collider2D>(eng::Collider2D::box({kSpikeWidth, kSpikeHeight}));
  eng::GameObject& pic = addPicture(world, spike, tl::spikeSprite(world, kSpikeWidth, kSpikeHeight), 2);
  // Just the picture is turned: the collider is a centred box and has the same shape either way
  // up.
  if (side < 0) pic.transform().setLocalEulerAngles({0, 0, 180});
}

// Where the runner hit a spike: a splat that grows and vanishes, and a burst of slime drops.
void buildDeathEffect(eng::World& world, eng::GameObject& root) {
  addBurst(world, root,
           {.art = ParticleArt::Dot,
            .colors = {palette::kPinkDeep, palette::kPink, eng::Color::white()},
            .speed = {3, 8},
            .size = {0.15f, 0.4f},
            .lifetime = {0.5f, 1},
            .gravity = 1.5f,
            .count = 36});
  // The splat has its own object because its clip ends by switching that object off. On the root,
  // this would cut short the drops, which live for 0.5 to 1 second while the splat is gone after
  // 0.4.
  eng::GameObject& splat = world.createObject("Splat", &root);
  splat.addComponent<eng::SpriteRenderer>(glossyBallSprite(world, "twolane/splat", palette::kPinkDeep, 1))
      .sortingOrder = 3;
  auto clip = std::make_shared<eng::AnimationClip>("Burst");
  // The empty path means the object that holds the animator. Both axes get the same curve, so the
  // splat stays round as it grows from 0.3 to 2.
  clip->addCurve("", eng::AnimProperty::LocalScaleX, eng::AnimationCurve::linear(0, 0.3f, 0.4f, 2));
  clip->addCurve("", eng::AnimProperty::LocalScaleY, eng::AnimationCurve::linear(0, 0.3f, 0.4f, 2));
  // A stepped curve, since Active is on or off: it stays 1 until 0.4 seconds, when the growth
  // ends, and then drops to 0.
  clip->addCurve("", eng::AnimProperty::Active, eng::AnimationCurve::constant({{0, 1}, {0.4f, 0}}));
  auto c = std::make_shared<eng::AnimatorController>();
  c->addState({.name = "Burst", .clip = clip});
  splat.addComponent<eng::Animator>(c);
}

// Run (a bob), Jump (stretched) and Dead (flattened), driven by the three bools.
std::shared_ptr<eng::AnimatorController> runnerController() {
  // The bob starts and ends at scale 1, so the 0.3-second loop has no visible jump. Width grows as
  // height shrinks (0.88 high, 1.08 wide), which makes the slime seem to keep its volume; Jump and
  // Dead trade height for width in the same way.
  auto run = std::make_shared<eng::AnimationClip>("Run");
  run->addCurve("Sprite", eng::AnimProperty::LocalScaleY,
                eng::AnimationCurve::smooth({{0, 1}, {0.15f, 0.88f}, {0.3f, 1}}));
  run->addCurve("Sprite", eng::AnimProperty::LocalScaleX,
                eng::AnimationCurve::smooth({{0, 1}, {0.15f, 1.08f}, {0.3f, 1}}));
  auto jump = std::make_shared<eng::AnimationClip>("Jump");
  jump->addCurve("Sprite", eng::AnimProperty::LocalScaleY, eng::AnimationCurve::linear(0, 1, 0.1f, 1.2f));
  jump->addCurve("Sprite", eng::AnimProperty::LocalScaleX, eng::AnimationCurve::linear(0, 1, 0.1f, 0.8f));
  auto dead = std::make_shared<eng::AnimationClip>("Dead");
  dead->addCurve("Sprite", eng::AnimProperty::LocalScaleY, eng::AnimationCurve::linear(0, 1, 0.2f, 0.15f));
  dead->addCurve("Sprite", eng::AnimProperty::LocalScaleX, eng::AnimationCurve::linear(0, 1, 0.2f, 1.5f));
  auto c = std::make_shared<eng::AnimatorController>();
  c->addBool("Jump");
  // Starts true so that the controller does not leave Run for Jump before the game has first
  // reported the runner's state.
  c->addBool("Grounded", true);
  c->addBool("Dead");
  c->addState({.name = "Run", .clip = run, .loop = true});
  c->addState({.name = "Jump", .clip = jump});
  c->addState({.name = "Dead", .clip = dead});
  // Dead can be entered from whatever state is playing, and the one way out is the last
  // transition, once the bool is cleared. A runner revived in the air passes through Run and goes
  // on to Jump, because Grounded is still false.
  c->addTransition({.from = eng::kAnyState, .to = "Dead", .conditions = {{"Dead"}}});
  c->addTransition({.from = "Run", .to = "Jump", .conditions = {{"Grounded", eng::ConditionMode::IfNot}}});
  c->addTransition({.from = "Jump", .to = "Run", .conditions = {{"Grounded"}}});
  c->addTransition({.from = "Dead", .to = "Run", .conditions = {{"Dead", eng::ConditionMode::IfNot}}});
  return c;
}

// Builds the menu around one full-screen backdrop object, which holds the MainMenu component and
// is the parent of the labels, buttons and slider. The component receives handles to the parts it
// works with.
void buildMenu(eng::World& world) {
  using namespace game::TwoSlideJump;
  eng::Resources& res = world.resources();
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<eng::Camera>().backgroundColor = palette::kSky;

  // Called to have the picture made under its name; the result is not needed. The two
  // screenBackdrop calls below ask for "twolane/sky" by name alone, so this has to come first.
  backdropSprite(world, "twolane/sky", kSky);
  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  eng::GameObject& menuObject = screenBackdrop(world, canvas, "Menu", "twolane/sky").gameObject();
  auto& source = menuObject.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& menu = menuObject.addComponent<MainMenu>();
  menu.audioSource = eng::Handle<eng::AudioSource>(source);
  menu.clickSFX = arcadeSound(world, "Arcade_Click");
  // Looked up by name while the menu is being built, so the game scene must be registered by then.
  // registerTwoSlideJump registers the two together.
  menu.gameSceneIndex = world.sceneIndex(kTwoSlideJumpScene);
  eng::Handle<MainMenu> self(menu);

  // The corner button is wired here, while the play and quit buttons further down are only handed
  // to MainMenu as handles, with no listener added.
  homeButton(menuObject, res).onClick.addPersistent(self, &MainMenu::quitGame);
  arcadeLabel(menuObject, "Title", "TWO LANE", centered({1300, 240}, {0, 1060}), 180, palette::kPinkDeep);
  arcadeLabel(menuObject, "Title2", "JUMP", centered({1300, 240}, {0, 850}), 200, palette::kSkyDeep);
  eng::Image& picture = eng::ui::makeImage(menuObject, "Picture", centered({1200, 720}, {0, 360}));
  picture.sprite = tl::menuPicture(world);
  // The picture is decoration and must not take presses.
  picture.raycastTarget = false;
  menu.bestScoreInfo = eng::Handle<eng::Text>(
      arcadeLabel(menuObject, "BestScore", "", centered({1100, 240}, {0, -100}), 80, palette::kInk));
  arcadeLabel(menuObject, "VolumeLabel", "VOLUME", centered({800, 100}, {0, -330}), 60, palette::kLilacDeep);
  menu.volumeSlider =
      eng::Handle<eng::Slider>(arcadeSlider(menuObject, "Volume", centered({900, 90}, {0, -450}), res));
  menu.playButton =
      eng::Handle<eng::Button>(arcadeButton(menuObject, "PlayButton", centered({820, 230}, {0, -720}), res,
                                            "ui/button_mint", "ui/icon_play", "PLAY", 90));
  menu.quitButton =
      eng::Handle<eng::Button>(arcadeButton(menuObject, "QuitButton", centered({820, 200}, {0, -980}), res,
                                            "ui/button_sky", "ui/icon_back", "QUIT"));
  // Made last among the menu's children, with the same sky as the menu. Nothing here shows or
  // hides it; MainMenu gets the reference for that.
  eng::Image& loading = screenBackdrop(world, menuObject, "Loading", "twolane/sky");
  arcadeLabel(loading.gameObject(), "Text", "LOADING...", centered({1000, 200}), 100);
  menu.loadingImage = loading.gameObject().ref();
}

// Builds the run in order of need: the start platform and spawn point, the runner, the camera and
// its backdrop, the manager, and then the canvas. Links that point back to something made later
// are filled in once it exists.
void buildGame(eng::World& world) {
  using namespace game::TwoSlideJump;
  eng::Resources& res = world.resources();

  eng::GameObject& startPlatform = world.createObject("StartPlatform");
  buildPlatform(world, startPlatform);
  eng::GameObject& spawn = world.createObject("SpawnPoint");
  // Half the strip, half the runner and a small gap: 0.5 + 0.3 + 0.01 = 0.81. The gap keeps the
  // runner's box from starting inside the platform's.
  spawn.transform().setPosition({0, kPlatformHeight / 2 + kRunnerSize / 2 + 0.01f, 0});

  // The runner. Its input comes before it, so a tap acts in the frame it lands.
  eng::GameObject& runner = world.createObject("Player");
  runner.tag = "Player";
  runner.transform().setPosition(spawn.transform().position());
  // No friction, so sliding along the strip does not brake the runner.
  runner.addComponent<eng::Collider2D>(eng::Collider2D::box({kRunnerSize, kRunnerSize})).friction = 0;
  auto& body = runner.addComponent<eng::Body2D>();
  // Keeps the box upright; otherwise a hit on an edge or corner could tip it over.
  body.freezeRotation = true;
  auto& runnerSource = runner.addComponent<eng::AudioSource>();
  runnerSource.playOnAwake = false;
  auto& input = runner.addComponent<PlayerInput>();
  input.controlType = ControlType::Taps;
  auto& player = runner.addComponent<Player>();
  // Filled in here because the Player component did not exist when the input was added, and the
  // input has to stay first.
  input.player = eng::Handle<Player>(player);
  player.jumpForce = 9;
  player.moveSpeed = 20;
  player.maxMoveSpeed = 40;
  player.jumpSFX = arcadeSound(world, "Arcade_Jump");
  player.swapSFX = arcadeSound(world, "Arcade_Swap");
  // A template that cannot be loaded leaves the field empty, and the scene is still built. The
  // template names here must match those in registerTwoSlideJump.
  if (eng::GameObject* fx = res.loadTemplate("TwoSlideJump/Death Effect")) player.deathEffect = fx->ref();
  // The picture is 0.75 units across for a 0.6 collider. The painted blob fills 88% of its
  // picture, about 0.66 units, so what the player sees is close to what can be hit.
  addPicture(world, runner, tl::runnerSprite(world, kRunnerSize * 1.25f), 4);
  auto& animator = runner.addComponent<eng::Animator>(runnerController());
  auto& anims = runner.addComponent<PlayerAnimations>();
  anims.animator = eng::Handle<eng::Animator>(animator);
  anims.player = eng::Handle<Player>(player);
  auto& trail = runner.addComponent<eng::TrailRenderer>();
  trail.time = 0.18f;
  trail.startWidth = kRunnerSize * 0.7f;
  trail.colorGradient = eng::Gradient(eng::Color{1, 1, 1, 0.55f}, eng::Color{1, 1, 1, 0});
  // Above the strip (0) and the spikes (2) but below the runner's own picture (4).
  trail.sortingOrder = 3;
  // The dust and the sparkle are separate objects, not children of the runner, so its movement
  // does not carry them along. RunnerFeedback gets references to both.
  eng::GameObject& dust = world.createObject("RunnerDust");
  addBurst(world, dust,
           {.art = ParticleArt::Dot,
            .colors = {eng::Color::white(), palette::kCream},
            .speed = {1, 3},
            .size = {0.12f, 0.3f},
            .lifetime = {0.25f, 0.5f},
            .gravity = -0.2f});
  eng::GameObject& sparkle = world.createObject("SwapSparkle");
  addBurst(world, sparkle,
           {.art = ParticleArt::Twinkle,
            .colors = {palette::kLemon, eng::Color::white(), palette::kMint},
            .speed = {2, 5},
            .size = {0.12f, 0.3f},
            .gravity = 0});
  auto& feedback = runner.addComponent<RunnerFeedback>();
  feedback.dust = dust.ref();
  feedback.sparkle = sparkle.ref();

  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  // The x of 2 equals the follow offset below with the runner starting at x 0, so the camera
  // begins where following will keep it.
  cam.transform().setPosition({2, 0, -10});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 7;
  camera.backgroundColor = palette::kSky;
  auto& follow = cam.addComponent<PlayerCamera>();
  follow.offsets = {2, 0};
  follow.target = runner.ref();
  // Depth: the sky stays, far hills drift by slowly, near hills faster, the strip at full speed.
  skyBehind(world, cam, backdropSprite(world, "twolane/sky", kSky), 40);
  // Nearer bands have a larger follow value and a higher sorting order: clouds 0.08 at -95, far
  // hills 0.15 at -90, near hills 0.35 at -80. The orders are all negative so that the bands stay
  // behind the strip at 0.
  parallaxBand(world, cam,
               {.name = "FarHills",
                .picture = hillsSprite(world, "twolane/far_hills", palette::kLilac, 4, 40),
                .scale = 1,
                .base = {0, -5.6f, 30},
                .follow = 0.15f,
                .sortingOrder = -90});
  parallaxBand(world, cam,
               {.name = "NearHills",
                .picture = hillsSprite(world, "twolane/near_hills", palette::kMint, 8, 48),
                .scale = 1,
                .base = {0, -6.6f, 25},
                .follow = 0.35f,
                .sortingOrder = -80});
  parallaxBand(world, cam,
               {.name = "Clouds",
                .picture = cloudsSprite(world, "twolane/clouds", 13, 60),
                .scale = 1,
                .base = {0, 4.6f, 35},
                .follow = 0.08f,
                .sortingOrder = -95});

  // Built switched off and switched on last, so the manager wakes with its fields set.
  eng::GameObject& managers = world.createObject("GameManager");
  managers.setActive(false);
  // One audio source serves the whole object; IngameUI is given the same one further down.
  auto& source = managers.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& gm = managers.addComponent<GameManager>();
  auto& ui = managers.addComponent<IngameUI>();
  gm.spawnPoint = spawn.ref();
  gm.startPlatform = startPlatform.ref();
  if (eng::GameObject* t = res.loadTemplate("TwoSlideJump/Platform")) gm.platformTemplate = t->ref();
  // A template that is not found is left out of the list, so the list holds no empty entries.
  for (const char* name : {"TwoSlideJump/Obstacle Top", "TwoSlideJump/Obstacle Bottom"})
    if (eng::GameObject* t = res.loadTemplate(name)) gm.obstacleTemplates.push_back(t->ref());
  gm.startOffset = 8;
  // The y is 0 in both limits, so the distance varies along x alone.
  gm.minDistance = {5, 0};
  gm.maxDistance = {8, 0};
  gm.backgroundSFX = arcadeSound(world, "Arcade_Tune");
  gm.gameoverSFX = arcadeSound(world, "Arcade_GameOver");
  // The player was built before the manager, so its link back can be set no earlier than this.
  player.GM = eng::Handle<GameManager>(gm);

  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  // The in-game main button: the corner's way home (the game-over panel's HOME presses it).
  eng::Button& main = homeButton(canvas, res);
  ui.mainButton = eng::Handle<eng::Button>(main);
  ui.currentScore =
      eng::Handle<eng::Text>(pillLabel(canvas, "Score", pinned({0.5f, 1}, {640, 170}, {0, -45}), res, 76));
  ui.bestScore =
      eng::Handle<eng::Text>(arcadeLabel(canvas, "Best", "", pinned({0.5f, 1}, {900, 100}, {0, -230}), 56));
  eng::Image& fade = eng::ui::makeImage(canvas, "FadeOut", eng::ui::stretched(), palette::kCream);
  // The fade covers the whole canvas, so it must let presses through to the buttons, even at full
  // transparency.
  fade.raycastTarget = false;
  ui.fadeOutImage = fade.gameObject().ref();
  ui.fadeOutAlpha = eng::Handle<eng::FadeGroup>(fade.gameObject().addComponent<eng::FadeGroup>());
  eng::Text& hint = arcadeLabel(canvas, "Hint", "Tap right to jump, left to swap sides",
                                pinned({0.5f, 0}, {1300, 140}, {0, 260}), 60);
  // The hint starts to fade after 3 seconds and is gone at about 3.8.
  eng::tween::fade(world, hint.gameObject().ref(), 0, 0.8f).delay(3);

  GameOverPanel over =
      gameOverPanel(world, canvas, {.scoreCaption = "", .score = "GameOverText", .scoreSize = 84});
  ui.gameoverPanel = over.root->ref();
  ui.panelAlpha = eng::Handle<eng::FadeGroup>(over.fade);
  ui.gameOverText = eng::Handle<eng::Text>(over.score);
  // Reads the in-game best-score label, so ui.bestScore has to be set before this call.
  showBestOf(over, ui.bestScore);
  ui.replayButton = eng::Handle<eng::Button>(over.replay);
  // Pressing the corner button in code gives both buttons one way home: whatever is attached to
  // the corner button also applies to the panel's.
  over.home->onClick.addPersistent(eng::Handle<eng::Button>(main), &eng::Button::press);
  ui.clickSFX = arcadeSound(world, "Arcade_Click");
  ui.GM = eng::Handle<GameManager>(gm);
  ui.audioSource = eng::Handle<eng::AudioSource>(source);
  // Lists the main button alone. The panel's HOME presses that button, so adding it here as well
  // would give one tap two click sounds.
  clickSounds(world, {&main});
  managers.setActive(true);
}

}  // namespace

// Stores builders under names and builds nothing itself. Call it before either scene is loaded:
// buildGame skips a template it cannot find, so a missing or misspelt name shows up as an empty
// field and not as an error.
void registerTwoSlideJump(eng::World& world) {
  eng::Resources& res = world.resources();
  res.registerTemplate("TwoSlideJump/Platform",
                       [](eng::World& w, eng::GameObject& root) { buildPlatform(w, root); });
  // The top and bottom obstacles share one builder; the lambda supplies the side, since a template
  // builder is passed just the world and the root.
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
