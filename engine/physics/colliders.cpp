/*
 * Keeps colliders in step with the physics simulation. Enabling one registers it, disabling or
 * destroying it takes it out, and the setters report changes through colliderChanged(), with true
 * for a new shape and false for a new centre or trigger flag. On a collider that isn't registered
 * the setters just store the value.
 */
#include "engine/physics/simulation.h"

namespace engine {

Collider::~Collider() {
    if (simulation_) simulation_->remove(*this);
}

void Collider::onEnable() {
    if (!simulation_) world().service<physics::Simulation>().add(*this);
}

void Collider::onDisable() {
    if (simulation_) simulation_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (simulation_) simulation_->colliderChanged(*this, false);
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    if (simulation_) simulation_->colliderChanged(*this, false);
}

void Collider::shapeChanged() {
    if (simulation_) simulation_->colliderChanged(*this, true);
}

RigidBody* Collider::attachedRigidBody() const {
    // A registered collider answers from its record, which has no owner when no body carries it;
    // otherwise the parents are searched.
    if (record_) return record_->owner ? record_->owner->body : nullptr;
    return getComponentInParent<RigidBody>();
}

int Collider::layer() const { return object().layer(); }

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    direction_ = axis;
    shapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

}  // namespace engine
