#include "legacy/CarManager.h"

#include <cmath>

#include "legacy/GameManager.h"
#include "legacy/GameUIManager.h"
#include "legacy/LegacyRules.h"
#include "platform/engine/layers.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "race/RigidbodyActivation.h"

namespace {

void enableChaseCamera(engine::World& world, bool enabled) {
    if (auto* chase = world.findFirst<carcontrol::ChaseCamera>(true)) chase->setEnabled(enabled);
}

}  // namespace

void CarManager::onStart() {
    myRB = getComponent<engine::RigidBody>();
    car_ = getComponent<carcontrol::PhysicsCar>();
    control_ = getComponent<carcontrol::DriveControl>();
    for (CheckPoint* checkpoint : world().findAll<CheckPoint>()) checkPoints.emplace_back(checkpoint);
}

void CarManager::onTriggerEnter(engine::Collider& other) {
    engine::Object& object = other.object();
    if (object.layer() == engine::layers::ObstacleActivator) {
        object.setLayer(engine::layers::Default);  // a second entry no longer matches
        if (auto* activation = object.getComponent<RigidbodyActivation>()) activation->activateRigidbodies();
    }
    if (object.compareTag(legacy_rules::kFinishTag)) {
        control_->stop();
        if (!isAI) GameManager::instance->levelFinished();
    }
}

void CarManager::onCollision(const engine::Contact& contact) {
    const engine::Object& other = contact.otherObject();
    const bool obstacle = other.compareTag(legacy_rules::kObstacleTag);
    if (obstacle && !isAI && !collided) thrownOff();
    if (obstacle || other.compareTag(legacy_rules::kAITag)) sparksAt(contact);
}

void CarManager::thrownOff() {
    collided = true;
    control_->obstacleHit();
    enableChaseCamera(world(), false);
    after(legacy_rules::kRespawnDelay, [this] { Respawn(); });
    myRB->setVelocity(transform().right() * -legacy_rules::kThrowSpeed);
    myRB->addForce(car_->trackSample().up * legacy_rules::kHopImpulse, engine::ForceMode::Impulse);
}

void CarManager::sparksAt(const engine::Contact& contact) {
    for (const engine::ContactPoint& point : contact.points) {
        engine::ParticleSystem* spark = getFreeSpark();
        if (!spark) return;
        spark->object().setActive(true);
        spark->transform().setPosition(point.point);
        spark->play();
    }
}

engine::ParticleSystem* CarManager::getFreeSpark() {
    for (auto& spark : sparkEffects)
        if (spark && !spark->object().activeInHierarchy()) return spark.ptr();
    return nullptr;
}

void CarManager::Respawn() {
    collided = false;
    // After the finish the player stays out of the driving seat.
    const GameUIManager* ui = GameUIManager::Agent.ptr();
    if (!ui || !ui->Levelfinished) control_->respawned();
    enableChaseCamera(world(), true);
    spawnAtNearestCheckPoint();
}

void CarManager::spawnAtNearestCheckPoint() {
    const TrackSample& sample = car_->trackSample();
    glm::vec3 position = sample.position + sample.up;
    glm::vec3 facing = sample.forward;
    if (CheckPoint* checkpoint = GetClosestCheckpoint(checkPoints, static_cast<float>(sample.percent))) {
        position = checkpoint->getPosition() + checkpoint->transform().up();
        facing = checkpoint->getDirection();
    } else {
        // Before the first checkpoint: back onto the track where the car is measured.
        engine::log::debug("No CheckPoint");
    }
    transform().setPositionAndRotation(position,
                                       glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0.0f, 1.0f, 0.0f)));
    // The throw's speed must not come back with the car.
    myRB->setVelocity(glm::vec3(0.0f));
    myRB->setAngularVelocity(glm::vec3(0.0f));
    car_->resetWheels();
}

CheckPoint* CarManager::GetClosestCheckpoint(const std::vector<engine::Ref<CheckPoint>>& myClasses, float myFloat) {
    CheckPoint* closest = nullptr;
    float nearest = 0.0f;
    for (const auto& ref : myClasses) {
        CheckPoint* checkpoint = ref.ptr();
        if (!checkpoint || !(checkpoint->percentage < myFloat)) continue;
        const float distance = std::abs(checkpoint->percentage - myFloat);
        if (!closest || distance < nearest) {
            closest = checkpoint;
            nearest = distance;
        }
    }
    return closest;
}
