#include "race/NewCarUserControl.h"

#include <cmath>
#include <limits>

#include "garage/GameData.h"
#include "garage/HapticFeedback.h"
#include "garage/SoundBank.h"
#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/tags.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CheckPoint.h"
#include "race/ConsumableTimers.h"
#include "race/ObstacleList.h"
#include "race/RaceFlow.h"
#include "race/RaceOpponent.h"
#include "race/SteeringInput.h"

namespace {
// Both are added to the mover's own values for the length of a boost, so a top speed of 160
// becomes 280.
constexpr float kBoostAcceleration = 40.0f;
constexpr float kBoostTopSpeedKmH = 120.0f;
// Every third respawn of the player also resets the body and resumes the game.
constexpr int kRespawnsBeforeFullReset = 2;
}  // namespace

void NewCarUserControl::onCreate() {
    // A control that finds the slot taken leaves it alone, so a second player control does not
    // replace the first.
    if (!isAI && !instance) instance = this;
}

void NewCarUserControl::onStart() {
    canControlCar = true;
    if (auto* ui = boostUIObject.ptr()) ui->setActive(false);
    inGameCheckPoints.clear();
    // Inactive checkpoints count too: a level may switch its markers off.
    for (CheckPoint* checkPoint : engine::findAll<CheckPoint>(true)) inGameCheckPoints.emplace_back(checkPoint);
    UIM = partners().hud;
}

const RacePartners& NewCarUserControl::partners() const { return myCarSplineMover->partners; }

void NewCarUserControl::StartGame() {
    gameStarted = true;
    for (RaceOpponent* ai : engine::findAll<RaceOpponent>()) ai->startAI();
}

void NewCarUserControl::applySteerInput(float steerAmount) { myCarSplineMover->steerAmount = steerAmount; }

// A held pointer (or a running boost) outside the interface drives the car,
// and so do the keys or a gamepad wherever the pointer was left.
bool NewCarUserControl::drivesThisStep() const {
    const engine::Input& input = engine::input();
    const bool byPointer = (input.pointerHeld() || isInBoost) && !engine::isPointerOverUI(input.pointerPosition());
    const bool byKeys = partners().steering->throttleHeld();
    return (byPointer || byKeys) && canControlCar && gameStarted;
}

void NewCarUserControl::onPhysicsStep() {
    if (isAI) return;
    if (drivesThisStep()) {
        myCarSplineMover->input_Accelerate();
        myCarSplineMover->steerAmount = partners().steering->steeringValue();
        if (!gameSceneUIActivated) enterRaceDisplay();
    } else if (!isInBoost) {
        myCarSplineMover->input_cancelAccelerate();
    }
}

void NewCarUserControl::enterRaceDisplay() {
    partners().flow->playerStartedDriving();
    gameSceneUIActivated = true;
}

// --- respawn -----------------------------------------------------------------

void NewCarUserControl::Respawn() { spawnAtNearestCheckPoint(); }

void NewCarUserControl::spawnAtNearestCheckPoint() {
    CarSplineMover& mover = myCarSplineMover.get();
    mover.ResetCar();
    TrackFollower& follower = mover.splineFollower.get();
    CheckPoint* checkPoint = GetClosestCheckpoint(inGameCheckPoints, static_cast<float>(follower.percent()));
    // The mover has already been reset at this point; with no checkpoint behind the car, its
    // percent, the obstacles and the counter are left as they are.
    if (!checkPoint) {
        engine::log::error("No CheckPoint");
        return;
    }
    follower.setPercent(checkPoint->splineProjector->percent());
    if (isAI) return;

    if (ObstacleList* obstacles = ObstacleList::Agent.ptr())
        for (const auto& obstacle : obstacles->OBList)
            if (auto* object = obstacle.ptr()) object->setActive(true);

    respawnCounter += 1;
    // Counts 1 and 2 return here; 3 goes on, starts the count again at 0 and runs the full reset.
    if (respawnCounter <= kRespawnsBeforeFullReset) return;
    respawnCounter = 0;
    OnRespawn_CB();
}

void NewCarUserControl::OnRespawn_CB() {
    CarSplineMover& mover = myCarSplineMover.get();
    CheckPoint* checkPoint =
        GetClosestCheckpoint(inGameCheckPoints, static_cast<float>(mover.splineFollower->percent()));
    if (!checkPoint) return;

    engine::Transform& body = myCarPhysicsBody->transform();
    body.setLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    // glm's quaternion takes w first, so this is the identity: the body stands straight on the car
    // root, one unit above it.
    body.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    const TrackSample& sample = checkPoint->splineProjector->result();
    transform().setPosition(sample.position);
    // lookAt takes a point, not a direction: from (10, 0, 5) with forward (0, 0, 1) the target is
    // (10, 0, 6).
    transform().lookAt(sample.position + sample.forward);

    engine::RigidBody& rigidBody = mover.carPhysicalBody.get();
    // Moving the transforms leaves the velocities alone; without this the body would carry its
    // motion from before the respawn into the new place.
    rigidBody.setVelocity(glm::vec3(0.0f));
    rigidBody.setAngularVelocity(glm::vec3(0.0f));

    // This ends a pause as well, which is why GroundDetector counts only unpaused time before it
    // asks for a respawn.
    engine::time().timeScale = 1.0f;
    engine::audio().setPaused(false);
}

// A linear scan, so the list needs no order. With checkpoints at 0.1, 0.4 and 0.7 and myFloat 0.6,
// 0.7 is skipped as ahead and 0.4 wins with distance 0.2 against 0.5. It does not wrap round the
// track: at 0.05 the result is nullptr.
CheckPoint* NewCarUserControl::GetClosestCheckpoint(const std::vector<engine::Ref<CheckPoint>>& myClasses,
                                                    float myFloat) {
    CheckPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& entry : myClasses) {
        CheckPoint* checkPoint = entry.ptr();
        // Strictly less, so a car exactly on a checkpoint gets the one before it. The negated form
        // also skips a NaN percentage.
        if (!checkPoint || !(checkPoint->percentage < myFloat)) continue;
        const float distance = std::fabs(checkPoint->percentage - myFloat);
        if (distance < bestDistance) {
            best = checkPoint;
            bestDistance = distance;
        }
    }
    return best;
}

void NewCarUserControl::ReturnOnSpline() {
    TrackFollower& follower = myCarSplineMover->splineFollower.get();
    follower.setPercent(follower.percent() - 1.0);
}

// --- boost and shield ----------------------------------------------------------

// Every collider on each "Obstacle" object itself (not its children) becomes a
// trigger (harmless) or solid again.
void NewCarUserControl::switchObstacles(bool harmless, bool includeInactive) {
    for (engine::Collider* collider : engine::findAll<engine::Collider>(includeInactive))
        if (collider->object().compareTag(engine::tags::Obstacle)) collider->setTrigger(harmless);
}

void NewCarUserControl::activateBoost() {
    nitroAS->setEnabled(true);
    myCarSplineMover->input_Accelerate();
    nitroTimerUI = UIM->timerFor(Consumable::Nitro);
    startRoutine(boostRoutine());
}

engine::Routine NewCarUserControl::boostRoutine() {
    const SoundBank& bank = sounds();
    nitroAS->playOneShot(bank.boostStart, 1.0f);
    if (!isAI) playHaptic(Haptic::Boost);
    float time_ = 0.0f;
    for (const auto& effect : boostParticleEffects) {
        effect->object().setActive(true);
        effect->play();
    }
    nitroTimerUI->object().setActive(true);
    nitroTimerUI->setFillAmount(1.0f);
    // Obstacles reactivated during the boost (a respawn) must be harmless too.
    switchObstacles(true, true);
    isInBoost = true;
    myCarPhysicsBody->isOnBoost = true;

    CarSplineMover& mover = myCarSplineMover.get();
    const float originalMaxSpeed = mover.maxSpeedKmH;
    const float originalAcceleration = mover.acceleration;
    mover.acceleration += kBoostAcceleration;
    mover.maxSpeedKmH += kBoostTopSpeedKmH;
    nitroAS->setClip(bank.boostLoop);
    nitroAS->setLoop(true);
    nitroAS->play();

    while (time_ <= maxBoostTime) {
        time_ += engine::time().deltaTime;
        nitroTimerUI->setFillAmount(1.0f - time_ / maxBoostTime);
        co_await engine::nextFrame();
    }

    nitroAS->setClip(nullptr);
    nitroAS->setLoop(false);
    nitroAS->playOneShot(bank.boostEnd, 1.0f);
    nitroTimerUI->object().setActive(false);
    // A shield still running keeps them harmless; shattered (inactive) ones are reached too.
    if (!isInShield) switchObstacles(false, true);
    isInBoost = false;
    myCarPhysicsBody->isOnBoost = false;
    mover.maxSpeedKmH = originalMaxSpeed;
    mover.acceleration = originalAcceleration;
    partners().flow->CheckToActivateAdIcon(GameData::GetCurrentNitroBoosts(), true);
    for (const auto& effect : boostParticleEffects) {
        effect->stop();
        effect->object().setActive(false);
    }
}

// Disables only the sound source. boostRoutine runs on, so the extra speed and the harmless
// obstacles last until its time is up.
void NewCarUserControl::StopBoost() { nitroAS->setEnabled(false); }

void NewCarUserControl::activateShield(bool) {
    isInShield = true;
    shiedObject->setActive(true);
    shieldTimerUI = UIM->timerFor(Consumable::Shield);
    shieldTimerUI->object().setActive(true);
    switchObstacles(true, true);
    startRoutine(shieldRoutine());
}

engine::Routine NewCarUserControl::shieldRoutine() {
    float time_ = 0.0f;
    shieldTimerUI->setFillAmount(1.0f);
    while (time_ <= maxBoostTime) {
        time_ += engine::time().deltaTime;
        shieldTimerUI->setFillAmount(1.0f - time_ / maxBoostTime);
        co_await engine::nextFrame();
    }
    isInShield = false;
    shiedObject->setActive(false);
    shieldTimerUI->object().setActive(false);
    // The last of boost and shield to end makes the obstacles solid again.
    if (!isInBoost) switchObstacles(false, true);
    partners().flow->CheckToActivateAdIcon(GameData::GetCurrentActivatedShields(), false);
}

// Makes the obstacles solid whatever isInBoost and isInShield say, unlike the ends of the two
// routines.
void NewCarUserControl::normalizeColliders() { switchObstacles(false, true); }
