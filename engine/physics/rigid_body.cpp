/*
 * Holds a body's settings and velocities and passes them to the simulation it is registered with.
 * Setters store the value first and notify second, because the simulation reads the fields back;
 * an unregistered body just keeps them until it is added. While a Bullet rigid exists the
 * velocities are read from it, otherwise from the component, and removal from the simulation
 * copies them back. Forces are not stored, so without a rigid to take them they are dropped.
 */
#include "engine/physics/simulation.h"

namespace engine {

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // The simulation's record points at this component, so it has to go before the component does.
    if (simulation_) simulation_->remove(*this);
}

void RigidBody::onEnable() {
    if (!simulation_) world().service<physics::Simulation>().add(*this);
}

void RigidBody::onDisable() {
    if (simulation_) simulation_->remove(*this);
}

void RigidBody::setMass(float kilograms) {
    mass_ = kilograms;
    if (simulation_) simulation_->bodySettingsChanged(*this);
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    if (simulation_) simulation_->bodySettingsChanged(*this);
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (simulation_) simulation_->bodySettingsChanged(*this);
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    if (simulation_) simulation_->bodySettingsChanged(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (simulation_) simulation_->bodySettingsChanged(*this);
}

void RigidBody::setConstraints(RigidBodyConstraints constraints) {
    constraints_ = constraints;
    if (simulation_) simulation_->bodySettingsChanged(*this);
}

glm::vec3 RigidBody::velocity() const {
    if (record_ && record_->rigid) return physics::toGlm(record_->rigid->getLinearVelocity());
    return velocity_;
}

// The stored copy is what the first rebuild starts from when there is no rigid yet.
void RigidBody::setVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (record_ && record_->rigid && !kinematic_) record_->rigid->setLinearVelocity(physics::toBullet(velocity));
}

glm::vec3 RigidBody::angularVelocity() const {
    if (record_ && record_->rigid) return physics::toGlm(record_->rigid->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    if (record_ && record_->rigid && !kinematic_) record_->rigid->setAngularVelocity(physics::toBullet(velocity));
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_ || !simulation_) return;
    // rigidOf applies pending changes first if the body is dirty or has no rigid: rebuild ends by
    // clearing forces, so one added before it would be lost.
    btRigidBody* rigid = simulation_->rigidOf(*this);
    if (!rigid) return;
    if (mode == ForceMode::Impulse)
        rigid->applyCentralImpulse(physics::toBullet(force));
    else
        rigid->applyCentralForce(physics::toBullet(force));
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_ || !simulation_) return;
    btRigidBody* rigid = simulation_->rigidOf(*this);
    if (!rigid) return;
    if (mode == ForceMode::Impulse)
        rigid->applyTorqueImpulse(physics::toBullet(torque));
    else
        rigid->applyTorque(physics::toBullet(torque));
}

}  // namespace engine
