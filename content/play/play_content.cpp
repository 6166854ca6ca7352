#include "content/play/play_content.h"

#include <memory>
#include <string>

#include "content/play/play_canvas.h"
#include "content/play/play_media.h"
#include "content/sounds/sounds.h"
#include "core/button_click_sound.h"
#include "core/sound_mng.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text3d.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "play/coin_floating.h"
#include "play/effect_coin_and_gem.h"
#include "play/mesh_deformer_input.h"
#include "play/object_polling.h"
#include "play/object_topping.h"
#include "play/slime_sellect.h"
#include "shell/game_mng.h"

namespace content {

namespace {

constexpr PlayTuning kTuning{};

// Topping size in world units (the picture is 96 px at kToppingPixelsPerUnit).
constexpr float kToppingSize = 96 / kToppingPixelsPerUnit;

void buildTopping(eng::World& world, eng::GameObject& root) {
  eng::Resources& res = world.resources();
  root.tag = game::kToppingTag;
  root.layer = eng::layers(world).define(game::kToppingLayer);
  auto& box = root.addComponent<eng::BoxCollider>();
  box.size = {kToppingSize, kToppingSize, 0.1f};
  auto& picture = root.addComponent<eng::SpriteRenderer>(res.get<eng::Sprite>("Coin"));
  picture.sortingOrder = 10;  // over the slime's own decoration pictures
  auto& topping = root.addComponent<game::ObjectTopping>();
  topping.sprite_Gold = res.get<eng::Sprite>("Coin");
  topping.sprite_Gem = res.get<eng::Sprite>("Gem");
  topping.spriteRenderer = eng::Handle<eng::SpriteRenderer>(&picture);
  topping.m_Sprite_BG_Gold = res.get<eng::Sprite>("Badge_Gold");
  topping.m_Sprite_BG_Gem = res.get<eng::Sprite>("Badge_Gem");

  // The badge floats just above the picture, a little nearer the camera.
  eng::GameObject& badge = world.createObject("Badge", &root);
  badge.transform().localPosition = {0, kToppingSize * 0.7f, -0.02f};
  eng::GameObject& bg = world.createObject("Badge_BG", &badge);
  bg.transform().localScale = {0.6f, 0.6f, 1};
  bg.addComponent<eng::SpriteRenderer>(res.get<eng::Sprite>("Badge_Gold")).sortingOrder = 11;
  eng::GameObject& label = world.createObject("Badge_Text", &badge);
  label.transform().localPosition = {0, 0, -0.01f};
  auto& text = label.addComponent<eng::Text3D>("x5");
  text.size = 0.14f;
  text.sortingOrder = 12;
  badge.setActive(false);
}

void buildPool(eng::World& world, eng::GameObject& root) {
  auto& pool = root.addComponent<game::ObjectPolling>();
  pool.itemsToPool.push_back({.amountToPool = 9,
                              .objectToPool = world.resources().loadTemplate("Topping_CoinGem"),
                              .shouldExpand = true});
}

// A short golden sparkle behind a flying coin or gem picture (canvas units; the picture is 96).
// Alpha-blended gold: added light would wash out to white over the pale play screen.
eng::TrailRenderer& addSparkleTrail(eng::GameObject& picture, float width) {
  auto& trail = picture.addComponent<eng::TrailRenderer>();
  trail.time = 0.22f;
  trail.startWidth = width;
  trail.endWidth = 0;
  // A point every frame while it moves. The play screen is a camera canvas: its world units are
  // not pixels (a whole flight is under two units), so a distance in pixels would never lay a
  // point: the trail would be one straight streak from where the picture started, gone after its
  // life. The life bounds the points.
  trail.minVertexDistance = 1e-4f;
  trail.colorGradient.keys = {
      {0, {1, 0.8f, 0.2f, 0.9f}}, {0.5f, {1, 0.9f, 0.45f, 0.55f}}, {1, {1, 0.97f, 0.75f, 0}}};
  return trail;
}

void buildFloatingCoin(eng::World& world, eng::GameObject& root) {
  eng::RectData rect;
  rect.anchorMin = rect.anchorMax = {0, 0};  // CoinFloating places it from the lower-left corner
  rect.size = {96, 96};
  root.transform().rect = rect;
  auto& image = root.addComponent<eng::Image>();
  image.sprite = world.resources().get<eng::Sprite>("Coin");
  image.raycastTarget = false;                  // a flying coin never takes a tap meant for the slime
  addSparkleTrail(root, 44).setEnabled(false);  // CoinFloating turns it on for the flight
}

void buildRewardEffect(eng::World& world, eng::GameObject& root) {
  root.transform().rect = eng::ui::centered({10, 10});
  auto& effect = root.addComponent<game::Effect_CoinAndGem>();
  effect.m_speed = kTuning.rewardBurstRadius;
  auto& icon = eng::ui::makeImage(root, "Icon", eng::ui::centered({84, 84}));
  icon.sprite = world.resources().get<eng::Sprite>("Coin");
  icon.raycastTarget = false;
  addSparkleTrail(icon.gameObject(), 36);  // each shown icon starts a fresh trail
  icon.gameObject().setActive(false);
}

std::shared_ptr<eng::AudioClip> clip(eng::World& world, const std::string& name) {
  return world.resources().get<eng::AudioClip>(name);
}

game::SoundMng& buildSoundMng(eng::World& world, eng::GameObject& managers) {
  eng::GameObject& object = world.createObject("SoundMng", &managers);
  auto& sound = object.addComponent<game::SoundMng>();
  for (int i = 0; i < kSquishSoundCount; ++i)
    sound.m_Audiolist_Play.push_back(clip(world, squishSoundName(i)));
  for (int i = 0; i < kSlimeOutSoundCount; ++i)
    sound.m_audioClip_Slime_Out.push_back(clip(world, slimeOutSoundName(i)));
  sound.m_ClipDone_Effect = clip(world, "Step_Done");
  sound.m_ClipEnd_Effect = clip(world, "Create_End");
  sound.m_ClipCoin_Pickup = clip(world, "Coin_Pickup");
  sound.m_ClipGem_Pickup = clip(world, "Gem_Pickup");

  auto& play = world.createObject("Source_Play", &object).addComponent<eng::AudioSource>();
  play.playOnAwake = false;
  play.loop = true;
  play.setVolume(kTuning.squishVolume);
  play.clip = sound.m_Audiolist_Play.front();  // "1" until the player picks another
  auto& effect = world.createObject("Source_SoundEffect", &object).addComponent<eng::AudioSource>();
  effect.playOnAwake = false;
  effect.setVolume(kTuning.effectVolume);
  sound.m_Source_Play = eng::Handle<eng::AudioSource>(&play);
  sound.m_Source_SoundEffect = eng::Handle<eng::AudioSource>(&effect);
  // The home screen's music: quiet under the effects, looping, started by the home screen.
  auto& music = world.createObject("Source_Music", &object).addComponent<eng::AudioSource>();
  music.loop = true;
  music.playOnAwake = false;
  music.setVolume(0.45f);
  music.clip = clip(world, "Music_Home");
  sound.m_Source_Music = eng::Handle<eng::AudioSource>(&music);
  return sound;
}

// Sounds, pictures and templates; every world that builds the main scene has them.
void registerPlayMediaAndTemplates(eng::World& world) {
  registerSounds(world);
  registerPlayMedia(world);
  eng::Resources& res = world.resources();
  if (res.hasTemplate("Topping_CoinGem")) return;
  res.registerTemplate("Topping_CoinGem", buildTopping);
  res.registerTemplate("Topping_Pool", buildPool);
  res.registerTemplate("Coin_Floating", buildFloatingCoin);
  res.registerTemplate("Effect_CoinAndGem", buildRewardEffect);
}

}  // namespace

void registerPlayContent(eng::World& world) {
  registerPlayMediaAndTemplates(world);
  game::installButtonClickSound(world, clip(world, "Click"));  // every button on every screen
  eng::installText3DInspector(world);
  registerPlayCanvas(world);
}

void addPlayToMainScene(eng::World& world, eng::GameObject& managers, eng::GameObject& gameMngObject) {
  // A world that builds the main scene without the game's registration (core tests) still gets
  // the sounds, pictures and templates the managers hold.
  registerPlayMediaAndTemplates(world);
  auto* gameMng = gameMngObject.getComponent<game::GameMng>();
  game::SoundMng& sound = buildSoundMng(world, managers);

  auto& floating = world.createObject("CoinFloating", &managers).addComponent<game::CoinFloating>();
  floating.m_Sprite_Gold = world.resources().get<eng::Sprite>("Coin");
  floating.m_Sprite_Gem = world.resources().get<eng::Sprite>("Gem");
  floating.timeChange = kTuning.coinFlightSmoothing;

  // The play slime and the topping holder are built with the slimes; they get the slime
  // selection, the topping template and the reward pictures here.
  eng::GameObject* slimeRoot = world.find("Slime");
  game::SlimeSellect* sellect = slimeRoot ? &slimeRoot->addComponent<game::SlimeSellect>() : nullptr;
  auto* input = world.findObjectOfType<game::MeshDeformerInput>(true);
  if (input) {
    input->m_3D_Gold_Gem = world.resources().loadTemplate("Topping_CoinGem");
    input->m_Sprite_Gold = world.resources().get<eng::Sprite>("Coin");
    input->m_Sprite_Gem = world.resources().get<eng::Sprite>("Gem");
    input->m_Time_Delay_Coin = kTuning.dropDelay;
    if (sellect) sellect->_CoinGem = input->m_Content_3D_Gold_Gem;
  }

  if (gameMng) {
    gameMng->m_soundMng = eng::Handle<game::SoundMng>(&sound);
    gameMng->m_coinFloating = eng::Handle<game::CoinFloating>(&floating);
    gameMng->m_slimeSellect = eng::Handle<game::SlimeSellect>(sellect);
  }
}

}  // namespace content
