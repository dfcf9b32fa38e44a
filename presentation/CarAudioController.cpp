/*
 * Keeps an engine pitch that climbs or falls at a stored rate and steps at gear changes. CarSpeed
 * applies the rate left by the previous SpeedDir call, so a throttle change is heard one call
 * later. Gear steps and top-end dips may push the pitch past its range until the next CarSpeed
 * clamps it.
 */
#include "presentation/CarAudioController.h"

#include <algorithm>

#include "platform/engine/errors.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

void CarAudioController::onStart() { startVolume = audioCarEngine->volume(); }

void CarAudioController::CarSpeed(float speed) {
    const float dt = engine::time().deltaTime;
    engine::AudioSource& engineSound = audioCarEngine.get();
    // Volume uses the pitch before this frame's update: startVolume 0.8 at pitch 2 gives 0.6.
    engineSound.setVolume(startVolume - 0.1f * currentEnginePitch);
    currentEnginePitch = std::clamp(currentEnginePitch + dt * currentGearSpeed, minPitch, maxPitch);
    engineSound.setPitch(currentEnginePitch);

    // One gear per frame at most; the source hears the jump next frame.
    const auto gears = static_cast<std::int32_t>(gearShiftingSpeed.size());
    // The top gear is the last index. With thresholds 30, 60 and 90, gear 1 shifts up above 60,
    // and gear 2 drops back below that same 60.
    if (currentGear < gears - 1 && speed > static_cast<float>(engine::at(gearShiftingSpeed, currentGear))) {
        currentGear += 1;
        currentEnginePitch -= 0.2f;
    } else if (currentGear >= 1 && speed < static_cast<float>(engine::at(gearShiftingSpeed, currentGear - 1))) {
        currentGear -= 1;
        currentEnginePitch += 0.15f;
    }
}

void CarAudioController::SpeedDir(float dir) {
    engine::Random& random = engine::random();
    currentGearSpeed = dir + random.range(-0.1f, 0.1f);
    // Near the top of the range the note flutters with small dips.
    if (currentEnginePitch > maxPitch - 1.0f) {
        deviationTimer -= engine::time().deltaTime;
        if (deviationTimer < 0.0f) {
            currentEnginePitch -= 0.1f;
            deviationTimer = random.range(0.2f, 0.8f);
        }
    }
}

void CarAudioController::Crush() {
    audioCarEngine->setVolume(0.0f);
    if (auto* crash = audioCarCrush.ptr(); crash && crash->isActiveAndEnabled()) crash->play();
}
