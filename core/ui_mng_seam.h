#pragma once
// The screen manager's calls into screens that other modules build: the play screen's PlayUI
// (play/), the creator's CreateSlimeCanvas (creator/) and the DIY list's native-ad panel
// (saved/). Same pattern as the start-up seam (core/game_mng_seam.h): one slot per call, filled
// by the owning module's plug function from content::registerGame. An empty slot is skipped
// with a log line; the screen still opens.
#include <functional>

#include "platform/scene/scene.h"

namespace game {

class GameMng;
class UIMng;

struct UIMngSeam {
  // On the play screen just made from "Play_Canvas": find its PlayUI, put it into
  // uiMng.m_playUi, then Func_SetUp_Coin_Pos() and Func_Init() on it.
  std::function<void(UIMng&, eng::GameObject& playScreen)> playUi_Init;
  // On the creator screen just made from "Create_Slime_Canvas": CreateSlimeCanvas.Func_Init(&uiMng).
  std::function<void(UIMng&, eng::GameObject& creatorScreen)> createSlimeCanvas_Init;
  // Every opening of the creator: CreateSlimeCanvas.Func_Setup_Start().
  std::function<void(UIMng&, eng::GameObject& creatorScreen)> createSlimeCanvas_Setup_Start;
  // The play screen's decoration button (PlayUI.m_button_Show_Decoration) shown or hidden;
  // the gallery sets it when it plays a slime type.
  std::function<void(UIMng&, bool isShow)> playUi_Show_Decoration_Button;
  // gameMng.m_diySlime->Func_Enable_Disable_NativeAds(isEnable)
  std::function<void(GameMng&, bool isEnable)> diySlime_Func_Enable_Disable_NativeAds;
};

UIMngSeam& uiMngSeam(eng::World& world);

// The DIY list's native-ad panel on or off (screens that cover the home screen call it).
void enableDisableNativeAds(eng::World& world, bool isEnable);

}  // namespace game
