#pragma once
// Switches between the menu music and the race music.
#include "platform/engine.h"
#include "platform/engine/audio.h"

class AudioManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> mainMenuMusicAudioSource;
    engine::Ref<engine::AudioSource> gameplayMusicAudioSource;
    bool gameplayStarted = false;

    void StartGameplayMusic();
    void StopGameplayMusic();

    void onStart() override;
};
