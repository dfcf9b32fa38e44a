/*
 * Forwards rumble requests to the device functions, ignoring those without a usable device or a
 * positive duration and clamping both strengths to 0 to 1.
 */
#include "platform/engine/haptics.h"

#include <algorithm>

namespace engine {

Haptics& haptics() { return World::current().service<Haptics>(); }

bool Haptics::hasRumble() const { return device_.available && device_.play && device_.available(); }

void Haptics::rumble(const Rumble& request) {
    if (!hasRumble() || request.seconds <= 0.0f) return;
    device_.play(
        {std::clamp(request.lowFrequency, 0.0f, 1.0f), std::clamp(request.highFrequency, 0.0f, 1.0f), request.seconds});
}

}  // namespace engine
