#include "platform/scene/world.h"
