#pragma once
// The functions the page's script calls into the game (tests/web drives the browser build through
// them): marked SLIME_WEB_EXPORT, they stay in the WebAssembly under their C names.
#include <emscripten/emscripten.h>

#define SLIME_WEB_EXPORT EMSCRIPTEN_KEEPALIVE
