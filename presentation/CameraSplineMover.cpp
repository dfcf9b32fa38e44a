#include "presentation/CameraSplineMover.h"

#include <algorithm>

#include "race/CarSplineMover.h"

namespace {
// Streaks start above this speed and are full this much above it.
constexpr float kStreakSpeedFloor = 15.0f;
constexpr float kStreakSpeedSpan = 30.0f;
constexpr float kStreaksPerSpeed = 1.5f;
}  // namespace

void CameraSplineMover::loadPlayerInCamera() {
    engine::Object& player = engine::require(world().findWithTag("Player"), "object tagged Player");
    carMover = engine::require(player.getComponent<CarSplineMover>(), "CarSplineMover on the player's car");
    carMover->cameraMover = this;
    engine::Object& finish = engine::require(world().findWithTag("Finish"), "object tagged Finish");
    FinishPos = finish;
    finalPos = finish.transform().position() + glm::vec3(0.0f, finalHeight, 0.0f);
}

void CameraSplineMover::onFrame(float dt) {
    engine::Transform& rig = transform();
    if (isFollowing && carMover) {
        const engine::Transform& car = carMover->transform();
        rig.setPosition(engine::lerp(rig.position(), car.position(), dt * smoothFollowHardness));
        rig.setRotation(engine::blend(rig.rotation(), car.rotation(), dt * smoothRotationHardness));
        EmitCameraSpeedParticles(carMover->currentSpeed);
        return;
    }
    rig.setPosition(engine::lerp(rig.position(), finalPos, finalCamSpeed * dt));
}

void CameraSplineMover::EmitCameraSpeedParticles(float speed) {
    if (auto* streaks = particleCameraSpeed.ptr())
        streaks->setRateOverTime(std::clamp(speed - kStreakSpeedFloor, 0.0f, kStreakSpeedSpan) * kStreaksPerSpeed);
}

void CameraSplineMover::stopSpeedParticles() {
    if (auto* streaks = particleCameraSpeed.ptr()) streaks->stop(true);
}

void CameraSplineMover::Crush() {}
