// Storing the finished slime (its decoration record, its picture file, the DIY list entry and
// the coins) and the creator's two ways out: Play and the close button. Also the x2 reward.
#include <algorithm>
#include <optional>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/show_screen.h"
#include "core/ui_mng_base.h"
#include "creator/create_slime.h"
#include "creator/create_slime_canvas.h"
#include "creator/creator_paint.h"
#include "creator/creator_util.h"
#include "creator/done_create_ui.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "play/slime_sellect.h"
#include "progression/archivement_ui.h"
#include "saved/diy_picture.h"
#include "saved/diy_sime_ui.h"
#include "services/ads_controller.h"

namespace game {

using creator::setShown;

namespace {

// Yields null when either the stage or its slime object is missing, so callers must test the
// result.
eng::GameObject* creatorModel(eng::World& world) {
  CreateSlime* stage = creator::stage(world);
  return stage ? stage->m_Obj_Slime.get() : nullptr;
}

// Reads the colour from the renderer's material instance, the one this model is drawn with. With
// no model or no renderer the answer is white, which callers cannot tell from a slime that really
// is white.
eng::Color modelColor(eng::World& world) {
  eng::GameObject* model = creatorModel(world);
  auto* renderer = model ? model->getComponent<eng::MeshRenderer>() : nullptr;
  return renderer ? renderer->materialInstance()->color : eng::Color::white();
}

}  // namespace

std::shared_ptr<eng::Texture> CreateSlimeCanvas::Func_Paint_Snapshot() const {
  eng::GameObject* model = creatorModel(world());
  return model ? creator::paintSnapshotOf(*model) : nullptr;
}

// Writes two independent things: the decoration record, then the picture. A missing DIY list only
// logs a warning and the picture is still attempted; a missing snapshot leaves the record written
// without a picture.
void CreateSlimeCanvas::Func_Save_Image(const std::string& name) {
  GameMngBase* g = GameMngBase::Instance(world());
  // The record receives a pointer into this local optional, valid only until the function returns.
  // Null stands for a decoration without its own colours.
  const std::optional<Color_Decoration_List> list =
      isColor ? std::optional<Color_Decoration_List>(std::in_place, color1_, color2_, color3_) : std::nullopt;
  if (DiySimeUI* diy = g ? g->m_diySlime.get() : nullptr)
    diy->Func_Save_Data(m_nameDecoration, list ? &*list : nullptr);
  else
    eng::log::warning(
        "CreateSlimeCanvas: no DIY list (GameMngBase::m_diySlime); the decoration record is not written");

  if (std::shared_ptr<eng::Texture> snapshot = Func_Paint_Snapshot()) {
    Func_Save_Picture(world(), name, *snapshot);
    return;
  }
  // From here on nothing is saved; the path is built only for the log. With no picture path, a
  // name of "12" is reported as "12.jpg", and forward slashes are turned into backslashes.
  std::string path = Func_Picture_Path(world(), name);
  if (path.empty()) path = name + ".jpg";
  std::replace(path.begin(), path.end(), '/', '\\');
  eng::log::warning("Failed To Save Data to: " + path);
  eng::log::warning("Error: the creator slime has no painted surface to take a picture of");
}

void CreateSlimeCanvas::payReward() {
  if (GameDataMng* data = creator::data(world())) data->Func_Add_Coin_Or_Gem(true, rewardLabelValue());
}

// Shared by both exits. Without the manager or the data store it returns an empty result before
// anything is written or paid. Otherwise it saves the picture, optionally pays, and adds the DIY
// entry, handing back the texture, sprite and colour so that Func_Play can dress the play slime
// with the same values.
CreateSlimeCanvas::Stored CreateSlimeCanvas::storeFinishedSlime(bool payBeforeLookup) {
  Stored out;
  GameMngBase* g = GameMngBase::Instance(world());
  GameDataMng* data = creator::data(world());
  if (!g || !data) {
    eng::log::warning("CreateSlimeCanvas: no game manager or data store; the slime is not stored");
    return out;
  }
  addSlimeCreated(world());
  // The counter is read at this point, between the two calls around it, and becomes the picture's
  // name: a value of 7 gives "7". Keep the order, as the name depends on it.
  Func_Save_Image(std::to_string(data->m_number_Createed));
  data->Func_Save_New_Image();
  // May be null when the model has no painted surface; the slime is still added to the list.
  out.texture = Func_Paint_Snapshot();
  if (payBeforeLookup) payReward();
  out.sprite = data->Func_Get_Decoration_with_Name(m_nameDecoration);
  out.color = modelColor(world());

  // The name stays empty when the end panel, its DoneCreateUi or the input field is missing, and
  // the slime is stored all the same.
  std::string name;
  eng::GameObject* panel = m_Done_Trans.get();
  if (const DoneCreateUi* naming = panel ? panel->getComponent<DoneCreateUi>() : nullptr)
    if (const eng::InputField* field = naming->inputField.get()) name = Func_Filter_Name(field->text());

  const std::optional<Color_Decoration_List> list =
      isColor ? std::optional<Color_Decoration_List>(std::in_place, color1_, color2_, color3_) : std::nullopt;
  if (DiySimeUI* diy = g->m_diySlime.get())
    diy->Func_Add_New_Slime(name, out.texture, out.color, out.sprite, list ? &*list : nullptr);
  return out;
}

// Stores the slime, dresses the play slime with it, pays, then switches the screens. The leaving_
// flag is set before any work, so a second tap on either exit cannot store or pay twice.
void CreateSlimeCanvas::Func_Play() {
  if (leaving_) return;
  leaving_ = true;
  const Stored stored = storeFinishedSlime(false);
  GameMngBase* g = GameMngBase::Instance(world());
  if (g) {
    // Works on a copy so that this slime's texture and colour do not end up on the shared default
    // material.
    std::shared_ptr<eng::Material> material =
        g->m_ma_DefaultSource ? g->m_ma_DefaultSource->copy() : std::make_shared<eng::Material>();
    material->mainTexture = stored.texture;
    material->textureScale = {3, 3};
    material->color = stored.color;
    if (SlimeSellect* slime = g->m_slimeSellect.get()) {
      slime->Func_Change_Materials(material, eng::Ref());
      const std::optional<Color_Decoration_List> list =
          isColor ? std::optional<Color_Decoration_List>(std::in_place, color1_, color2_, color3_)
                  : std::nullopt;
      slime->Func_Change_Decoration(stored.sprite, list ? &*list : nullptr);
      slime->Func_Enable_Or_Disable_Topping(true);
    }
    g->m_Is_Create = false;
  }
  // Paid here because storeFinishedSlime was called with false; passing true there as well would
  // pay the reward twice.
  payReward();

  setHandShown(false);
  setTouchInput(true);
  if (g) setShown(g->m_CreateSlime_Obj, false);
  creator::fireTrigger(&gameObject(), "Off");
  if (UIMngBase* ui = m_uiMng.get()) ui->Func_Show_PlayMenu(false);
}

// Leaves without playing. It shares leaving_ with Func_Play, so whichever button is pressed first
// wins. Unlike Play, it turns the touch input off, since the way out leads to the main canvas and
// not to the slime.
void CreateSlimeCanvas::Func_Click_Button_Cancle() {
  if (leaving_) return;
  leaving_ = true;
  // Only a finished slime (the end panel showing) is stored and paid for.
  if (endPanelShown()) storeFinishedSlime(true);

  creator::setParentShown(m_Trans_Content_Colors_Vertical, false);
  creator::setParentShown(m_Trans_Content_Decoration_Vertical, false);
  GameMngBase* g = GameMngBase::Instance(world());
  if (g) setShown(g->m_CreateSlime_Obj, false);
  creator::fireTrigger(&gameObject(), "Off");
  if (g) g->m_Is_Create = false;
  setTouchInput(false);
  setHandShown(false);

  // The callback may run after this canvas is gone, so it holds a handle instead of a bare pointer
  // and does nothing once the handle is empty.
  const eng::Handle<CreateSlimeCanvas> self(this);
  adsShowInter(world(), [self] {
    CreateSlimeCanvas* me = self.get();
    UIMngBase* ui = me ? me->m_uiMng.get() : nullptr;
    if (ui) showScreen(ui->m_Obj_MainCanvas.get());
  });
}

void CreateSlimeCanvas::Func_Show_X2Reward() {
  AdsController* ads = AdsController::Instance(world());
  if (!ads) {
    eng::log::warning("CreateSlimeCanvas: no ad service; the x2 reward is not offered");
    return;
  }
  const eng::Handle<CreateSlimeCanvas> self(this);
  // Coins and label change only inside the callback, so asking for the ad pays nothing by itself.
  // The handle covers a canvas destroyed in the meantime.
  ads->ShowReward_X2([self] {
    CreateSlimeCanvas* me = self.get();
    if (!me) return;
    if (GameDataMng* data = creator::data(me->world())) data->Func_Add_Coin_Or_Gem(true, kRewardCoins);
    me->setRewardLabel(std::to_string(kRewardCoinsX2));
  });
}

}  // namespace game
