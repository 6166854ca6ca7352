#pragma once
// The game's reads and writes of the key-value store service. Without a store (a world that
// was not given one), reads give the caller's default and writes are dropped with a log line.
#include <string>
#include <string_view>

#include "platform/scene/scene.h"

namespace game {

bool storeHasKey(eng::World& world, std::string_view key);
int storeGetInt(eng::World& world, std::string_view key, int fallback);
std::string storeGetText(eng::World& world, std::string_view key, std::string_view fallback = "");
void storeSetInt(eng::World& world, std::string_view key, int value);
void storeSetText(eng::World& world, std::string_view key, std::string_view value);

}  // namespace game
