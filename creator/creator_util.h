#pragma once
// Small helpers the creator's files share: showing things through their parents, finding the
// first text under an object, the touch input switch, the managers reached through GameMngBase.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class CreateSlime;
class GameDataMng;
class GameMngBase;

namespace creator {

inline void setShown(const eng::Ref& ref, bool shown) {
  if (eng::GameObject* o = ref.get()) o->setActive(shown);
}
inline void setShown(eng::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}
// Rows, lists and bars are shown and hidden through the parent of the referenced object.
inline void setParentShown(const eng::Ref& ref, bool shown) {
  if (eng::GameObject* o = ref.get()) setShown(o->parent(), shown);
}
inline void setParentShown(const eng::Component* c, bool shown) {
  if (c) setShown(c->gameObject().parent(), shown);
}
// The first Text on the object or under it, hidden ones included.
inline eng::Text* firstText(eng::GameObject* o) {
  return o ? o->getComponentInChildren<eng::Text>(true) : nullptr;
}
inline void setText(eng::GameObject* o, std::string_view text) {
  if (eng::Text* t = firstText(o)) t->text = std::string(text);
}
inline eng::GameObject* childOf(eng::GameObject* o, size_t index) {
  return o && index < o->childCount() ? o->child(index) : nullptr;
}

// The decoration picture a child of the creator's slime holds: on the child or under it (the
// stage lifts the picture off the surface on an object of its own).
eng::SpriteRenderer* decorationPicture(eng::GameObject* child);

// The squish input on the main camera (or GameMngBase::_deformerInput) switched on or off.
void setTouchInput(eng::World& world, bool enabled);
// The creator's stage behaviour (on GameMngBase::m_CreateSlime_Obj), or null.
CreateSlime* stage(eng::World& world);
// The player data store, or null.
GameDataMng* data(eng::World& world);
// The animation trigger `name` on the object's Animator; without one, "Off" just hides it.
void fireTrigger(eng::GameObject* o, std::string_view name);
// The trimmed name is in the unlock list.
bool inList(const std::vector<std::string>& list, std::string_view name);

}  // namespace creator
}  // namespace game
