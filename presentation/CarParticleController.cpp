#include "presentation/CarParticleController.h"

#include "garage/SettingsPanel.h"
#include "garage/SoundBank.h"
#include "platform/engine/log.h"
#include "race/CarPhysicBody.h"

// Looked up once and kept: a crash takes the body out of this hierarchy before the Crushed state
// is reported, so a search at that moment could miss it.
void CarParticleController::onStart() { CPB = getComponentInChildren<CarPhysicBody>(); }

void CarParticleController::onEnable() { takeClips(); }

// The clips are the sound bank's, which the panel's fields name too. Until a
// panel has registered, each state change takes them again, so clips the scene
// gives the bank late still reach the car.
void CarParticleController::takeClips() {
    SP = SettingsPanel::instance;
    const SoundBank& bank = sounds();
    carIdleSFX = bank.carIdleSFX;
    carSpeedUpSFX = bank.carSpeedUpSFX;
}

void CarParticleController::CarChangeState(CarState state) {
    // After the player's finish every state sound stays silent.
    const bool finished = CPB->finished;
    if (finished) carAS->setClip(nullptr);
    if (!SP) takeClips();

    switch (state) {
        case CarState::Idle:
            engine::log::debug("CarIdle");
            particleCrush->setActive(false);
            particleBrakes->setActive(false);
            particleIdle->play(true);
            if (!finished) carAS->stop();
            break;
        case CarState::SpeedUp:
            engine::log::debug("CarSpeedUp");
            particleBrakes->setActive(false);
            particleIdle->stop(true);
            if (!finished) {
                carAS->setClip(carSpeedUpSFX);
                carAS->play();
            }
            break;
        case CarState::SpeedDown:
            engine::log::debug("CarSpeedDown");
            particleBrakes->setActive(true);
            if (!finished) {
                carAS->setClip(carIdleSFX);
                carAS->play();
            }
            break;
        case CarState::Crushed:
            particleCrush->setActive(true);
            break;
        default:
            engine::log::warning("[WARNING] -- CarParticleController: Unknown state");
            break;
    }
}

void CarParticleController::CarDrifting(bool isDrifting) {
    engine::ParticleSystem& smoke = particleDrift.get();
    // The drift flag arrives every frame, so a running effect is left alone instead of being
    // restarted each time.
    if (isDrifting && !smoke.isPlaying())
        smoke.play(true);
    else if (!isDrifting && smoke.isPlaying())
        smoke.stop(true);
}

void CarParticleController::CarOnGround(bool isOnGround) {
    engine::ParticleSystem& contact = particleDrop.get();
    if (isOnGround && !contact.isPlaying()) {
        // Leftover particles of an earlier contact are removed before the new burst starts.
        contact.clear(true);
        contact.play(true);
    } else if (!isOnGround && contact.isPlaying()) {
        contact.stop(true);
    }
}
