#include "race/GroundDetector.h"

#include "platform/engine/layers.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "race/NewCarUserControl.h"

namespace {

bool isGround(const engine::Collider& collider) { return collider.object().layer() == engine::layers::named("Ground"); }

}  // namespace

void GroundDetector::onStart() {
    if (!carControl) carControl = getComponentInParent<NewCarUserControl>();
}

void GroundDetector::onTriggerEnter(engine::Collider& other) {
    if (isGround(other)) isOnGround = true;
}

void GroundDetector::onTriggerExit(engine::Collider& other) {
    if (!isGround(other)) return;
    isOnGround = false;
    if (groundLossTimer_) stopRoutine(groundLossTimer_);
    groundLossTimer_ = startRoutine(groundLossTimer());
}

engine::Routine GroundDetector::groundLossTimer() {
    std::int32_t t = 0;
    double waited = 0.0;
    for (;;) {
        if (isOnGround) co_return;
        if (t > maxTime) {
            carControl->spawnAtNearestCheckPoint();
            isOnGround = true;
            co_return;
        }
        t += 1;
        // One second of real time, not counting a pause: a respawn under the
        // pause panel would resume the game behind it. A hitch counts whole,
        // although the engine cuts the frame's time for everything else.
        while (waited + 1e-6 < 1.0) {
            co_await engine::nextFrame();
            const engine::Time& clock = engine::time();
            if (clock.timeScale > 0.0f) waited += clock.measuredDeltaTime;
        }
        waited -= 1.0;  // a long frame's surplus counts towards the next second
    }
}
