#include "race/CarPhysicBody.h"

#include "garage/GameData.h"
#include "platform/engine/tags.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"
#include "race/ObstacleDeactivator.h"
#include "race/RaceFlow.h"

namespace {
constexpr float kGroundRayLength = 0.3f;
constexpr float kHitSleepSeconds = 1.0f;
}  // namespace

void CarPhysicBody::onStart() {
    // The mover is found through the parent now, because a crash later detaches the body from it.
    if (engine::Transform* parent = transform().parent()) _mover = parent->object().getComponent<CarSplineMover>();
    NCUC = getComponentInParent<NewCarUserControl>();
}

void CarPhysicBody::onFrame(float) { updateGroundContact(); }

void CarPhysicBody::updateGroundContact() {
    const bool contact = engine::raycast(transform().position(), -transform().up(), kGroundRayLength,
                                         engine::layers::mask(engine::layers::Road))
                             .has_value();
    // Only changes are reported. onGround starts false, so a car standing on the road reports its
    // contact at the first check.
    if (contact == onGround) return;
    onGround = contact;
    _mover->BodyGroundRecognition(contact);
}

void CarPhysicBody::onCollision(const engine::Contact& contact) {
    // Two locks must both be open for a crash: crushed lasts until the car is reset, hitSleeping
    // for one second after the hit.
    if (crushed || hitSleeping || !contact.otherObject().compareTag(engine::tags::Obstacle)) return;
    after(kHitSleepSeconds, [this] { resetHit(); });
    hitSleeping = true;
    _mover->CarCrush();
    crushed = true;
}

void CarPhysicBody::resetHit() { hitSleeping = false; }

void CarPhysicBody::onTriggerEnter(engine::Collider& other) {
    engine::Object& object = other.object();
    if (object.compareTag(engine::tags::Finish) && !finished && isPlayer) {
        levelFinishedCall();
        NCUC->StopBoost();
    }
    if (isOnBoost && object.compareTag(engine::tags::Obstacle)) shatter(object);
    if (isOnShield && object.compareTag(engine::tags::Obstacle)) {
        numberOfShieldsLeft -= 1;
        // The count is saved at every hit so that regainShields can pick it up again.
        GameData::SetCurrentActivatedShields(numberOfShieldsLeft);
        shatter(object);
        // Starting from two shields, the first hit leaves 1 and the shield stays; the second
        // leaves 0 and ends it.
        if (numberOfShieldsLeft <= 0) {
            NCUC->normalizeColliders();
            isOnShield = false;
        }
    }
}

void CarPhysicBody::shatter(engine::Object& obstacle) {
    if (auto* deactivator = obstacle.getComponent<ObstacleDeactivator>()) deactivator->ShatterEffect();
}

void CarPhysicBody::levelFinishedCall() {
    // Once per race: the finish line and a second lap end both land here, and
    // the level must advance and pay only once.
    if (finished) return;
    RaceFlow& flow = _mover->partners.flow.get();
    finished = true;
    flow.playerFinished(_mover->myRank);
}

void CarPhysicBody::activateShieldVariables() {
    numberOfShieldsLeft = 2;
    GameData::SetCurrentActivatedShields(2);
    isOnShield = true;
}

// Continues with the saved count instead of granting a fresh pair.
void CarPhysicBody::regainShields() {
    numberOfShieldsLeft = GameData::GetCurrentActivatedShields();
    isOnShield = true;
}
