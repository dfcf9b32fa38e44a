#pragma once
// The car body's reactions to what it touches: obstacle crashes, shattering
// while boosting, the hit-counting shield, the finish line, and the ground
// contact reported to the effects.
#include <cstdint>

#include "platform/engine.h"
#include "platform/engine/physics.h"

class CarSplineMover;
class NewCarUserControl;

class CarPhysicBody : public engine::Component {
public:
    engine::Ref<CarSplineMover> _mover;
    bool crushed = false;
    bool onGround = false;
    bool isPlayer = false;
    bool finished = false;
    bool isOnBoost = false;
    bool isOnShield = false;
    bool hitSleeping = false;
    std::int32_t numberOfShieldsLeft = 0;
    engine::Ref<NewCarUserControl> NCUC;

    void resetHit();
    void levelFinishedCall();
    void activateShieldVariables();
    void regainShields();

    void onStart() override;
    void onFrame(float dt) override;
    void onCollision(const engine::Contact& contact) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void updateGroundContact();
    void shatter(engine::Object& obstacle);
};
