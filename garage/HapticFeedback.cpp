#include "garage/HapticFeedback.h"

#include "garage/GameData.h"
#include "platform/engine/haptics.h"

namespace {

engine::Rumble rumbleFor(Haptic kind) {
    switch (kind) {
        case Haptic::Crash:
            return {0.9f, 0.6f, 0.35f};
        case Haptic::Boost:
            return {0.3f, 0.7f, 0.25f};
    }
    return {};
}

}  // namespace

void playHaptic(Haptic kind) {
    if (GameData::GetBool("hapticState")) engine::haptics().rumble(rumbleFor(kind));
}
