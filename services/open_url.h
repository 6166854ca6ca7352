#pragma once
// Where the game hands a web address (the store page, a promotion's link) to the world's URL
// opener (eng::UrlOpener: the desktop's handler in the app, a recorder in tests).
//
// The real opener accepts http and https addresses only and starts the desktop's handler
// without a shell; the game never opens an address any other way. A world without an opener
// only logs the address.
#include <string_view>

#include "platform/scene/scene.h"

namespace game {

// Opens the address; false when it was not handed on (no opener, or refused). The game reports
// nothing to the player either way.
bool openUrl(eng::World& world, std::string_view url);

}  // namespace game
