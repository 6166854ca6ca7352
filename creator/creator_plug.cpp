/*
 * Fills the function slots through which the screen manager, the touch input and the palette panel
 * reach the creator. Each slot looks up its component at the moment of the call, so a screen or
 * stage that is replaced later is still found. When the object is missing, the screen calls and
 * the colour call do nothing and the flag calls return null. plugCreator has to run before those
 * modules use their slots for the world it is given.
 */
#include "creator/creator_plug.h"

#include "core/game_mng.h"
#include "core/ui_mng.h"
#include "core/ui_mng_seam.h"
#include "creator/create_slime.h"
#include "creator/create_slime_canvas.h"
#include "creator/slime_create.h"
#include "platform/log/log.h"
#include "play/mesh_deformer_input_seam.h"
#include "play/ui_color_decoration.h"

namespace game {

namespace {

CreateSlimeCanvas* canvasOn(eng::GameObject& screen) {
  CreateSlimeCanvas* canvas = screen.getComponent<CreateSlimeCanvas>();
  if (!canvas) eng::log::warning("creator: the creator screen carries no CreateSlimeCanvas");
  return canvas;
}

}  // namespace

void plugCreator(eng::World& world) {
  UIMngSeam& ui = uiMngSeam(world);
  ui.createSlimeCanvas_Init = [](UIMng& uiMng, eng::GameObject& screen) {
    if (CreateSlimeCanvas* canvas = canvasOn(screen)) canvas->Func_Init(&uiMng);
  };
  ui.createSlimeCanvas_Setup_Start = [](UIMng&, eng::GameObject& screen) {
    if (CreateSlimeCanvas* canvas = canvasOn(screen)) canvas->Func_Setup_Start();
  };

  MeshDeformerInputSeam& input = meshDeformerInputSeam(world);
  // Returns the address of the live field, so a write through it changes the component directly.
  // The pointer is valid only as long as the component, so it should be fetched anew and not kept.
  input.createSlime_m_HandCanInput = [](GameMng& g) -> bool* {
    eng::GameObject* stage = g.m_CreateSlime_Obj.get();
    CreateSlime* createSlime = stage ? stage->getComponent<CreateSlime>() : nullptr;
    return createSlime ? &createSlime->m_HandCanInput : nullptr;
  };
  input.slimeCreate_m_isClick = [](eng::GameObject& object) -> bool* {
    SlimeCreate* marker = object.getComponent<SlimeCreate>();
    return marker ? &marker->m_isClick : nullptr;
  };

  // The palette panel names its creator screen; without one, the screen the manager made.
  colorDecorationUiSeam(world).createSlimeCanvas_Set_Colors =
      [](eng::World& w, const eng::Handle<CreateSlimeCanvas>& target, eng::Color c1, eng::Color c2, eng::Color c3) {
        CreateSlimeCanvas* canvas = target.get();
        if (!canvas) {
          GameMng* g = GameMng::Instance(w);
          UIMng* uiMng = g ? g->m_uiMng.get() : nullptr;
          eng::GameObject* screen = uiMng ? uiMng->m_Obj_CreateSlimeMenu.get() : nullptr;
          canvas = screen ? screen->getComponent<CreateSlimeCanvas>() : nullptr;
        }
        if (!canvas) return;
        // The colours are only stored here; Func_Click_Ok_Color_Decoration passes them to the
        // model, so they must arrive before OK is handled.
        canvas->set_m_color_1(c1);
        canvas->set_m_color_2(c2);
        canvas->set_m_color_3(c3);
      };
}

}  // namespace game
