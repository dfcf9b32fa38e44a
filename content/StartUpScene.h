#pragma once
// The start-up scene: a title card with a progress bar while the loader waits
// and the game makes its generated content, then the race scene.
#include "platform/engine/world.h"

namespace content {

void buildStartUpScene(engine::World& world);

}  // namespace content
