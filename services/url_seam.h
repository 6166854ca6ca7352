#pragma once
// Where the game hands a web address (the store page) to the platform's URL opener.
//
// While no opener is connected the address is only logged. The real opener accepts http and
// https addresses only and starts the desktop's handler without a shell; the game never
// opens an address any other way.
//
//   game::urlSeam(world).open = [&o](std::string_view url) { return o.openUrl(url); };
#include <functional>
#include <string_view>

#include "platform/scene/scene.h"

namespace game {

struct UrlSeam {
  // True when the address was accepted.
  std::function<bool(std::string_view url)> open;
};

UrlSeam& urlSeam(eng::World& world);

// Opens the address; false when it was not handed on (nothing connected, or refused). The game
// reports nothing to the player either way.
bool openUrl(eng::World& world, std::string_view url);

}  // namespace game
