#include "race/CarPhysicBody.h"

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "garage/SettingsPanel.h"
#include "presentation/CameraSplineMover.h"
#include "presentation/PlayerEngineSound.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"
#include "race/ObstacleDeactivator.h"

namespace {
constexpr float kGroundRayLength = 0.3f;
constexpr float kHitSleepSeconds = 1.0f;
// Ranks that win: the level advances and the win sound plays.
constexpr int kLastWinningRank = 2;
}  // namespace

void CarPhysicBody::onStart() {
    if (engine::Transform* parent = transform().parent()) _mover = parent->object().getComponent<CarSplineMover>();
    NCUC = getComponentInParent<NewCarUserControl>();
}

void CarPhysicBody::onFrame(float) { updateGroundContact(); }

void CarPhysicBody::updateGroundContact() {
    const bool contact = engine::raycast(transform().position(), -transform().up(), kGroundRayLength,
                                         engine::layers::mask(engine::layers::Road))
                             .has_value();
    if (contact == onGround) return;
    onGround = contact;
    _mover->BodyGroundRecognition(contact);
}

void CarPhysicBody::onCollision(const engine::Contact& contact) {
    if (crushed || hitSleeping || !contact.otherObject().compareTag("Obstacle")) return;
    after(kHitSleepSeconds, [this] { resetHit(); });
    hitSleeping = true;
    _mover->CarCrush();
    crushed = true;
}

void CarPhysicBody::resetHit() { hitSleeping = false; }

void CarPhysicBody::onTriggerEnter(engine::Collider& other) {
    engine::Object& object = other.object();
    if (object.compareTag("Finish") && !finished && isPlayer) {
        levelFinishedCall();
        NCUC->StopBoost();
    }
    if (isOnBoost && object.compareTag("Obstacle")) shatter(object);
    if (isOnShield && object.compareTag("Obstacle")) {
        numberOfShieldsLeft -= 1;
        GameData::SetCurrentActivatedShields(numberOfShieldsLeft);
        shatter(object);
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
    engine::require(engine::findFirst<PlayerEngineSound>(), "PlayerEngineSound in the scene").setEnabled(false);
    finished = true;
    NewCarController::GameManager::instance->gameEnded = true;

    CameraSplineMover& camera = engine::require(engine::findFirst<CameraSplineMover>(), "chase camera in the scene");
    camera.isFollowing = false;
    camera.stopSpeedParticles();

    const int rank = _mover->myRank;
    int levelIndex = GameData::GetCurrentLevelIndex();
    if (rank <= kLastWinningRank) levelIndex += 1;
    GameData::SetCurrentLevelIndex(levelIndex);

    NewCarController::UIManager::instance->ActicvateFinishPanel(rank);

    SettingsPanel& settings = SettingsPanel::instance.get();
    settings.buttonSFXAS->playOneShot(rank <= kLastWinningRank ? settings.winSFX : settings.looseSFX, 1.0f);
}

void CarPhysicBody::activateShieldVariables() {
    numberOfShieldsLeft = 2;
    GameData::SetCurrentActivatedShields(2);
    isOnShield = true;
}

void CarPhysicBody::regainShields() {
    numberOfShieldsLeft = GameData::GetCurrentActivatedShields();
    isOnShield = true;
}
