#pragma once
// 2D physics in one include: bodies, colliders, events, queries.
#include "platform/physics2d/body2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d_system.h"
