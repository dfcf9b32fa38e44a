/*
 * Hands the generated sound clips to the code that plays them: loadSoundClips fills the settings
 * panel's slots from one shared set, and the other functions give out single clips.
 */
#include "content/Sounds.h"

#include "content/generated/SoundClips.h"
#include "garage/SettingsPanel.h"

namespace content {

void loadSoundClips(SettingsPanel& panel) {
    const generated::SoundClips& clips = generated::soundClips();
    panel.carIdleSFX = clips.engineIdle;
    panel.carSpeedUpSFX = clips.engineSpeedUp;
    panel.carSpeedDownSFX = clips.engineSpeedDown;
    panel.buttonClickSFX = clips.buttonClick;
    panel.boostStart = clips.boostStart;
    panel.boostLoop = clips.boostLoop;
    panel.boostEnd = clips.boostEnd;
    panel.cashCollectingSFX = clips.coin;
    panel.winSFX = clips.win;
    panel.looseSFX = clips.lose;
    panel.carCrashSFX = clips.crash;
}

engine::AudioClipPtr engineSoundClip() { return generated::soundClips().engine; }
engine::AudioClipPtr crashSoundClip() { return generated::soundClips().crash; }
engine::AudioClipPtr raceMusicClip() { return generated::soundClips().raceMusic; }
// Menu music has a generator call of its own, so the start-up scene can make it in a separate
// task.
engine::AudioClipPtr menuMusicClip() { return generated::sharedMenuMusic(); }

}  // namespace content
