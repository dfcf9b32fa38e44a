#pragma once
// The engine note of a car: pitch follows the throttle, gear changes drop or
// lift it, the volume falls as the pitch rises; and the crash sound.
#include <cstdint>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/ref.h"
#include "race/CarEffects.h"

class CarAudioController : public CarEngineEffects {
public:
    engine::Ref<engine::AudioSource> audioCarEngine;
    engine::Ref<engine::AudioSource> audioCarCrush;
    // Shift thresholds in km/h, ascending: above entry g, gear g shifts up.
    std::vector<std::int32_t> gearShiftingSpeed;
    std::int32_t currentGear = 1;
    float currentGearSpeed = 0.0f;  // pitch change per second
    float currentEnginePitch = 0.0f;
    float minPitch = 1.0f;
    float maxPitch = 3.5f;
    float startVolume = 0.0f;
    float deviationTimer = 0.0f;  // until the next dip near the top of the range

    void onStart() override;

    void CarSpeed(float speed) override;
    void SpeedDir(float dir) override;
    void Crush() override;
};
