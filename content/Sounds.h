#pragma once
// The game's sound clips, synthesised by code so the game ships no audio files.
#include "platform/engine/audio.h"

class SoundBank;

namespace content {

// Fills every clip slot of the sound bank.
void loadSoundClips(SoundBank& bank);

// The clips the car and scene templates put on their own sources.
engine::AudioClipPtr engineSoundClip();
engine::AudioClipPtr crashSoundClip();
engine::AudioClipPtr raceMusicClip();
engine::AudioClipPtr menuMusicClip();

}  // namespace content
