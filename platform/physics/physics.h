#pragma once
// Everything game code needs from 3D physics: colliders, bodies, queries, layers, events.
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"
