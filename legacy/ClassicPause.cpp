#include "legacy/ClassicPause.h"

#include "legacy/GameManager.h"
#include "platform/engine/audio.h"
#include "platform/engine/world.h"

bool ClassicPause::paused() const { return pausePanel && pausePanel->activeSelf(); }

void ClassicPause::Pause() {
    world().time().timeScale = 0.0f;
    engine::audio().setPaused(true);
    pausePanel->setActive(true);
}

void ClassicPause::Resume() {
    pausePanel->setActive(false);
    engine::audio().setPaused(false);
    world().time().timeScale = 1.0f;
}

void ClassicPause::Home() {
    Resume();
    GameManager::instance->reloadScene();
}
