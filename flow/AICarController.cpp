#include "flow/AICarController.h"

#include <cmath>

#include "platform/engine/layers.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"

CarSplineMover& AICarController::mover() const { return carUserControl->myCarSplineMover.get(); }

void AICarController::startAI() {
    if (sensing_) stopRoutine(sensing_);
    sensing_ = startRoutine(hitRaysCor());
}

void AICarController::stopAICar() {
    engine::log::debug("AI STOPPED");
    if (sensing_) stopRoutine(sensing_);
    sensing_ = {};
    startRoutine(applyDecelerateCor());
}

float AICarController::hitRays() {
    const std::uint32_t obstacles = engine::layers::mask(engine::layers::named("Obstacle"));
    for (auto& origin : rayCastOrigins) {
        engine::Transform& sensor = origin->transform();
        auto hit = engine::raycast(sensor.position(), sensor.forward(), maxSenseDistance, obstacles);
        if (!hit) continue;
        // How far the obstacle lies to the side of the sensor decides how hard
        // to swerve. The hit point itself sits on the sensor's own axis, so the
        // obstacle is taken where its collider is centred.
        const engine::Collider& obstacle = *hit->collider;
        const glm::vec3 obstacleCentre = obstacle.transform().transformPoint(obstacle.center());
        const float v = sensor.inverseTransformPoint(obstacleCentre).x;
        return engine::random().range(0, 2) == 1 ? 2.0f * v : -2.0f * v;
    }
    return 0.0f;
}

engine::Routine AICarController::hitRaysCor() {
    bool firstStep = true;
    float savedTopSpeed = 0.0f;
    for (;;) {
        CarSplineMover& car = mover();
        // A slow-down lasts until the next look, so slow-downs never compound.
        if (!firstStep) car.maxSpeedKmH = savedTopSpeed;
        firstStep = false;
        car.input_Accelerate();
        const float r = hitRays();
        car.steerAmount = r;
        savedTopSpeed = car.maxSpeedKmH;
        if (std::fabs(r) > 0.1f) {
            car.maxSpeedKmH /= 1.5f;
            co_await engine::seconds(4.0f);
        } else {
            co_await engine::seconds(5.0f);
        }
    }
}

engine::Routine AICarController::applyDecelerateCor() {
    for (;;) {
        mover().input_cancelAccelerate();
        co_await engine::nextFrame();
    }
}
