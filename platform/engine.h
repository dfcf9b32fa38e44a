#pragma once
// What game code sees of the engine's core: scene objects, components, time,
// routines, the log, randomness and the application.
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/errors.h"
#include "platform/engine/layers.h"
#include "platform/engine/log.h"
#include "platform/engine/mathutil.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
