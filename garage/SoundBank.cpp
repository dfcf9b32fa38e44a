#include "garage/SoundBank.h"

#include "garage/GameData.h"

void SoundBank::playOneShot(const engine::AudioClipPtr& clip, float volume) {
    if (!GameData::GetBool("soundState")) return;
    if (auto* source = oneShotSource.ptr()) source->playOneShot(clip, volume);
}

SoundBank& sounds() { return engine::world().service<SoundBank>(); }
