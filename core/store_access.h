#pragma once
// The game's reads and writes of the key-value store service. Without a store (a world that
// was not given one), reads give the caller's default and writes are dropped with a log line.
//
// A key that holds a value of another kind than the read asks for (a text where a whole number
// belongs, or the reverse: an edited or damaged save) reads as the default, and a warning says
// so: "the saved \"KEY\" is not a whole number; using 0". A real that is not a finite number
// (nan, inf) likewise reads as the default with a warning.
#include <string>
#include <string_view>

#include "platform/scene/scene.h"

namespace game {

bool storeHasKey(eng::World& world, std::string_view key);
int storeGetInt(eng::World& world, std::string_view key, int fallback);
double storeGetReal(eng::World& world, std::string_view key, double fallback);
std::string storeGetText(eng::World& world, std::string_view key, std::string_view fallback = "");
void storeSetInt(eng::World& world, std::string_view key, int value);
void storeSetReal(eng::World& world, std::string_view key, double value);
void storeSetText(eng::World& world, std::string_view key, std::string_view value);

// A stored text as it goes into a log line: at most 60 characters, then "...", so a damaged
// value of a megabyte does not become a megabyte of log.
std::string storeTextForLog(std::string_view text);

// a + b, held at the ends of the int range instead of wrapping: counters and balances read
// from a damaged save may already stand at the end.
int addSaturating(int a, long long b);

}  // namespace game
