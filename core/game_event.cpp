#include "core/game_event.h"
