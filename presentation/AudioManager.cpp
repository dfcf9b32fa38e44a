/*
 * Plays one of two music sources at a time; gameplayStarted turns repeated start or stop calls
 * into no-ops.
 */
#include "presentation/AudioManager.h"

void AudioManager::onStart() { mainMenuMusicAudioSource->play(); }

void AudioManager::StartGameplayMusic() {
    if (gameplayStarted) return;
    mainMenuMusicAudioSource->stop();
    gameplayMusicAudioSource->play();
    gameplayStarted = true;
}

void AudioManager::StopGameplayMusic() {
    // A stop before any start would otherwise call play on the menu music again.
    if (!gameplayStarted) return;
    gameplayMusicAudioSource->stop();
    gameplayStarted = false;
    mainMenuMusicAudioSource->play();
}
