#pragma once
// Moves a car along its lane: integrates the throttle into a speed along the
// spline, moves the car across the road at limited rates, yaws the body
// towards its sideways motion, measures progress for the ranking, throws the
// body off on a crash and puts it back together for the respawn.
#include <cstdint>

#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/splines.h"
#include "race/CarEffects.h"
#include "race/CarState.h"
#include "race/RacePartners.h"
#include "race/RaceRules.h"

class NewCarUserControl;

class CarSplineMover : public engine::Component {
public:
    engine::Ref<engine::RigidBody> carPhysicalBody;
    engine::Ref<TrackFollower> splineFollower;
    engine::Ref<CrashCamera> cameraMover;  // the chase camera sets it when it binds
    engine::Ref<NewCarUserControl> myCarControl;

    float acceleration = 20.0f;  // track units per second squared
    float maxSpeedKmH = 160.0f;
    float turnSpeed = 2.0f;  // fastest sideways motion of the steering position
    float roadWidth = 8.0f;

    engine::Ref<CarMotionEffects> particleController;
    engine::Ref<CarEngineEffects> audioController;
    RacePartners partners;

    bool accelerate = false;
    float steerAmount = 0.0f;
    float percentageOfTrackDone = 0.0f;
    std::int32_t myRank = 0;
    CarState currentCarState = CarState::Idle;
    float currentSpeed = 0.0f;  // track units per second, never negative
    float turnDelta = 0.0f;     // steering target
    float turnPos = 0.0f;       // steering position, follows the target
    float turnRot = 0.0f;       // body yaw target in degrees, before the clamp
    bool gameEnd = false;
    bool isPlayer = false;
    engine::Ref<engine::TextLabel> myRankText;
    engine::Ref<TrackProjector> myTrackProjector;
    std::int32_t currentLaps = 0;
    // The body's parent and constraints, kept while the crashed body flies free.
    engine::Ref<engine::Object> myParent;
    engine::RigidBodyConstraints myRigidbodyConstraints = engine::RigidBodyConstraints::None;

    float CurrentSpeed() const { return currentSpeed; }
    float CurrentSpeedInKMPH() const { return currentSpeed * race_rules::kKmhPerTrackUnit; }

    void input_Accelerate();
    void input_cancelAccelerate();
    void input_setSteerAmount(float steerDelta);
    void SpeedChange(float value);
    void SetCarState(CarState state);
    void BodyGroundRecognition(bool onGround);
    float getPercentageOfPathDone();
    TrackFollower& GetTrackFollower();
    void ReturnOnSpline();
    void lapFinsihed(float lapPercentage);
    void CarCrush();
    void Respawn();
    void ResetCar();
    void TurnCarBody(float tDelta);

    void onStart() override;
    void onFrame(float dt) override;

private:
    engine::Object& body() const { return carPhysicalBody.get().object(); }
    // Keeps the body over the spline point while its height is the physics' business.
    void SetGravity();
    void showRank();

    bool bodyDetached_ = false;  // thrown off by a crash, not yet put back
};
