#pragma once
// Every sound of the game, synthesised (see Synth.h) on its first use: a clip's
// length is known at once, its samples are made when the sound device first
// needs them, so a headless race makes none.
#include "platform/engine/audio.h"

namespace content::generated {

// The engine note: harmonics of the firing frequency with combustion noise.
// `load` 0 is a gentle idle, 1 a car pulling hard. The loop holds a whole
// number of firing cycles, so it repeats seamlessly at any pitch.
struct EngineSound {
    float firingHz = 46.0f;
    float load = 0.0f;
    double seconds = 1.0;
};
engine::AudioClipPtr engineLoop(const char* name, const EngineSound& sound);

struct SoundClips {
    engine::AudioClipPtr engine;         // the car's running note, pitched with its revs
    engine::AudioClipPtr engineIdle;     // the state sounds: idling, pulling, coasting
    engine::AudioClipPtr engineSpeedUp;  // under throttle
    engine::AudioClipPtr engineSpeedDown;
    engine::AudioClipPtr boostStart;
    engine::AudioClipPtr boostLoop;
    engine::AudioClipPtr boostEnd;
    engine::AudioClipPtr crash;
    engine::AudioClipPtr coin;
    engine::AudioClipPtr win;
    engine::AudioClipPtr lose;
    engine::AudioClipPtr buttonClick;
    engine::AudioClipPtr raceMusic;
};

// The one-shot effects and the boost loop.
engine::AudioClipPtr boostStartSound();
engine::AudioClipPtr boostLoopSound();
engine::AudioClipPtr boostEndSound();
engine::AudioClipPtr crashSound();
engine::AudioClipPtr coinSound();
engine::AudioClipPtr winSound();
engine::AudioClipPtr loseSound();
engine::AudioClipPtr buttonClickSound();
// Music loops, a whole number of bars long; notes ringing past the end carry on at the start.
engine::AudioClipPtr menuMusic();
engine::AudioClipPtr raceMusic();

// Every clip afresh.
SoundClips makeSoundClips();
// Named once, then shared: every scene load reuses the same clips.
const SoundClips& soundClips();
const engine::AudioClipPtr& sharedMenuMusic();

}  // namespace content::generated
