/*
 * Gathers the synthesised clips into one set and keeps shared copies, built on the first call.
 */
#include "content/generated/SoundClips.h"

namespace content::generated {

SoundClips makeSoundClips() {
    SoundClips c;
    // At one second long, 46 Hz and 40 Hz both give whole firing cycles, as the loop needs.
    c.engine = engineLoop("car engine", {46.0f, 0.5f, 1.0});
    c.engineIdle = engineLoop("car idle", {46.0f, 0.0f, 1.0});
    c.engineSpeedUp = engineLoop("car speed up", {46.0f, 1.0f, 1.0});
    c.engineSpeedDown = engineLoop("car speed down", {40.0f, 0.3f, 1.0});
    c.boostStart = boostStartSound();
    c.boostLoop = boostLoopSound();
    c.boostEnd = boostEndSound();
    c.crash = crashSound();
    c.coin = coinSound();
    c.win = winSound();
    c.lose = loseSound();
    c.buttonClick = buttonClickSound();
    c.raceMusic = raceMusic();
    return c;
}

const SoundClips& soundClips() {
    static const SoundClips clips = makeSoundClips();
    return clips;
}

const engine::AudioClipPtr& sharedMenuMusic() {
    // Kept apart from the set above, so soundClips() never synthesises it.
    static const engine::AudioClipPtr clip = menuMusic();
    return clip;
}

}  // namespace content::generated
