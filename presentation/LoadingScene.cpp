#include "presentation/LoadingScene.h"

#include "race/RaceRules.h"

// Real time: a paused game does not hold the loader up.
void LoadingScene::onStart() { startRoutine(LoadScene()); }

engine::Routine LoadingScene::LoadScene() {
    co_await engine::realSeconds(kWaitSeconds);
    world().loadScene(race_rules::kRaceScene);
}

void NewLoadScene::onStart() { startRoutine(LoadNextLevel()); }

engine::Routine NewLoadScene::LoadNextLevel() {
    co_await engine::realSeconds(kWaitSeconds);
    world().loadScene(race_rules::kRaceScene);
}
