#pragma once
// The car-controller package: a physics car on raycast wheels that drives
// along a lane spline, the control component that feeds it throttle and
// steering, and a chase camera.
//
// A car is one object: its RigidBody is the chassis (with its colliders),
// PhysicsCar turns that body into a vehicle on four raycast wheels, and
// DriveControl decides what it is asked to do each physics step. The wheels
// stand at four pivot objects, direct children of the car, placed where each
// wheel's centre sits with the suspension at rest. The package poses the
// pivots every frame (suspension, steering, spin), so whatever hangs below a
// pivot (the wheel models) follows.
//
// Steering follows the spline: the car keeps a lateral offset from its
// spline, which the steering input moves across the road, and its front
// wheels aim at the spline point a little ahead, shifted by that offset.
#include <array>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/splines.h"

namespace engine {
class RigidBody;
namespace physics {
class VehicleRig;
}
}  // namespace engine

namespace carcontrol {

constexpr float kKmhPerMetrePerSecond = 3.6f;

// Wheels and suspension; per-wheel forces scale with the chassis's mass.
struct VehicleTuning {
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.3f;  // metres from the top of its travel to the wheel's centre at rest
    float maxSuspensionTravel = 0.25f;  // metres of compression
    float suspensionStiffness = 30.0f;  // per kilogram of chassis
    float dampingCompression = 2.0f;
    float dampingRelaxation = 3.2f;
    float frictionSlip = 2.2f;  // tyre grip: about the friction coefficient
    // Below 1 the side forces act nearer the centre of mass: the car leans but rarely rolls over.
    float rollInfluence = 0.6f;
    float maxSteerDegrees = 30.0f;
    float steerRateDegrees = 240.0f;  // how fast the front wheels turn, degrees per second
    float coastDeceleration = 1.2f;   // m/s^2 of rolling resistance without throttle
    float brakeDeceleration = 18.0f;  // m/s^2 of a full brake (grip permitting)
    float lateralSpeed = 8.0f;        // metres per second across the road at full steering
    float lookAheadMetres = 8.0f;     // the steering aims this far ahead...
    float lookAheadSeconds = 0.3f;    // ...plus this much of the distance covered per second
};

// What a car is asked to do in a physics step.
struct DriveInput {
    float throttle = 0.0f;  // 0..1
    float steering = 0.0f;  // -1 (left) .. 1 (right): how fast the lateral offset moves
};

// The vehicle: on the same object as the chassis's RigidBody.
class PhysicsCar : public engine::Component {
public:
    PhysicsCar();
    ~PhysicsCar() override;

    bool isPlayer = false;
    engine::Ref<TrackSpline> spline;
    float maxSpeedKmh = 110.0f;
    float acceleration = 8.0f;   // m/s^2 at full throttle
    float roadHalfWidth = 5.0f;  // how far the lateral offset may move either side of the spline
    VehicleTuning tuning;
    // Front left, front right, rear left, rear right.
    std::array<engine::Ref<engine::Object>, 4> wheelPivots;

    // Asks for this step's drive; it holds until changed.
    void drive(const DriveInput& input);
    // Full brake and no throttle; held until the next drive().
    void brake();
    bool braking() const { return braking_; }

    // Where the car is on its spline, taken every physics step.
    const TrackSample& trackSample() const { return sample_; }
    // Along the chassis's own forward axis, so a sideways throw is not speed.
    float speedKmh() const;
    float lateralOffset() const { return lateralOffset_; }
    int wheelsOnGround() const;
    // Resets the suspension and spin, as a teleport does (found by itself when
    // the car is moved).
    void resetWheels();

    void onDisable() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

private:
    void takeSample(bool teleported);
    void followSpline(float dt);
    double lookAheadPercent() const;

    std::unique_ptr<engine::physics::VehicleRig> rig_;
    // The pivots' places at rest, taken once: afterwards the pivots ride the
    // suspension.
    std::array<glm::vec3, 4> wheelRest_{};
    bool wheelRestTaken_ = false;
    DriveInput input_;
    bool braking_ = false;
    TrackSample sample_;
    bool sampled_ = false;
    engine::Ref<TrackSpline> sampledOn_;  // the spline the sample and offset belong to
    float lateralOffset_ = 0.0f;
    float steerAngle_ = 0.0f;  // radians, positive to the right
};

// Feeds a car its inputs: a player car reads its input source, an AI car
// drives at full throttle in its lane. Without control the car coasts.
class DriveControl : public engine::Component {
public:
    bool isAI = true;
    float turnFactor = 1.0f;  // steering = input steering x turn factor
    // Read every physics step while a player car has control.
    std::function<DriveInput()> inputSource;
    engine::Ref<PhysicsCar> car;  // the one on this object when left empty

    bool hasControl() const { return control_; }
    void giveControl();
    void takeControl();
    // Takes control away and brings the car to a halt.
    void stop();
    // An obstacle hit: control goes, throttle and steering drop to nothing.
    void obstacleHit();
    // Back on the track after a hit: control returns.
    void respawned();

    void onStart() override;
    void onPhysicsStep() override;

private:
    PhysicsCar* vehicle();
    bool control_ = false;
    bool stopping_ = false;
};

// On the camera's object: chases its target from behind and above.
class ChaseCamera : public engine::Component {
public:
    engine::Ref<PhysicsCar> target;
    bool follow = true;      // off: holds its place and keeps looking at the car
    float distance = 7.0f;   // metres behind
    float height = 3.0f;     // metres above
    float smoothing = 6.0f;  // rate per second of the frame-rate dependent blend

    void onLateFrame() override;

private:
    engine::Ref<PhysicsCar> placedBehind_;  // a new target is taken up at once, not swept to
};

// A whole physics car on an object: its chassis body and box, the vehicle,
// its control and the four wheel pivots. Content and tests build cars alike.
struct PhysicsCarDesign {
    float mass = 1000.0f;
    float drag = 0.02f;
    float angularDrag = 0.5f;
    glm::vec3 chassisSize{1.9f, 0.9f, 4.2f};
    // The body's origin is its centre of mass: low in the box, so the car leans
    // but stays on its wheels.
    glm::vec3 chassisCentre{0.0f, 0.35f, 0.0f};
    float wheelTrack = 0.95f;   // each wheel's distance to the side of the centre line
    float wheelBase = 1.4f;     // each axle's distance ahead of or behind the origin
    float wheelHeight = -0.1f;  // the wheels' centres at rest, below the origin
    int layer = 0;              // the chassis's layer (never the road's)
    VehicleTuning tuning;
};

struct PhysicsCarParts {
    engine::RigidBody* body = nullptr;
    PhysicsCar* car = nullptr;
    DriveControl* control = nullptr;
    std::array<engine::Object*, 4> pivots{};  // front left, front right, rear left, rear right
};

PhysicsCarParts buildPhysicsCar(engine::Object& root, const PhysicsCarDesign& design = {});

}  // namespace carcontrol
