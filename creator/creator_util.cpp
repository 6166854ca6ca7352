/*
 * Finds the creator's shared objects through GameMngBase and wraps a few scene operations around
 * them. Each lookup starts afresh from the world and keeps nothing, so a missing link in the chain
 * ends in null or in no action, not in a crash. Callers test the result on every use.
 */
#include "creator/creator_util.h"

#include <algorithm>

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/text_util.h"
#include "creator/create_slime.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "play/mesh_deformer_input.h"

namespace game::creator {

// The fallback is used both when there is no main camera and when the camera lacks the component.
void setTouchInput(eng::World& world, bool enabled) {
  GameMngBase* g = GameMngBase::Instance(world);
  if (!g) return;
  MeshDeformerInput* input = nullptr;
  if (eng::Camera* cam = g->m_mainCamera.get()) input = cam->getComponent<MeshDeformerInput>();
  if (!input) input = g->_deformerInput.get();
  if (input) input->setEnabled(enabled);
}

eng::SpriteRenderer* decorationPicture(eng::GameObject* child) {
  return child ? child->getComponentInChildren<eng::SpriteRenderer>(true) : nullptr;
}

CreateSlime* stage(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  eng::GameObject* o = g ? g->m_CreateSlime_Obj.get() : nullptr;
  return o ? o->getComponent<CreateSlime>() : nullptr;
}

GameDataMng* data(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  return g ? g->m_gameDataMng.get() : nullptr;
}

// With an Animator the object is not deactivated here; that is left to the animation. Without one,
// names other than "Off" have no effect.
void fireTrigger(eng::GameObject* o, std::string_view name) {
  if (!o) return;
  if (auto* anim = o->getComponent<eng::Animator>())
    anim->setTrigger(name);
  else if (name == "Off")
    o->setActive(false);
}

// Both sides are trimmed, so " Star" matches "Star ", but the comparison is case-sensitive.
bool inList(const std::vector<std::string>& list, std::string_view name) {
  const std::string_view key = trimBlanks(name);
  return std::any_of(list.begin(), list.end(), [key](const std::string& s) { return trimBlanks(s) == key; });
}

}  // namespace game::creator
