#pragma once
// The game manager's fields: the references to every manager and screen of the main scene and
// the game-wide state (the slime shape in use, creator mode, the next spin time, the rating
// counters, the reward toppings). Every subsystem reaches the others through them:
//
//   GameMngBase* g = GameMngBase::Instance(world());
//   if (SoundMng* sound = g ? g->m_soundMng.get() : nullptr) sound->Func_Continue_Or_Pause_Sound(true);
//
// The game manager itself (shell/game_mng.h) derives from this class and adds the start-up
// order and the per-frame checks; it lives above every subsystem because it calls them all.
// Managers of subsystems above core are kept as weak handles of types declared in
// core/fwd.h: a subsystem dereferences the handles of its own and lower folders only.
//
// It lives and dies with the main scene; returning from a mini-game builds the scene again and
// runs start-up again with a new event hub.
#include <memory>
#include <string>
#include <string_view>

#include "core/fwd.h"
#include "core/game_event.h"
#include "core/instance_slots.h"
#include "platform/render/camera.h"
#include "platform/render/media.h"
#include "platform/time/local_clock.h"

namespace game {

class GameDataMng;
class UIMngBase;

// Which of the two slime meshes is shown.
enum class NowSlime { Sphere = 0, Plane = 1 };

// The catalog slime now played (set by the gallery and the slime array).
struct DataSlimeNow {
  std::string m_Name;
  std::shared_ptr<eng::Material> m_Material;
  std::shared_ptr<eng::Sprite> m_Sprite;
};

class GameMngBase : public eng::BehaviourBase {
 public:
  static constexpr std::string_view Key_Rate = "Rate_Complete";
  static constexpr std::string_view Key_Rate_Now = "Rate_Number_Now";
  static constexpr std::string_view Key_Rate_Number = "Rate_Number_Total";

  // The main scene's game manager in this world, or null while there is none.
  static GameMngBase* Instance(eng::World& world) { return instanceSlots(world).get<GameMngBase>(); }

  NowSlime m_TypeSlime_Now = NowSlime::Sphere;
  bool m_Is_Varate = true;                // vibration setting, restored by the data store
  bool m_Is_Create = false;               // the creator is in use: touch squishes its slime, drops nothing
  eng::Ref m_CreateSlime_Obj;             // the creator's stage (its CreateSlime behaviour)
  eng::Handle<eng::Camera> m_mainCamera;  // start-up takes the scene's main camera when empty
  DataSlimeNow m_dataSlimeNow;
  eng::Handle<CoinFloating> m_coinFloating;
  eng::Handle<UIMngBase> m_uiMng;
  eng::Handle<SoundMng> m_soundMng;
  eng::Handle<GameDataMng> m_gameDataMng;
  eng::Handle<SlimeSellect> m_slimeSellect;
  std::shared_ptr<GameEvent> m_gameEvent;  // made anew by start-up
  eng::Handle<GalleryUi> m_GalleryUI;
  eng::Handle<DiySimeUI> m_diySlime;
  eng::Handle<ArchivementUI> m_achivement;
  eng::Handle<MeshDeformerInput> _deformerInput;
  eng::Ref m_Conectifi;  // the confetti object played when a creation is finished
  std::shared_ptr<eng::Material> m_ma_DefaultSource;  // base material of a played DIY slime
  eng::LocalDateTime m_Time_NextSpin = eng::LocalDateTime::earliest();
  int m_Number_Next_Rate = 3;  // returns home left before the rating popup shows
  bool m_Is_Rated = false;
  bool m_isGoldVideoShow = false;  // a gold reward topping is on the slime
  bool m_isGemVideoShow = false;   // a gem reward topping is on the slime
  int m_Number_Video_Gem = 0;      // amount on the current gem reward topping
  int m_Number_Video_Gold = 0;     // amount on the current gold reward topping
};

}  // namespace game
