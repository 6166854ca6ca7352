#pragma once
// Gives the store's waiting writes (a full disk) their next try once a frame; the store itself
// paces the tries (SqliteStoreSettings::retryInterval), so a frame with nothing waiting costs a
// check.
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"

namespace eng {

class StoreRetrySystem : public System {
 public:
  void endOfFrame(World& world) override {
    if (auto* store = world.services().get<KeyValueStore>()) store->retryPendingWrites();
  }
};

}  // namespace eng
