#include "presentation/CameraSplineMover.h"

#include <algorithm>

#include "platform/engine/tags.h"
#include "race/CarSplineMover.h"

namespace {
// Streaks start above this speed and are full this much above it.
constexpr float kStreakSpeedFloor = 15.0f;
constexpr float kStreakSpeedSpan = 30.0f;
constexpr float kStreaksPerSpeed = 1.5f;

// Normalised straight blend of the quaternions' components, taken the short way round.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;  // the same rotation; blending into it would pass through zero
    const float k = engine::clamp01(t);
    return glm::normalize(from * (1.0f - k) + to * k);
}
}  // namespace

void CameraSplineMover::loadPlayerInCamera() {
    engine::Object& player = engine::require(world().findWithTag(engine::tags::Player), "object tagged Player");
    carMover = engine::require(player.getComponent<CarSplineMover>(), "CarSplineMover on the player's car");
    carMover->cameraMover = this;
    engine::Object* finish = world().findWithTag(engine::tags::Finish);
    restAboveChaseEnd_ = finish == nullptr;
    if (finish) {
        FinishPos = *finish;
        finalPos = finish->transform().position() + glm::vec3(0.0f, finalHeight, 0.0f);
    }
}

void CameraSplineMover::onFrame(float dt) {
    engine::Transform& rig = transform();
    if (isFollowing && carMover) {
        const engine::Transform& car = carMover->transform();
        rig.setPosition(engine::lerp(rig.position(), car.position(), dt * smoothFollowHardness));
        rig.setRotation(nlerp(rig.rotation(), car.rotation(), dt * smoothRotationHardness));
        EmitCameraSpeedParticles(carMover->currentSpeed);
        return;
    }
    if (restAboveChaseEnd_) {
        // No finish to rest over: rise above the place the chase ended.
        finalPos = rig.position() + glm::vec3(0.0f, finalHeight, 0.0f);
        restAboveChaseEnd_ = false;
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
