#pragma once
// A generic object pool of the slime scene. When it first runs it makes, for each item in
// order, `amountToPool` hidden copies of the item's template under its own object. A request
// by tag returns the first hidden pooled object with that tag; when none is free and an item
// with that tag may expand, it makes one more copy. It grows by one per request, never shrinks.
#include <string>
#include <string_view>
#include <vector>

#include "core/instance_slots.h"
#include "platform/scene/scene.h"

namespace game {

struct ObjectPoolItem {
  int amountToPool = 0;
  eng::Ref objectToPool;  // a template (or any scene object) to copy
  bool shouldExpand = false;
};

class ObjectPolling : public eng::Behaviour<ObjectPolling> {
 public:
  // The last pool created in this world (the pool of the running scene), or null.
  static ObjectPolling* SharedInstance(eng::World& world) { return instanceSlots(world).get<ObjectPolling>(); }

  std::vector<eng::Ref> pooledObjects;
  std::vector<ObjectPoolItem> itemsToPool;  // designer-set

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The first pooled object, in list order, that is not active in the scene and carries `tag`;
  // else one more hidden copy of the first expandable item with that tag; else null.
  eng::GameObject* Func_GetPooledObject_By_Tag(std::string_view tag);
  // The same, matching the object's name; a pooled copy keeps its template's name.
  eng::GameObject* Func_GetPooledObject_By_Name(std::string_view nameStr);

 private:
  eng::GameObject* makeCopy(const eng::GameObject& original);
  template <class Match>
  eng::GameObject* pooled(Match&& match);
};

}  // namespace game
