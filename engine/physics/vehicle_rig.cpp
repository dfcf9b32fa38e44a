/*
 * Drives a four-wheeled car as a Bullet raycast vehicle on the chassis's rigid body. The
 * constructor builds the wheels and registers the vehicle with the Simulation as an action, so it
 * acts during every physics step and casts its wheel rays back into the Simulation through Rays.
 * setDrive only stores inputs on the wheels for the coming steps, while wheelsOnGround and
 * wheelPose read what the last step or resetWheels left there.
 */
#include "engine/physics/vehicle_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/simulation.h"

namespace engine::physics {

// Bullet's own caster would let wheels stand on the finish line and the
// obstacle activators; this one asks for the road layer and skips triggers.
class VehicleRig::Rays final : public btVehicleRaycaster {
public:
    explicit Rays(Simulation& simulation) : simulation_(simulation) {}

    // Bullet asks this for a wheel's ground contact. The hit distance becomes a share of the ray:
    // a hit at 0.3 on a ray 0.6 long gives 0.5. Null means that the wheel hangs in the air, and
    // result is then left as it came.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const glm::vec3 start = toGlm(from), along = toGlm(to) - start;
        const float length = glm::length(along);
        // Inside a step Bullet is current: no pending changes may be applied now.
        const auto hit =
            simulation_.raycastAsIs(start, along, length, layers::mask(layers::Road), TriggerQuery::Ignore);
        if (!hit) return nullptr;
        result.m_hitPointInWorld = toBullet(hit->point);
        result.m_hitNormalInWorld = toBullet(hit->normal);
        result.m_distFraction = length > 0.0f ? hit->distance / length : 0.0f;
        return hit->collider;  // only tested for null: Bullet treats every ground as fixed
    }

private:
    Simulation& simulation_;
};

namespace {
constexpr int kRightAxis = 0, kUpAxis = 1, kForwardAxis = 2;
const btVector3 kDown(0.0f, -1.0f, 0.0f);
// The axle points to -X because up cross axle, (0, 1, 0) x (-1, 0, 0), gives +Z, the forward axis
// chosen above.
const btVector3 kAxle(-1.0f, 0.0f, 0.0f);
constexpr float kGravity = 9.81f;
}  // namespace

VehicleRig::VehicleRig(Simulation& simulation, RigidBody& chassis, btRigidBody& rigid,
                       const carcontrol::VehicleTuning& tuning, const std::array<glm::vec3, 4>& wheelCentres)
    : simulation_(simulation), rigid_(rigid), rays_(std::make_unique<Rays>(simulation)) {
    btRaycastVehicle::btVehicleTuning wheelTuning;
    wheelTuning.m_suspensionStiffness = tuning.suspensionStiffness;
    wheelTuning.m_suspensionCompression = tuning.dampingCompression;
    wheelTuning.m_suspensionDamping = tuning.dampingRelaxation;
    // Bullet wants this one in centimetres: a travel of 0.2 m goes in as 20.
    wheelTuning.m_maxSuspensionTravelCm = tuning.maxSuspensionTravel * 100.0f;
    wheelTuning.m_frictionSlip = tuning.frictionSlip;
    // Room for landings: several times the share of the weight each wheel carries
    // at rest.
    wheelTuning.m_maxSuspensionForce = mass() * kGravity * 2.0f;
    // The vehicle keeps plain pointers to the body and the ray caster. rays_ is declared before
    // vehicle_, so it is destroyed after it.
    vehicle_ = std::make_unique<btRaycastVehicle>(wheelTuning, &rigid_, rays_.get());
    vehicle_->setCoordinateSystem(kRightAxis, kUpAxis, kForwardAxis);
    for (int i = 0; i < 4; ++i) {
        // Bullet hangs a wheel from the top of its suspension, so the centre is raised by the rest
        // length: a centre at height 0.3 with a rest length of 0.4 hangs from 0.7. wheelPose goes
        // back down by the current length.
        const glm::vec3 top =
            wheelCentres[static_cast<std::size_t>(i)] + glm::vec3(0.0f, tuning.suspensionRestLength, 0.0f);
        btWheelInfo& wheel = vehicle_->addWheel(toBullet(top), kDown, kAxle, tuning.suspensionRestLength,
                                                tuning.wheelRadius, wheelTuning, i < 2);
        wheel.m_rollInfluence = tuning.rollInfluence;
    }
    // Front left minus rear left along Z, such as 1.3 - (-1.2) = 2.5. The floor keeps it above
    // zero for wheels that coincide.
    wheelBase_ = std::max(0.1f, wheelCentres[0].z - wheelCentres[2].z);
    simulation_.addAction(chassis, *vehicle_);
    resetWheels();
}

// The action has to leave the world while vehicle_ still exists, so the Simulation must outlive
// the rig.
VehicleRig::~VehicleRig() { simulation_.removeAction(*vehicle_); }

// Bullet stores the inverse mass, and 0 there stands for a body that forces cannot move; that
// gives 0 here instead of a division by zero.
float VehicleRig::mass() const {
    const btScalar inverse = rigid_.getInvMass();
    return inverse > 0.0f ? 1.0f / inverse : 0.0f;
}

// The rear wheels drive, the front wheels steer and all four brake. The values stay on the wheels
// until the next call.
void VehicleRig::setDrive(float engineForcePerWheel, float brakeImpulsePerWheel, float steerRadians) {
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        vehicle_->applyEngineForce(front ? 0.0f : engineForcePerWheel, i);
        vehicle_->setBrake(brakeImpulsePerWheel, i);
        vehicle_->setSteeringValue(front ? steerRadians : 0.0f, i);
        // Spin is only shown: kept in one turn so it never loses precision.
        btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        wheel.m_rotation = std::fmod(wheel.m_rotation, 2.0f * SIMD_PI);
    }
}

// Bullet's own reset covers the suspension only, so spin, steering and contact are cleared by
// hand. wheelsOnGround then gives 0 until a step has cast the rays again.
void VehicleRig::resetWheels() {
    vehicle_->resetSuspension();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& wheel = vehicle_->getWheelInfo(i);
        wheel.m_rotation = 0.0f;
        wheel.m_deltaRotation = 0.0f;
        wheel.m_steering = 0.0f;
        wheel.m_raycastInfo.m_isInContact = false;
    }
}

int VehicleRig::wheelsOnGround() const {
    int count = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++count;
    return count;
}

// Built from chassis-space values alone, so it holds wherever the car is. The index must be that
// of an added wheel, 0 to 3.
WheelPose VehicleRig::wheelPose(int index) const {
    const btWheelInfo& wheel = vehicle_->getWheelInfo(index);
    WheelPose pose;
    pose.position = toGlm(wheel.m_chassisConnectionPointCS) + toGlm(kDown) * wheel.m_raycastInfo.m_suspensionLength;
    const glm::quat steer = glm::angleAxis(wheel.m_steering, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat spin = glm::angleAxis(wheel.m_rotation, glm::vec3(1.0f, 0.0f, 0.0f));
    // The spin about the axle applies first and the steering turns the result. The other way
    // round, the steering axis would roll with the wheel.
    pose.rotation = steer * spin;
    return pose;
}

}  // namespace engine::physics
