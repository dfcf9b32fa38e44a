#pragma once
// Particle effects and the state sound of a car, following its motion state.
#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/particles.h"
#include "platform/engine/ref.h"
#include "race/CarEffects.h"

class SettingsPanel;
class CarPhysicBody;

class CarParticleController : public CarMotionEffects {
public:
    engine::Ref<engine::Object> particleBrakes;
    engine::Ref<engine::ParticleSystem> particleDrift;
    engine::Ref<engine::ParticleSystem> particleDrop;  // while the body touches the ground
    engine::Ref<engine::Object> particleCrush;
    engine::Ref<engine::ParticleSystem> particleIdle;
    engine::Ref<engine::AudioSource> carAS;
    // Both clips are overwritten from the settings panel when one is found.
    engine::AudioClipPtr carIdleSFX;
    engine::AudioClipPtr carSpeedUpSFX;
    engine::Ref<SettingsPanel> SP;
    engine::Ref<CarPhysicBody> CPB;

    void onStart() override;
    void onEnable() override;

    void CarChangeState(CarState state) override;
    void CarDrifting(bool isDrifting) override;
    void CarOnGround(bool isOnGround) override;

private:
    void takeClips();
};
