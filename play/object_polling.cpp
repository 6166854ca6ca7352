/*
 * Fills a list with hidden copies of template objects and lends them out by tag or name. start
 * makes the copies, and both lookups go through pooled, which prefers an idle copy and otherwise
 * may grow the list. Nothing is handed back by a call: a copy becomes free again once it, or a
 * parent, is inactive.
 */
#include "play/object_polling.h"

namespace game {

void ObjectPolling::awake() {
  instanceSlots(world()).set<ObjectPolling>(this);
}

void ObjectPolling::onDestroy() {
  instanceSlots(world()).releaseIf<ObjectPolling>(this);
}

void ObjectPolling::start() {
  pooledObjects.clear();
  for (const ObjectPoolItem& item : itemsToPool) {
    const eng::GameObject* original = item.objectToPool.get();
    if (!original) continue;
    for (int i = 0; i < item.amountToPool; ++i) makeCopy(*original);
  }
}

eng::GameObject* ObjectPolling::makeCopy(const eng::GameObject& original) {
  eng::GameObject& copy = world().instantiate(original, &gameObject());
  copy.setActive(false);
  pooledObjects.push_back(copy.ref());
  return &copy;
}

template <class Match>
eng::GameObject* ObjectPolling::pooled(Match&& match) {
  for (const eng::Ref& ref : pooledObjects) {
    eng::GameObject* o = ref.get();
    // The object is returned still hidden. Until the caller activates it, the next matching
    // request gets the same one.
    if (o && !o->activeInHierarchy() && match(*o)) return o;
  }
  for (const ObjectPoolItem& item : itemsToPool) {
    const eng::GameObject* original = item.objectToPool.get();
    if (original && item.shouldExpand && match(*original)) return makeCopy(*original);
  }
  return nullptr;
}

eng::GameObject* ObjectPolling::Func_GetPooledObject_By_Tag(std::string_view tag) {
  return pooled([&](const eng::GameObject& o) { return o.tag == tag; });
}

eng::GameObject* ObjectPolling::Func_GetPooledObject_By_Name(std::string_view nameStr) {
  return pooled([&](const eng::GameObject& o) { return o.name == nameStr; });
}

}  // namespace game
