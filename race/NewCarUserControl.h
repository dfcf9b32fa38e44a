#pragma once
// The per-car control beside the mover: touch driving on the player's car,
// the race-time state every car shares, boost and shield, and the respawn at
// the nearest checkpoint behind the car.
#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/ui.h"

class ConsumableTimers;
class CarSplineMover;
class CarPhysicBody;
class CheckPoint;
struct RacePartners;

class NewCarUserControl : public engine::Component {
public:
    // The player's car control (only a control with isAI false registers).
    static inline engine::Ref<NewCarUserControl> instance;

    engine::Ref<CarSplineMover> myCarSplineMover;
    engine::Ref<CarPhysicBody> myCarPhysicsBody;
    bool isAI = false;
    std::vector<engine::Ref<engine::ParticleSystem>> boostParticleEffects;
    std::vector<engine::Ref<CheckPoint>> inGameCheckPoints;
    bool isInShield = false;
    bool isInBoost = false;
    float maxBoostTime = 0.0f;  // seconds; the car template sets it
    engine::Ref<engine::Object> boostUIObject;
    bool gameStarted = false;
    bool gameSceneUIActivated = false;
    engine::Ref<engine::Object> shiedObject;
    bool canControlCar = false;  // set at start
    std::int32_t lapsCompleted = 0;
    bool isBossLevel = false;
    engine::Ref<ConsumableTimers> UIM;  // the race HUD, from the car's partners at start
    std::int32_t respawnCounter = 0;
    engine::Ref<engine::Image> nitroTimerUI;
    engine::Ref<engine::Image> shieldTimerUI;
    engine::Ref<engine::AudioSource> nitroAS;

    void StartGame();
    void applySteerInput(float steerAmount);

    // Respawn and checkpoints.
    void Respawn();
    void spawnAtNearestCheckPoint();
    void OnRespawn_CB();
    // The nearest checkpoint strictly behind myFloat, the earliest on a tie; nullptr when none.
    CheckPoint* GetClosestCheckpoint(const std::vector<engine::Ref<CheckPoint>>& myClasses, float myFloat);
    void ReturnOnSpline();

    // Boost and shield.
    void activateBoost();
    void StopBoost();
    void activateShield(bool withoutButton);
    void normalizeColliders();

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    engine::Routine boostRoutine();
    engine::Routine shieldRoutine();
    const RacePartners& partners() const;
    bool drivesThisStep() const;
    void enterRaceDisplay();
    // Sets the colliders on every object tagged "Obstacle" to triggers or solid.
    void switchObstacles(bool harmless, bool includeInactive);
};
