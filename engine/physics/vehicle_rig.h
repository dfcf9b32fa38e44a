#pragma once
// A Bullet raycast vehicle on a RigidBody's Bullet object: four wheels whose
// rays see only the driving surfaces, never triggers.
#include <array>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/convert.h"
#include "platform/carcontroller.h"

namespace engine::physics {

class Simulation;

// Where a wheel is and how it turns, in the chassis's frame.
struct WheelPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class VehicleRig {
public:
    // wheelCentres: front left, front right, rear left, rear right, at rest, in
    // the chassis's frame.
    VehicleRig(Simulation& simulation, RigidBody& chassis, btRigidBody& rigid, const carcontrol::VehicleTuning& tuning,
               const std::array<glm::vec3, 4>& wheelCentres);
    ~VehicleRig();
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    // True while it still acts on this Bullet object (a re-made body needs a new
    // rig).
    bool drives(const btRigidBody* rigid) const { return rigid == &rigid_; }
    Pose chassisPose() const { return toPose(rigid_.getWorldTransform()); }
    glm::vec3 velocity() const { return toGlm(rigid_.getLinearVelocity()); }
    float mass() const;
    float wheelBase() const { return wheelBase_; }

    // Newtons per driven (rear) wheel; brake as a stopping impulse per wheel and
    // step.
    void setDrive(float engineForcePerWheel, float brakeImpulsePerWheel, float steerRadians);
    void resetWheels();
    int wheelsOnGround() const;
    WheelPose wheelPose(int wheel) const;

private:
    class Rays;
    Simulation& simulation_;
    btRigidBody& rigid_;
    std::unique_ptr<btVehicleRaycaster> rays_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    float wheelBase_ = 1.0f;
};

}  // namespace engine::physics
