/*
 * Registers one piece template per face colour and a scene builder that puts together the camera,
 * the block, the managers and the interface. A single colour table feeds the block's faces, the
 * templates and the spawner's list, so a piece and its face carry the same tag string. The
 * templates have to be registered before the scene is built, because the builder looks them up by
 * name. As it goes, the builder links the components through handles, and it ends by giving the
 * start panel the list of game scripts.
 */
#include "content/minigames/color_match_scene.h"

#include <array>

#include "content/minigames/simple_media.h"
#include "minigames/color_match/dificulties.h"
#include "minigames/color_match/falling_piece.h"
#include "minigames/color_match/game_manager.h"
#include "minigames/color_match/game_start.h"
#include "minigames/color_match/player_cube.h"
#include "minigames/color_match/spawn_manager.h"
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

// The tag has three uses: it is the tag of the face and of the piece, the name of the face object,
// and the ending of the template name. Renaming it here changes all of them together.
struct FaceColour {
  const char* tag;
  eng::Color color;
};
// Top, right, bottom, left of the unturned block.
const std::array<FaceColour, 4> kFaces{{
    {"Red", eng::Color::rgb255(235, 72, 72)},
    {"Blue", eng::Color::rgb255(66, 133, 244)},
    {"Green", eng::Color::rgb255(52, 199, 89)},
    {"Yellow", eng::Color::rgb255(255, 204, 0)},
}};

// World units. The faces are strips lying inside the block's outline, so the thickness does not
// add to the block's size.
constexpr float kBlockSize = 2.2f;
constexpr float kFaceThickness = 0.3f;

// The sprite sits on a child of its own because its size is applied as scale; scaling the parent
// would also scale the parent's collider and its other children. In this scene the block's body
// uses order 0, the faces 1 and the pieces 2, so a piece is drawn over a face it touches.
void addSprite(eng::World& world, eng::GameObject& parent, eng::Vec2 size, eng::Color color,
               bool disc = false, int order = 0) {
  eng::GameObject& s = world.createObject("Sprite", &parent);
  s.transform().localScale = {size.x, size.y, 1};
  auto& r = s.addComponent<eng::SpriteRenderer>(disc ? discSprite(world) : squareSprite(world));
  r.color = color;
  r.sortingOrder = order;
}

// Fills the root object of a piece template. The root itself keeps scale 1 and holds the collider,
// the body and the script, while the coloured disc is a child.
void buildPiece(eng::World& world, eng::GameObject& root, const FaceColour& face) {
  root.tag = face.tag;
  root.addComponent<eng::Collider2D>(eng::Collider2D::circle(0.3f));
  auto& body = root.addComponent<eng::Body2D>();
  // Contacts can push the piece but not spin it.
  body.freezeRotation = true;
  auto& piece = root.addComponent<game::ColorMatch::FallingPiece>();
  piece.hitSounds = {tone(world, "ColorMatch/hit1", {660, 990, 0.1f, 0.5f}),
                     tone(world, "ColorMatch/hit2", {740, 1110, 0.1f, 0.5f})};
  piece.gameOverSounds = {tone(world, "ColorMatch/over", {300, 80, 0.6f, 0.6f, true})};
  addSprite(world, root, {0.6f, 0.6f}, face.color, true, 2);
}

// The anchor and the pivot are both at the top centre, so y is the offset of the element's top
// edge from the parent's top edge, negative going down. For example, the score is 160 high at -140
// and ends at -300, exactly where the best score begins.
eng::RectData anchoredTop(eng::Vec2 size, float y) {
  eng::RectData r;
  r.anchorMin = r.anchorMax = {0.5f, 1};
  r.pivot = {0.5f, 1};
  r.size = size;
  r.anchoredPosition = {0, y};
  return r;
}

eng::Text& label(eng::GameObject& parent, const char* name, const char* text, const eng::RectData& rect,
                 int size, eng::Color color = eng::Color::white()) {
  eng::Text& t = eng::ui::makeText(parent, name, text, rect);
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

// A slow breathing scale on the title, looping.
std::shared_ptr<eng::AnimatorController> titleBreath() {
  // X and Y get the same keys, so the title grows evenly. The first and last keys are both 1, so
  // the loop restarts after 1.6 seconds without a jump.
  auto clip = std::make_shared<eng::AnimationClip>("Breath");
  for (auto p : {eng::AnimProperty::LocalScaleX, eng::AnimProperty::LocalScaleY})
    clip->addCurve("", p, eng::AnimationCurve::smooth({{0, 1}, {0.8f, 1.08f}, {1.6f, 1}}));
  auto c = std::make_shared<eng::AnimatorController>();
  c->addState({.name = "Breath", .clip = clip, .loop = true});
  return c;
}

// Objects are created before anything that points to them: the managers before the texts they
// receive, and the start panel last because its script list names components from the block and
// the managers.
void buildScene(eng::World& world) {
  using namespace game::ColorMatch;

  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  auto& camera = cam.addComponent<eng::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 6;
  camera.backgroundColor = eng::Color::rgb255(34, 34, 48);

  // The block, with one tagged collider per face.
  eng::GameObject& block = world.createObject("Block");
  // Placed below the camera's centre, which leaves more of the view above the block.
  block.transform().setPosition({0, -2, 0});
  auto& cube = block.addComponent<PlayerCube>();
  addSprite(world, block, {kBlockSize, kBlockSize}, eng::Color::rgb255(60, 60, 76));
  // Puts a face's outer edge level with the block's edge: (2.2 - 0.3) / 2 = 0.95, and half a
  // thickness more, 0.15, gives 1.1, which is half the block.
  const float off = (kBlockSize - kFaceThickness) / 2;
  // Same order as the colour table: top, right, bottom, left. The loop pairs the two by index, so
  // reordering one means reordering the other.
  const std::array<eng::Vec2, 4> offsets{{{0, off}, {off, 0}, {0, -off}, {-off, 0}}};
  for (size_t i = 0; i < kFaces.size(); ++i) {
    eng::GameObject& face = world.createObject(kFaces[i].tag, &block);
    face.tag = kFaces[i].tag;
    face.transform().localPosition = {offsets[i].x, offsets[i].y, 0};
    // Indexes 1 and 3 are the right and left faces, whose strips stand upright; the other two lie
    // flat.
    bool vertical = i % 2 == 1;
    eng::Vec2 size = vertical ? eng::Vec2{kFaceThickness, kBlockSize} : eng::Vec2{kBlockSize, kFaceThickness};
    face.addComponent<eng::Collider2D>(eng::Collider2D::box(size));
    addSprite(world, face, size, kFaces[i].color, false, 1);
  }

  eng::GameObject& managers = world.createObject("GameManager");
  auto& source = managers.addComponent<eng::AudioSource>();
  source.playOnAwake = false;
  auto& gm = managers.addComponent<GameManager>();
  auto& spawn = managers.addComponent<SpawnManager>();
  auto& ramp = managers.addComponent<Dificulties>();
  ramp.SM = eng::Handle<SpawnManager>(spawn);
  // A template that cannot be loaded is skipped, which leaves the spawner with fewer colours.
  for (const FaceColour& f : kFaces)
    if (eng::GameObject* t = world.resources().loadTemplate(std::string("ColorMatch/Piece ") + f.tag))
      spawn.SpawnPieces.push_back(t->ref());
  gm.clickSfx = tone(world, "ColorMatch/click", {880, 880, 0.05f, 0.4f, true});

  // The interface.
  eng::GameObject& canvas = eng::ui::makeCanvas(world, "Canvas");
  gm.scoreText = eng::Handle<eng::Text>(label(canvas, "Score", "", anchoredTop({1200, 160}, -140), 96));
  gm.bestText = eng::Handle<eng::Text>(
      label(canvas, "Best", "", anchoredTop({1200, 120}, -300), 64, eng::Color::rgb255(255, 220, 120)));
  spawn.CountdownText =
      eng::Handle<eng::Text>(label(canvas, "Countdown", "", eng::ui::centered({600, 300}, {0, 500}), 200));

  eng::Image& over = eng::ui::makeImage(canvas, "GameOverPanel", eng::ui::stretched(), {0, 0, 0, 0.75f});
  auto& overFade = over.gameObject().addComponent<eng::FadeGroup>();
  gm.gameoverPanel = over.gameObject().ref();
  gm.panelAlpha = eng::Handle<eng::FadeGroup>(overFade);
  gm.gameoverText = eng::Handle<eng::Text>(
      label(over.gameObject(), "GameOverText", "", eng::ui::centered({1200, 400}, {0, 350}), 110));
  eng::Button& replay = eng::ui::makeButton(over.gameObject(), "ReplayButton", "REPLAY",
                                            eng::ui::centered({700, 200}, {0, -100}));
  eng::Button& back =
      eng::ui::makeButton(over.gameObject(), "BackButton", "BACK", eng::ui::centered({700, 200}, {0, -380}));
  // Relies on the factory giving each button a child named "Text"; the label size is changed
  // there.
  for (eng::Button* b : {&replay, &back})
    if (auto* t = b->gameObject().findChild("Text")->getComponent<eng::Text>()) t->fontSize = 80;
  gm.ReplayBtn = eng::Handle<eng::Button>(replay);
  gm.backBtn = eng::Handle<eng::Button>(back);

  eng::Image& startPanel =
      eng::ui::makeImage(canvas, "StartPanel", eng::ui::stretched(), eng::Color::rgb255(34, 34, 48));
  auto& startFade = startPanel.gameObject().addComponent<eng::FadeGroup>();
  auto& starter = startPanel.gameObject().addComponent<GameStart>();
  starter.startPanel = startPanel.gameObject().ref();
  starter.panelAlpha = eng::Handle<eng::FadeGroup>(startFade);
  eng::Text& title = label(startPanel.gameObject(), "Title", "COLOR\nMATCH",
                           eng::ui::centered({1200, 500}, {0, 700}), 180, eng::Color::rgb255(255, 204, 0));
  title.gameObject().addComponent<eng::Animator>(titleBreath());
  eng::Text& hint = label(startPanel.gameObject(), "TapHint", "TAP BELOW TO START",
                          eng::ui::centered({1300, 160}, {0, -600}), 80);
  starter.TapHint = eng::Handle<eng::Text>(hint);
  // The hint has its own fade group besides the panel's, so its opacity can change while the rest
  // of the panel stays as it is.
  starter.hintAlpha = eng::Handle<eng::FadeGroup>(hint.gameObject().addComponent<eng::FadeGroup>());
  eng::Slider& volume =
      eng::ui::makeSlider(startPanel.gameObject(), "Volume", eng::ui::centered({800, 80}, {0, -1000}));
  // Sets the starting position without raising a change event while the scene is still being
  // wired.
  volume.setValueWithoutNotify(1);
  starter.volumeSlider = eng::Handle<eng::Slider>(volume);
  // The list mixes component types, so each one is stored as a handle to the common base.
  starter.gameScripts = {eng::Handle<eng::Component>(gm), eng::Handle<eng::Component>(spawn),
                         eng::Handle<eng::Component>(ramp), eng::Handle<eng::Component>(cube)};
}

}  // namespace

void registerColorMatch(eng::World& world) {
  // Each builder captures its own copy of the table row, so it can run at any time after this loop
  // has ended.
  for (const FaceColour& f : kFaces)
    world.resources().registerTemplate(std::string("ColorMatch/Piece ") + f.tag,
                                       [f](eng::World& w, eng::GameObject& root) { buildPiece(w, root, f); });
  world.registerScene(kColorMatchScene, buildScene);
}

}  // namespace content::minigames
