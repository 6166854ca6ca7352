/*
 * Runs the timed push, colour blend and decoration blend of a new slime, one update() at a time
 * while the model is held. The stages share one clock, time_: the push counts it down once per
 * segment and leaves it at 2T, the colour blend counts that down to 0, and the decoration blend
 * counts up from there. onEnable() must run first, as it sets the clock, the segment ends and the
 * flags. This class only clears the two blend flags; it reports each finished stage to the creator
 * screen and waits for them to be raised.
 */
#include "creator/create_slime.h"

#include <algorithm>

#include "core/game_mng_base.h"
#include "core/sound_mng.h"
#include "core/ui_mng_base.h"
#include "creator/create_slime_canvas.h"
#include "creator/creator_paint.h"
#include "creator/creator_util.h"
#include "creator/slime_create.h"
#include "platform/paint/paint.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/slider.h"
#include "play/mesh_deformer.h"

namespace game {

namespace {

eng::Image* tickOf(eng::GameObject* marker) {
  return marker ? marker->getComponent<eng::Image>() : nullptr;
}

void setBar(const eng::Handle<eng::Slider>& bar, float value) {
  if (eng::Slider* s = bar.get()) s->setValue(value);
}

float barValue(const eng::Handle<eng::Slider>& bar) {
  const eng::Slider* s = bar.get();
  return s ? s->value() : 0;
}

void pauseSquishSound(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  if (SoundMng* sound = g ? g->m_soundMng.get() : nullptr) sound->Func_Continue_Or_Pause_Sound(false);
}

}  // namespace

// Looked up afresh on each call and null when any link is missing, so callers test the result and
// the stage can advance without a screen.
CreateSlimeCanvas* CreateSlime::canvas() const {
  GameMngBase* g = GameMngBase::Instance(world());
  UIMngBase* ui = g ? g->m_uiMng.get() : nullptr;
  eng::GameObject* screen = ui ? ui->m_Obj_CreateSlimeMenu.get() : nullptr;
  return screen ? screen->getComponent<CreateSlimeCanvas>() : nullptr;
}

// A missing model or marker counts as not held, which stops the clock.
bool CreateSlime::held() const {
  eng::GameObject* model = m_Obj_Slime.get();
  const SlimeCreate* marker = model ? model->getComponent<SlimeCreate>() : nullptr;
  return marker && marker->m_isClick;
}

void CreateSlime::setTouchInput(bool enabled) {
  creator::setTouchInput(world(), enabled);
}

void CreateSlime::setHand(bool shown) {
  CreateSlimeCanvas* screen = canvas();
  if (eng::Image* hand = screen ? screen->m_Image_Hand.get() : nullptr) hand->setEnabled(shown);
}

void CreateSlime::setModelColor(eng::Color c) {
  eng::GameObject* model = m_Obj_Slime.get();
  if (auto* renderer = model ? model->getComponent<eng::MeshRenderer>() : nullptr)
    renderer->materialInstance()->color = c;
}

void CreateSlime::onEnable() {
  m_NowFill = 0;
  m_isDone = m_isChangeColor = m_isBlendModel = false;
  m_HandCanInput = true;

  const eng::Vec3 start{0, 0, m_Min_Z_Axis};
  eng::GameObject* model = m_Obj_Slime.get();
  if (model) model->transform().localPosition = start;
  time_ = m_Time_To_Change;
  posStart = start;
  posEnd = {0, 0, m_Min_Z_Axis - 1};

  setModelColor(eng::Color::white());
  m_TimeNextSpawn = 0;
  // The scene's brush is learnt on the first opening that has one: the stage is first enabled
  // while the scene is still being put together, before its brush is wired, and a brush
  // without a stamp paints a round dot.
  if (decalStartKnown_) {
    // The separate flag is needed because a null texture is a valid thing to have learnt: it
    // stands for a brush without a stamp.
    creator::setDecalTexture(m_paintDecal, decalStart_);
  } else if (m_paintDecal) {
    decalStart_ = creator::decalTexture(m_paintDecal);
    decalStartKnown_ = true;
  }
  creator::setDecalWhite(m_paintDecal);
  // The brush is reset above this return, so that happens even when the stage has no model.
  if (!model) return;
  // The type step adds a fresh deformer with the new type's decoration list.
  if (auto* deformer = model->getComponent<MeshDeformer>()) world().destroyImmediate(*deformer);
  for (size_t i = 0; i < model->childCount(); ++i)
    if (eng::SpriteRenderer* sprite = creator::decorationPicture(model->child(i))) {
      sprite->setEnabled(false);
      sprite->color = eng::Color::white();
    }
}

void CreateSlime::onDisable() {
  GameMngBase* g = GameMngBase::Instance(world());
  // A finished stage leaves touch input off, so leaving the creator has to switch it on again.
  if (g && (g->m_mainCamera || eng::Camera::main(world()))) setTouchInput(true);
  if (eng::GameObject* model = m_Obj_Slime.get()) creator::stopPainting(*model);
}

void CreateSlime::Func_Setup_Material(std::shared_ptr<eng::Texture> texture2D) {
  eng::GameObject* model = m_Obj_Slime.get();
  if (!model) return;
  if (auto* renderer = model->getComponent<eng::MeshRenderer>())
    renderer->materialInstance()->mainTexture = texture2D;
  // onDisable() is the counterpart that stops the painting.
  creator::startPainting(*model);
}

void CreateSlime::update() {
  CreateSlimeCanvas* screen = canvas();
  const bool isHeld = held();
  // Without a screen there is no notice to wait for, so the push may go ahead.
  const bool noticeDone = !screen || screen->Is_Done_Change_UI();

  if (!m_isDone) {
    if (isHeld && noticeDone) {
      setHand(false);
      setTouchInput(true);
      Func_MoveObject();
    } else if (screen && screen->m_DoneChooseTypeSlime && noticeDone) {
      setHand(true);
    }
  }
  // The stages are separate tests rather than an else chain, and the hold is read again for each:
  // a blend flag raised while the push reports its end is acted on in the same frame.
  if (m_isChangeColor) {
    if (held()) {
      setHand(false);
      setTouchInput(true);
      Func_Blend_Color();
    } else {
      setHand(true);
    }
  }
  if (m_isBlendModel) {
    if (held()) {
      setHand(false);
      setTouchInput(true);
      Func_Blend_Model_3D();
    } else {
      setHand(true);
    }
  }
}

void CreateSlime::Func_MoveObject() {
  eng::GameObject* model = m_Obj_Slime.get();
  if (!model) return;
  CreateSlimeCanvas* screen = canvas();
  const float T = m_Time_To_Change;
  time_ -= float(world().time().deltaTime);

  if (time_ > 0) {
    const float t = (T - time_) / T;
    // Each segment adds a quarter of the bar. With T = 2, one second into the second segment gives
    // about 0.25 + 1 * 0.25 / 2 = 0.375.
    if (screen) setBar(screen->m_ProCess_Image, m_NowFill + (T - time_) * 0.25f / T);
    model->transform().localPosition = eng::lerp(posStart, posEnd, t);
    if (screen) screen->Func_Change_Process_Slider(t);
    return;
  }

  // Snapping to the end drops the overshoot of a long frame, so the next segment starts from an
  // exact depth.
  time_ = 0;
  model->transform().localPosition = posEnd;
  const float depth = model->transform().localPosition.z;
  // The segments end at depths 3.5, 2.5, 1.5 and 0.5; the tolerance absorbs rounding and is far
  // smaller than a segment, so only the last one matches.
  if (std::abs(depth - m_Max_Z_Axis) <= 0.1f) {
    m_isDone = true;
    pauseSquishSound(world());
    setTouchInput(false);
    if (screen) screen->Func_Change_Next_Step(true);
    if (screen) setBar(screen->m_ProCess_Image, 1);
    time_ = 2 * T;  // the colour blend counts down from here
    GameMngBase* g = GameMngBase::Instance(world());
    if (SoundMng* sound = g ? g->m_soundMng.get() : nullptr)
      sound->Func_Play_Sound_Effect(sound->m_ClipDone_Effect);
  } else {
    // Read back from the bar, so the next segment continues from what is displayed without a jump.
    if (screen) m_NowFill = barValue(screen->m_ProCess_Image);
    if (screen) screen->Func_Change_Next_Step(false);
    m_HandCanInput = false;  // the finger must be lifted before the next segment
    if (eng::GameObject* markers = screen ? screen->m_Item_Tick_Process.get() : nullptr)
      for (size_t i = 0; i < markers->childCount(); ++i) {
        eng::GameObject* marker = markers->child(i);
        eng::Image* tick = tickOf(marker);
        // Ticks the first marker still unticked and stops there, one per segment. The last segment
        // takes the branch above, so a full push comes through here three times.
        if (!tick || tick->enabled()) continue;
        tick->setEnabled(true);
        creator::setShown(creator::childOf(marker, 0), false);
        break;
      }
    time_ = T;
  }

  const eng::Vec3 now = model->transform().localPosition;
  posStart = now;
  // The clamp keeps the target from passing the final depth: from 1.5 it is 0.5, and from 0.5 it
  // stays 0.5 instead of -0.5.
  posEnd = {0, 0, std::clamp(now.z - 1, m_Max_Z_Axis, m_Min_Z_Axis)};
}

void CreateSlime::Func_Blend_Color() {
  CreateSlimeCanvas* screen = canvas();
  const float span = 2 * m_Time_To_Change;
  time_ -= float(world().time().deltaTime);
  if (screen) setBar(screen->m_Process_Color_Decoration, (span - time_) / span);
  if (time_ <= 0) {
    time_ = 0;
    setModelColor(m_Color_Select);  // the whole way: exactly the chosen colour
    // Cleared, with the clock at 0, before the screen is told, so whatever the screen sets in that
    // call for the next stage is not overwritten here.
    m_isChangeColor = false;
    pauseSquishSound(world());
    setTouchInput(false);
    if (screen) screen->Func_Done_Step_Blend_Color();
    return;
  }
  setModelColor(eng::lerp(eng::Color::white(), m_Color_Select, (span - time_) / span));
}

void CreateSlime::Func_Blend_Model_3D() {
  CreateSlimeCanvas* screen = canvas();
  const float span = 2 * m_Time_To_Change;
  time_ += float(world().time().deltaTime);
  if (time_ > m_TimeNextSpawn) m_isPawn = true;
  if (m_isPawn) {
    eng::GameObject* model = m_Obj_Slime.get();
    if (auto* deformer = model ? model->getComponent<MeshDeformer>() : nullptr)
      deformer->Func_Enable_Next_Sprite();
    m_isPawn = false;
    // Counted from the actual time of this reveal, so a slow frame delays the later ones instead
    // of bunching them. With T = 2 and 10 decorations the gap is 4 / 10 = 0.4 seconds; the max
    // keeps a count of 0 from dividing by zero.
    m_TimeNextSpawn = time_ + span / float(std::max(1, m_Number_Decorations));
  }
  if (screen) setBar(screen->m_Process_Color_Decoration, time_ / span);
  if (time_ >= span) {
    m_isBlendModel = false;
    setTouchInput(false);
    if (screen) screen->Func_Done_Step_Blend_Model();
  }
}

}  // namespace game
