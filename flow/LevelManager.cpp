#include "flow/LevelManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "flow/SplineIdentifier.h"
#include "flow/UIManager.h"
#include "garage/CarSkinObject.h"
#include "garage/GameData.h"
#include "platform/engine/log.h"
#include "platform/splines.h"
#include "presentation/CameraSplineMover.h"
#include "race/RaceRules.h"

namespace NewCarController {

namespace {

// The body drops onto the road from this height above its car.
constexpr float kBodyDropHeight = 1.0f;

// Wraps when there are more lanes than templates. The lane number counts both kinds of lane in the
// order found: with the player on lane 0 and two AICars, lanes 1 and 2 get entries 1 and 0. An
// empty list throws before the modulo could divide by zero.
const engine::Template& templateForLane(const std::vector<engine::Template>& templates, std::size_t lane,
                                        const char* list) {
    if (templates.empty()) throw engine::ContentError(std::string("LevelManager: ") + list + " is empty");
    return templates[lane % templates.size()];
}

}  // namespace

std::size_t levelTemplateFor(std::int64_t levelIndex, std::size_t templateCount) {
    const auto count = static_cast<std::int64_t>(templateCount);
    if (count == 0) throw engine::ContentError("LevelManager: no level templates");
    const std::int64_t index = std::max<std::int64_t>(levelIndex, 0);
    if (index < count) return static_cast<std::size_t>(index);
    constexpr std::int64_t period = race_rules::kBossLevelPeriod;
    // A plain wrap, because firstOfCycle would drop below zero with fewer than five templates.
    // With three templates, index 7 plays template 1.
    if (count <= period) return static_cast<std::size_t>(index % count);
    // The same as stepping back by a period at a time, without the steps.
    const std::int64_t firstOfCycle = count - period;
    // With seven templates the cycle starts at 2: index 7 gives 2 + 5 % 5 = 2, and index 11 gives
    // 2 + 9 % 5 = 6.
    return static_cast<std::size_t>(firstOfCycle + (index - firstOfCycle) % period);
}

int levelInPlay() { return GameData::CheckedValue(GameData::kCurrentLevelIndex, 0, std::numeric_limits<int>::max()); }

void LevelManager::onCreate() {
    if (!instance) instance = this;
}

void LevelManager::onStart() {
    // Past the last template the list cycles.
    currentLevel = levelInPlay();
    loadLevel(currentLevel);
}

void LevelManager::loadLevel(int) {
    // The level comes first, as the lanes searched for below are part of it.
    world().spawn(levels[levelTemplateFor(currentLevel, levels.size())]);

    TrackSpline* playerLane = nullptr;
    std::vector<TrackProjector*> projectors;
    const std::vector<SplineIdentifier*> lanes = world().findAll<SplineIdentifier>();
    for (std::size_t idx = 0; idx < lanes.size(); ++idx) {
        SplineIdentifier& lane = *lanes[idx];
        auto& spline = engine::require(lane.getComponent<TrackSpline>(), "TrackSpline on a lane");
        const engine::Template& car =
            lane.isPlayer ? templateForLane(PlayerCars, idx, "PlayerCars") : templateForLane(AICars, idx, "AICars");
        engine::Object& root = world().spawn(car);
        engine::require(root.getComponent<TrackFollower>(), "TrackFollower on a car").spline = spline;
        projectors.push_back(&engine::require(root.getComponent<TrackProjector>(), "TrackProjector on a car"));
        if (lane.isPlayer) {
            playerLane = &spline;
            currentMainCarSkinObject = root.getComponent<CarSkinObject>();
        }
        // The first child of a car's root has to be its body; only that child is raised, not the
        // root.
        engine::Transform& body = root.transform().child(0);
        body.setLocalPosition(body.localPosition() + glm::vec3(0.0f, kBodyDropHeight, 0.0f));
    }
    // Every car measures its progress on the player's lane, so the values compare.
    for (TrackProjector* projector : projectors) projector->spline = playerLane;

    // Wide enough for the last level a save can hold.
    const std::string levelText = "LEVEL " + std::to_string(static_cast<std::int64_t>(currentLevel) + 1);
    if (UIManager* ui = UIManager::instance.ptr()) {
        if (ui->currentLevelIndicator) ui->currentLevelIndicator->setText(levelText);
        if (ui->menuLevelIndicator) ui->menuLevelIndicator->setText(levelText);
    }
    CSM->loadPlayerInCamera();
}

void LevelManager::UpdateCar(CarUpgradeType carUpgradeType, int id) {
    engine::log::debug("UpdateCar of type: " + std::string(carUpgradeTypeName(carUpgradeType)) +
                       ", with upgrade skin id " + std::to_string(id));
    if (carUpgradeType == CarUpgradeType::GroundLight) return;
    // Body, paint and wheel in the type's order; -1 keeps a part as it is.
    std::array<int, 3> parts{-1, -1, -1};
    parts[static_cast<std::size_t>(carUpgradeType)] = id;
    const auto [body, paint, wheel] = parts;
    currentMainCarSkinObject->updateCar(body, paint, wheel);
    UICarSkinObject->updateCar(body, paint, wheel);
}

}  // namespace NewCarController
