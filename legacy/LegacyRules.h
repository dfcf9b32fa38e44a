#pragma once
// The rules of the older race flow, named once.
#include "platform/engine/object.h"

namespace legacy_rules {

constexpr float kRaceStartKmh = 80.0f;  // the race (and the AI car) starts when the player passes this
constexpr float kThrowSpeed = 60.0f;    // an obstacle hit sends the car this fast to its left
constexpr float kHopImpulse = 100.0f;   // and lifts it along the track's up
constexpr float kRespawnDelay = 1.0f;   // scaled seconds from the hit to the respawn
constexpr float kThrottleRise = 5.0f;   // throttle gained per second while the screen is held
constexpr const char* kAITag = "AI";
constexpr const char* kObstacleTag = "Obstacle";
constexpr const char* kFinishTag = "Finish";
constexpr const char* kLevelResourcePrefix = "Levels/Level ";
constexpr const char* kUpgradeRecordKey = "CarUpgrades";

// Panel indices of GameUIManager::UIPanels.
enum Panel { MainMenu = 0, Gameplay = 1, LevelFinish = 2, Settings = 3, Store = 4, Garage = 5, PanelCount };

// Run order of the managers' starts: the level first, then the menus, then the upgrades and the garage.
namespace order {
constexpr int LevelManager = -40;
constexpr int GameUIManager = -30;
constexpr int CarUpgradeClass = -20;
constexpr int CarSkinManager = -10;
// Each frame: touch steering (order 0), then keys and gamepad over it, then the throttle and steering the cars read.
constexpr int ClassicKeys = 5;
constexpr int MobileControlls = 10;
}  // namespace order

// An object on its way out (itself or a parent asked to be destroyed this frame).
inline bool goingAway(const engine::Object& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t->object().destroying()) return true;
    return false;
}

}  // namespace legacy_rules
