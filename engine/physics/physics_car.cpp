/*
 * Drives a car through a VehicleRig on its Bullet body. drive() and brake() store a wish; the
 * physics step then builds or resets the rig if needed, steers along the spline if there is one,
 * and passes force, brake and steering angle on. onLateFrame() copies the simulated wheel poses to
 * the pivots for display.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/poses.h"
#include "engine/physics/simulation.h"
#include "engine/physics/vehicle_rig.h"
#include "platform/carcontroller.h"
#include "platform/engine/mathutil.h"
#include "platform/engine/time.h"

namespace carcontrol {

namespace {
constexpr float kTeleportDistance = 1e-3f;  // metres: more than the write-back's rounding
constexpr float kTeleportTurn = 1e-5f;      // 1 - |cos(half angle)|

bool movedApart(const engine::physics::Pose& a, const engine::physics::Pose& b) {
    if (glm::distance(a.position, b.position) > kTeleportDistance) return true;
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit is
    // a turn of about half a degree.
    return 1.0f - std::abs(glm::dot(a.rotation, b.rotation)) > kTeleportTurn;
}
}  // namespace

PhysicsCar::PhysicsCar() = default;
PhysicsCar::~PhysicsCar() = default;

void PhysicsCar::drive(const DriveInput& input) {
    input_ = input;
    braking_ = false;
}

void PhysicsCar::brake() {
    input_ = {};
    braking_ = true;
}

float PhysicsCar::speedKmh() const {
    if (!rig_) return 0.0f;
    // Signed speed along the car's nose: negative in reverse, and sideways sliding adds nothing.
    return glm::dot(rig_->velocity(), transform().forward()) * kKmhPerMetrePerSecond;
}

int PhysicsCar::wheelsOnGround() const { return rig_ ? rig_->wheelsOnGround() : 0; }

void PhysicsCar::resetWheels() {
    if (rig_) rig_->resetWheels();
    steerAngle_ = 0.0f;
}

void PhysicsCar::onDisable() { rig_.reset(); }

void PhysicsCar::onPhysicsStep() {
    auto* body = getComponent<engine::RigidBody>();
    if (!body || body->isKinematic()) return;
    auto& simulation = world().service<engine::physics::Simulation>();
    btRigidBody* rigid = simulation.rigidOf(*body);
    if (!rigid) {
        rig_.reset();
        return;
    }
    bool teleported = false;
    // The rig belongs to one btRigidBody and must be rebuilt when the simulation has a different
    // one for this body.
    if (!rig_ || !rig_->drives(rigid)) {
        // The rest positions are read once, before onLateFrame() starts moving the pivots; a later
        // rig would otherwise take displaced wheels for the rest state.
        if (!wheelRestTaken_)
            for (std::size_t i = 0; i < wheelRest_.size(); ++i)
                wheelRest_[i] = wheelPivots[i]->transform().localPosition();
        wheelRestTaken_ = true;
        rig_ = std::make_unique<engine::physics::VehicleRig>(simulation, *body, *rigid, tuning, wheelRest_);
        teleported = true;
    } else if (movedApart(engine::physics::worldPose(object()), rig_->chassisPose())) {
        // The object is no longer where the rig's chassis is, so something else has moved it, and
        // the old wheel state and steering no longer apply.
        resetWheels();
        teleported = true;
    }
    const float dt = engine::Time::fixedDeltaTime;
    if (spline) {
        // Must come before followSpline(), which looks ahead from this sample.
        takeSample(teleported);
        followSpline(dt);
    }

    const float mass = rig_->mass();
    const float speed = speedKmh() / kKmhPerMetrePerSecond;
    float engineForce = 0.0f, brakeImpulse = 0.0f;
    if (braking_) {
        // The impulse for the wanted deceleration, in four shares: 1000 kg at 8 m/s² over 0.02 s
        // is 160, so 40 each.
        brakeImpulse = mass * tuning.brakeDeceleration * dt / 4.0f;
    } else {
        const float throttle = engine::clamp01(input_.throttle);
        // Near the top speed the force is cut to what reaches it in one step. With 1000 kg, 0.05
        // m/s to go and 0.02 s, that is 2500 N, even if full throttle would give 5000.
        const float topSpeed = maxSpeedKmh / kKmhPerMetrePerSecond;
        // Up to the top speed and not past it within the step.
        if (speed < topSpeed) engineForce = std::min(mass * acceleration * throttle, mass * (topSpeed - speed) / dt);
        if (throttle <= 0.0f) brakeImpulse = mass * tuning.coastDeceleration * dt / 4.0f;
    }
    rig_->setDrive(engineForce / 2.0f, brakeImpulse, steerAngle_);
}

void PhysicsCar::takeSample(bool teleported) {
    const glm::vec3 position = transform().position();
    const bool fresh = !sampled_ || sampledOn_ != spline;
    // On the same spline the last percent is passed along as a starting hint; a new spline has
    // none.
    sample_ = spline->project(position, fresh ? std::nullopt : std::optional<double>(sample_.percent));
    // A new lane or a new place: the car keeps to the line it was put on.
    if (fresh || teleported)
        lateralOffset_ =
            std::clamp(glm::dot(position - sample_.position, sample_.right()), -roadHalfWidth, roadHalfWidth);
    sampled_ = true;
    sampledOn_ = spline;
}

// The distance ahead grows with speed: 5 m plus 0.5 s at 20 m/s is 15 m, which adds 0.05 on a 300
// m spline. The lower bound on length avoids a division by zero.
double PhysicsCar::lookAheadPercent() const {
    const double length = std::max(spline->length(), 1e-3);
    const float speed = std::abs(speedKmh()) / kKmhPerMetrePerSecond;
    return sample_.percent + (tuning.lookAheadMetres + tuning.lookAheadSeconds * speed) / length;
}

void PhysicsCar::followSpline(float dt) {
    // Steering input moves the line the car follows across the road, not the wheels, and the car
    // keeps that line when the input returns to zero.
    lateralOffset_ =
        std::clamp(lateralOffset_ + input_.steering * tuning.lateralSpeed * dt, -roadHalfWidth, roadHalfWidth);
    const TrackSample ahead = spline->evaluate(lookAheadPercent());
    const glm::vec3 aim = ahead.position + ahead.right() * lateralOffset_;
    const glm::vec3 local = glm::inverse(transform().rotation()) * (aim - transform().position());
    // Pure pursuit: the front wheels' angle that arcs the car through the aim
    // point.
    const float reach = std::max(glm::length(glm::vec2(local.x, local.z)), 0.5f);
    const float bearing = std::atan2(local.x, local.z);
    const float maxSteer = glm::radians(tuning.maxSteerDegrees);
    const float wanted =
        std::clamp(std::atan(2.0f * rig_->wheelBase() * std::sin(bearing) / reach), -maxSteer, maxSteer);
    // The wheels turn at a limited rate: 90 degrees per second allows 1.8 degrees in a step of
    // 0.02 s.
    steerAngle_ = engine::moveTowards(steerAngle_, wanted, glm::radians(tuning.steerRateDegrees) * dt);
}

void PhysicsCar::onLateFrame() {
    if (!rig_) return;
    for (std::size_t i = 0; i < wheelPivots.size(); ++i) {
        engine::Object* pivot = wheelPivots[i].ptr();
        if (!pivot) continue;
        const engine::physics::WheelPose pose = rig_->wheelPose(static_cast<int>(i));
        pivot->transform().setLocalPosition(pose.position);
        pivot->transform().setLocalRotation(pose.rotation);
    }
}

}  // namespace carcontrol
