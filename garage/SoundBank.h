#pragma once
// The game's shared sound clips and the source their one-shots play on. The
// scene fills it as it is built; the race and the flow reach it through the
// world, so a crash or a finish sounds with or without the settings panel in
// the scene. The panel's clip and source fields are this bank's.
#include "platform/engine/audio.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

class SoundBank : public engine::Service {
public:
    explicit SoundBank(engine::World&) {}

    engine::AudioClipPtr carIdleSFX;
    engine::AudioClipPtr carSpeedUpSFX;
    engine::AudioClipPtr carSpeedDownSFX;
    engine::AudioClipPtr buttonClickSFX;
    engine::AudioClipPtr boostStart;
    engine::AudioClipPtr boostLoop;
    engine::AudioClipPtr boostEnd;
    engine::AudioClipPtr cashCollectingSFX;
    engine::AudioClipPtr winSFX;
    engine::AudioClipPtr looseSFX;
    engine::AudioClipPtr carCrashSFX;

    // A scene object's source, so it is empty from a scene's end until the
    // next scene gives it one.
    engine::Ref<engine::AudioSource> oneShotSource;

    // Plays `clip` once on the shared source while the player has sound on;
    // a scene without the source stays silent.
    void playOneShot(const engine::AudioClipPtr& clip, float volume = 1.0f);
};

// The current world's sound bank.
SoundBank& sounds();
