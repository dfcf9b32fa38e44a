#include "presentation/LoadingScene.h"

#include "flow/GameManager.h"

using NewCarController::GameManager;

// Real time: a paused game does not hold the loader up.
void LoadingScene::onStart() { startRoutine(LoadScene()); }

engine::Routine LoadingScene::LoadScene() {
    co_await engine::realSeconds(kWaitSeconds);
    world().loadScene(GameManager::kRaceScene);
}

void NewLoadScene::onStart() { startRoutine(LoadNextLevel()); }

engine::Routine NewLoadScene::LoadNextLevel() {
    co_await engine::realSeconds(kWaitSeconds);
    world().loadScene(GameManager::kRaceScene);
}
