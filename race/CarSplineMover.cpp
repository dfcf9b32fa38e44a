#include "race/CarSplineMover.h"

#include <algorithm>
#include <cmath>

#include "garage/HapticFeedback.h"
#include "garage/SoundBank.h"
#include "race/CarPhysicBody.h"
#include "race/NewCarUserControl.h"
#include "race/RaceFlow.h"
#include "race/RaceOpponent.h"

namespace {
// The player's lead on equal progress, so the player ranks ahead of an AI car level with it.
constexpr float kPlayerProgressLead = 0.002f;
constexpr float kIdleSpeed = 0.1f;
constexpr float kMaxBodyYaw = 25.0f;
constexpr float kDriftYaw = 22.0f;
}  // namespace

void CarSplineMover::onStart() {
    myTrackProjector = getComponent<TrackProjector>();
    if (!particleController) particleController = getComponent<CarMotionEffects>();
    if (!audioController) audioController = getComponent<CarEngineEffects>();
}

void CarSplineMover::onFrame(float) {
    // The follower's speed is forced to zero every frame, so the track object waits where the
    // crash happened.
    if (gameEnd) {
        currentSpeed = 0.0f;
        splineFollower->followSpeed = 0.0f;
    } else {
        if (accelerate) {
            SpeedChange(+0.5f);
            // The target moves only with the throttle held and stays within half the road: a
            // roadWidth of 8 allows -4 to 4.
            turnDelta = std::clamp(turnDelta + steerAmount, -roadWidth / 2.0f, roadWidth / 2.0f);
        } else {
            SpeedChange(-0.5f);
        }
        TurnCarBody(turnDelta);
        splineFollower->followSpeed = currentSpeed;
        SetGravity();
    }
    // Progress is refreshed even while crashed, so the car can still be ranked.
    percentageOfTrackDone = static_cast<float>(myTrackProjector->percent());
    if (isPlayer) percentageOfTrackDone += kPlayerProgressLead;
    showRank();
}

void CarSplineMover::showRank() {
    static constexpr const char* kRankNames[] = {"1st", "2nd", "3rd", "4rth"};
    // Any other rank, such as the initial 0, leaves the label as it was.
    if (myRank >= 1 && myRank <= 4) myRankText->setText(kRankNames[myRank - 1]);
}

void CarSplineMover::input_Accelerate() { accelerate = true; }
void CarSplineMover::input_cancelAccelerate() { accelerate = false; }
void CarSplineMover::input_setSteerAmount(float steerDelta) { steerAmount = steerDelta; }

void CarSplineMover::SpeedChange(float value) {
    // With acceleration 20 and a value of 0.5 the speed grows by 10 units a second, or 0.2 in a
    // 0.02 s frame.
    const float s = currentSpeed + acceleration * value * engine::time().deltaTime;
    if (s < 0.0f) {
        currentSpeed = 0.0f;
        SetCarState(CarState::Idle);
    } else {
        // The default maxSpeedKmH of 160 caps the speed at 40 track units a second.
        currentSpeed = std::min(s, maxSpeedKmH * 0.25f);
        // Near standstill the car counts as idle even with the throttle held, so the first moments
        // of a start may still report Idle.
        if (currentSpeed <= kIdleSpeed)
            SetCarState(CarState::Idle);
        else if (value > 0.0f)
            SetCarState(CarState::SpeedUp);
        else if (value < 0.0f)
            SetCarState(CarState::SpeedDown);
    }
    if (auto* audio = audioController.ptr()) {
        audio->CarSpeed(CurrentSpeedInKMPH());
        audio->SpeedDir(value);
    }
}

void CarSplineMover::SetCarState(CarState state) {
    // SpeedChange reports a state every frame; without this check clips would restart each time.
    if (state == currentCarState) return;
    if (auto* particles = particleController.ptr()) particles->CarChangeState(state);
    currentCarState = state;
}

void CarSplineMover::BodyGroundRecognition(bool onGround) {
    if (auto* particles = particleController.ptr()) particles->CarOnGround(onGround);
}

void CarSplineMover::TurnCarBody(float tDelta) {
    const float dt = engine::time().deltaTime;
    // Steering fades out below 10 units a second: at speed 5 the position moves at half of
    // turnSpeed, and at standstill not at all.
    turnPos = engine::moveTowards(turnPos, tDelta, dt * turnSpeed * engine::clamp01(currentSpeed * 0.1f));

    TrackFollower& follower = splineFollower.get();
    // A second smoothing step: the real offset eases towards turnPos, which itself chases the
    // target.
    const float offsetX = engine::lerp(follower.motionOffset.x, turnPos, dt * 5.0f);
    follower.motionOffset = glm::vec2(offsetX, 0.0f);

    const float lag = tDelta - offsetX;
    // Yaw is 10 degrees per unit still to cover, with a small dead zone so the body settles
    // straight. A lag of 1.5 gives 15 degrees.
    turnRot = (lag > -0.02f && lag < 0.02f) ? 0.0f : lag * 10.0f;

    engine::Transform& bodyTransform = body().transform();
    const glm::vec3 euler = bodyTransform.localEulerAngles();
    // Only the applied yaw is clamped. A lag of 3 asks for 30 degrees, shows at most 25, and still
    // counts as a drift because the test below reads the unclamped value.
    const float yaw = engine::lerpAngle(euler.y, std::clamp(turnRot, -kMaxBodyYaw, kMaxBodyYaw), dt * 20.0f);
    const float roll = engine::lerpAngle(euler.z, 0.0f, dt);
    // Pitch is zeroed outright, while roll eases back to level.
    bodyTransform.setLocalEulerAngles(glm::vec3(0.0f, yaw, roll));

    if (auto* particles = particleController.ptr()) particles->CarDrifting(std::fabs(turnRot) > kDriftYaw);
}

void CarSplineMover::SetGravity() {
    engine::Transform& bodyTransform = body().transform();
    // Sideways and forward drift from the physics is removed each frame; the height is kept.
    bodyTransform.setLocalPosition(glm::vec3(0.0f, bodyTransform.localPosition().y, 0.0f));
}

// Plain progress, without the lead that percentageOfTrackDone carries for the player.
float CarSplineMover::getPercentageOfPathDone() { return static_cast<float>(myTrackProjector->percent()); }

TrackFollower& CarSplineMover::GetTrackFollower() { return splineFollower.get(); }

void CarSplineMover::ReturnOnSpline() { splineFollower->setPercent(splineFollower->percent() - 1.0); }

void CarSplineMover::lapFinsihed(float) {
    currentLaps += 1;
    myCarControl->lapsCompleted = currentLaps;
    if (isPlayer) partners.flow->playerCompletedLap(currentLaps);
    if (currentLaps <= 1) return;
    if (!isPlayer) {
        engine::require(getComponent<RaceOpponent>(), "AICarController on an AI car").stopAICar();
        return;
    }
    myCarControl->canControlCar = false;
    engine::require(body().getComponent<CarPhysicBody>(), "CarPhysicBody on the car body").levelFinishedCall();
}

void CarSplineMover::CarCrush() {
    gameEnd = true;

    engine::Transform& bodyTransform = body().transform();
    myParent = bodyTransform.parent() ? &bodyTransform.parent()->object() : nullptr;
    bodyTransform.setParent(nullptr, true);
    bodyDetached_ = true;

    engine::RigidBody& rigidBody = carPhysicalBody.get();
    myRigidbodyConstraints = rigidBody.constraints();
    rigidBody.setConstraints(engine::RigidBodyConstraints::None);

    const engine::Transform& root = transform();
    rigidBody.addForce((root.forward() + 0.4f * root.up()) * 80000.0f, engine::ForceMode::Impulse);
    rigidBody.addTorque(bodyTransform.up() * 50000.0f, engine::ForceMode::Impulse);
    rigidBody.addTorque(bodyTransform.right() * 10000.0f, engine::ForceMode::Impulse);

    if (auto* camera = cameraMover.ptr()) camera->Crush();
    SetCarState(CarState::Crushed);
    if (isPlayer) {
        SoundBank& bank = sounds();
        bank.playOneShot(bank.carCrashSFX, 1.0f);
        playHaptic(Haptic::Crash);
    }
    if (auto* audio = audioController.ptr()) audio->Crush();
    after(1.0f, [this] { Respawn(); });
}

void CarSplineMover::Respawn() { myCarControl->Respawn(); }

void CarSplineMover::ResetCar() {
    gameEnd = false;
    engine::Object& bodyObject = body();
    // Clearing this flag lets the next obstacle crash the car again.
    engine::require(bodyObject.getComponent<CarPhysicBody>(), "CarPhysicBody on the car body").crushed = false;
    engine::Transform& bodyTransform = bodyObject.transform();
    // A respawn without a crash before it (ground loss) finds the body still
    // on the car: nothing was saved, so there is nothing to restore.
    if (bodyDetached_) bodyTransform.setParent(myParent ? &myParent->transform() : nullptr, true);
    // Must follow the reattachment, since the position is relative to the parent: one unit above
    // the track object.
    bodyTransform.setLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    if (bodyDetached_) carPhysicalBody->setConstraints(myRigidbodyConstraints);
    bodyDetached_ = false;
    // Leaving Crushed for Idle is what switches the crash effect off.
    SetCarState(CarState::Idle);
}
