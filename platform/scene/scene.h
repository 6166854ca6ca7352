#pragma once
// Everything game code needs to work with scene objects: include this one header.
#include "platform/scene/game_object.h"
#include "platform/scene/services.h"
#include "platform/scene/world.h"
#include "platform/resources/resources.h"
