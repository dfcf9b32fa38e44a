/*
 * Keeps the race display current and runs the end of a race. loadCarControllers collects the cars
 * after a spawn, and each frame then sorts them by track progress and writes the player's rank,
 * progress and speed to the UI. levelFinished takes its trophy from the rank left by the last
 * sort, while NextLevel stores the new level index and reloads the scene.
 */
#include "legacy/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "garage/GameData.h"
#include "legacy/GameUIManager.h"
#include "legacy/LegacyRules.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/tween.h"

void GameManager::onCreate() { instance = this; }

// Must run after SpawnCars, which marks the player's car with isPlayer. Cars on their way out are
// skipped because they would add extra entries to the ranking, and an old player car could be
// taken for the new one.
void GameManager::loadCarControllers() {
    carControllers.clear();
    playerController.reset();
    // The cars replaced by this frame's spawn are still in the scene until its end: leave them out.
    for (carcontrol::PhysicsCar* car : world().findAll<carcontrol::PhysicsCar>()) {
        if (legacy_rules::goingAway(car->object())) continue;
        carControllers.emplace_back(car);
        if (car->isPlayer) playerController = car;
    }
    if (playerController) newCarUserControl = playerController->getComponent<NewCarUserControl>();
}

// Lost cars are erased before the sort because the comparison reads through every entry.
// CurrentRank is 0-based for indexing the trophies and the return value is 1-based for display:
// with the AI ahead, the player sits at index 1 and 2 is shown.
int GameManager::caluclateRank() {
    std::erase_if(carControllers, [](const auto& car) { return !car; });
    // Stable: cars level on percent keep the order they had.
    std::stable_sort(carControllers.begin(), carControllers.end(),
                     [](const auto& a, const auto& b) { return a->trackSample().percent > b->trackSample().percent; });
    const auto found = std::find(carControllers.begin(), carControllers.end(), playerController);
    CurrentRank = static_cast<int>(found - carControllers.begin());
    return CurrentRank + 1;
}

void GameManager::onFrame(float) {
    if (!carControllers.empty() && playerController) {
        rankUIText->setText(std::to_string(caluclateRank()));
        levelFill->setFillAmount(static_cast<float>(playerController->trackSample().percent));
        CurrentSpeed->setText(std::to_string(static_cast<int>(playerController->speedKmh())));
    }
    if (engine::input().keyWentDown(engine::Key::R)) reloadScene();
}

void GameManager::levelFinished() {
    TrophyImage->sprite = engine::at(TrophySprites, static_cast<std::size_t>(CurrentRank));
    GameUIManager::Agent->OnLevelFinish();
    startRoutine(PlayAnimation(currency, CurrencyImg));
    if (auto* chase = world().findFirst<carcontrol::ChaseCamera>()) chase->follow = false;
}

void GameManager::reloadScene() { engine::loadScene(world().activeScene()); }

void GameManager::NextLevel() {
    // The last representable level is raced again rather than wrapping negative.
    const int level = GameData::GetCurrentLevelIndex();
    // The index has to be stored before the reload, because LevelManager reads it when the scene
    // starts again.
    GameData::SetCurrentLevelIndex(level < std::numeric_limits<int>::max() ? level + 1 : level);
    reloadScene();
}

// Both parameters are taken by value, so the coroutine keeps its own copies while it is suspended.
// The coins appear one by one, then fly off one by one; ten coins take 0.5 s for each pass.
engine::Routine GameManager::PlayAnimation(std::vector<engine::Ref<engine::Object>> array,
                                           engine::Ref<engine::Object> targetPos) {
    for (auto& coin : array) {
        tempPos = {static_cast<float>(engine::random().range(-50, 50)),
                   static_cast<float>(engine::random().range(-50, 50)), 0.0f};
        coin->transform().setLocalScale(glm::vec3(1.0f));
        coin->transform().setLocalPosition(tempPos);
        coin->setActive(true);
        co_await engine::seconds(0.05f);
    }
    for (auto& coin : array) {
        tween::move(coin.get(), targetPos->transform().position(), 1.0f);
        tween::scale(coin.get(), 0.5f, 1.5f);
        co_await engine::seconds(0.05f);
    }
    // The last coin left 0.05 s before this wait, so its one-second move can end before the coins
    // are hidden.
    co_await engine::seconds(1.0f);
    for (auto& coin : array) coin->setActive(false);
    co_await engine::seconds(0.05f);
}
