#include "presentation/FPSDisplay.h"

#include <cmath>
#include <string>

namespace {
constexpr float kSmoothing = 0.1f;
}

void FPSDisplay::onFrame(float) { deltaTime += (engine::time().unscaledDeltaTime - deltaTime) * kSmoothing; }

void FPSDisplay::onLateFrame() {
    // The average starts at 0: until a frame has counted there is no rate to show.
    if (!(deltaTime > 0.0f)) return;
    // Halfway rates round to the even neighbour.
    const double rate = std::nearbyint(1.0 / static_cast<double>(deltaTime));
    fpsText->setText("FPS: " + std::to_string(static_cast<long long>(rate)));
}
