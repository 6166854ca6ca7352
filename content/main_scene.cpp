#include "content/main_scene.h"

#include "content/ads/ad_overlay.h"
#include "content/catalogs/catalog_loader.h"
#include "content/content.h"
#include "content/creator/creator_stage.h"
#include "content/home/home_screen.h"
#include "content/play/play_content.h"
#include "content/play_slimes.h"
#include "content/progression/progression_panels.h"
#include "content/save/save_warning_banner.h"
#include "content/saved/diy_panel.h"
#include "core/catalog_source.h"
#include "core/game_data_mng.h"
#include "shell/game_mng.h"
#include "core/game_sesion_mng.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/time/local_clock.h"
#include "play/mesh_deformer_input.h"
#include "services/ads_controller.h"
#include "services/remote_controller.h"

namespace content {

void buildMainScene(eng::World& world) {
  eng::GameObject& root = world.createObject("Managers");
  // The game manager first: its start (the game's start-up) runs before any other behaviour's
  // start in the first frame.
  auto& gameMng = world.createObject("GameMng", &root).addComponent<game::GameMng>();
  auto& gameData = world.createObject("GameDataMng", &root).addComponent<game::GameDataMng>();
  world.createObject("GameSesionMng", &root).addComponent<game::GameSesionMng>();
  gameMng.m_gameDataMng = eng::Handle<game::GameDataMng>(gameData);

  // The ad service outlives the scene. When the main scene is built again (a mini-game going
  // back home), this copy finds the first one and takes its whole object away with it.
  eng::GameObject& ads = world.createObject("AdsController");
  auto& adsController = ads.addComponent<game::AdsController>();
  if (game::AdsController::Instance(world) == &adsController) buildAdOverlay(ads);
  // The cross-promotion client outlives the scene the same way.
  world.createObject("RemoteController").addComponent<game::RemoteController>();

  // m_mainCamera stays empty: start-up takes the scene's main camera.
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<eng::Camera>();

  home::buildHomeScreen(world, gameMng);
  buildSaveWarningBanner(world);
  saved::buildDiyPanel(world, gameMng);
  progression::buildProgressionPanels(world, gameMng);  // the gallery (m_GalleryUI), the unlock shop
  // The play slime (the slime selection's object), the holder of its coin and gem toppings,
  // and the touch input on the camera.
  eng::GameObject& slime = world.createObject("Slime");
  buildPlaySlimes(world, slime);
  eng::GameObject& toppings = world.createObject("Content_3D_Gold_Gem");
  auto& input = cam.addComponent<game::MeshDeformerInput>();
  input.m_Content_3D_Gold_Gem = toppings.ref();
  gameMng._deformerInput = eng::Handle<game::MeshDeformerInput>(input);
  creator::buildCreatorStage(world, gameMng);  // the creator's slime, hidden until it opens

  // Sound, floating coins, the slime selection and the toppings.
  addPlayToMainScene(world, root, gameMng.gameObject());
}

void registerCoreContent(eng::World& world) {
  if (world.resources().assetsDir().empty()) world.resources().setAssetsDir(SLIME_ASSETS_DIR);
  if (!world.services().get<game::CatalogSource>()) installCatalogs(world);
  if (!world.services().get<eng::LocalClock>())
    world.services().set<eng::LocalClock>(std::make_unique<eng::SystemLocalClock>());
  // The main scene must be the first of the build: mini-games return by loading index 0.
  if (world.sceneCount() != 0)
    eng::log::warning("content: scenes were registered before \"Main\"; it will not be build index 0");
  world.registerScene("Main", buildMainScene);
}

}  // namespace content
