#include "content/Sounds.h"

#include "content/generated/SoundClips.h"
#include "garage/SoundBank.h"

namespace content {

void loadSoundClips(SoundBank& bank) {
    const generated::SoundClips& clips = generated::soundClips();
    bank.carIdleSFX = clips.engineIdle;
    bank.carSpeedUpSFX = clips.engineSpeedUp;
    bank.carSpeedDownSFX = clips.engineSpeedDown;
    bank.buttonClickSFX = clips.buttonClick;
    bank.boostStart = clips.boostStart;
    bank.boostLoop = clips.boostLoop;
    bank.boostEnd = clips.boostEnd;
    bank.cashCollectingSFX = clips.coin;
    bank.winSFX = clips.win;
    bank.looseSFX = clips.lose;
    bank.carCrashSFX = clips.crash;
}

engine::AudioClipPtr engineSoundClip() { return generated::soundClips().engine; }
engine::AudioClipPtr crashSoundClip() { return generated::soundClips().crash; }
engine::AudioClipPtr raceMusicClip() { return generated::soundClips().raceMusic; }
// Menu music has a generator call of its own, so the start-up scene can make it in a separate
// task.
engine::AudioClipPtr menuMusicClip() { return generated::sharedMenuMusic(); }

}  // namespace content
