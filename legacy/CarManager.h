#pragma once
// On every legacy car: obstacle activators and the finish met as triggers,
// obstacle hits that throw the player's car off and put it back at the
// nearest checkpoint behind it, and sparks where the car is hit.
#include <vector>

#include "platform/carcontroller.h"
#include "platform/engine/component.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/ref.h"
#include "race/CheckPoint.h"

class CarManager : public engine::Component {
public:
    bool isAI = true;
    std::vector<engine::Ref<engine::ParticleSystem>> sparkEffects;
    std::vector<engine::Ref<CheckPoint>> checkPoints;
    engine::Ref<engine::RigidBody> myRB;
    bool collided = false;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollision(const engine::Contact& contact) override;

    void Respawn();
    void spawnAtNearestCheckPoint();
    // The checkpoint nearest below the percent (none when every one is at or past it).
    static CheckPoint* GetClosestCheckpoint(const std::vector<engine::Ref<CheckPoint>>& myClasses, float myFloat);
    engine::ParticleSystem* getFreeSpark();

private:
    void thrownOff();
    void sparksAt(const engine::Contact& contact);
    engine::Ref<carcontrol::PhysicsCar> car_;
    engine::Ref<carcontrol::DriveControl> control_;
};
