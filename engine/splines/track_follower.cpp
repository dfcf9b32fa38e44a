/*
 * Moves a transform along a spline by a percent of its length. A frame turns speed into a percent
 * step, wraps or clamps the result, stores it and then places the transform; setPercent joins at
 * the wrapping step. The stored percent is the shared state, and setPercent still updates it when
 * no spline is set.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/splines.h"

double TrackFollower::normalised(double percent) const {
    if (wrapMode == TrackWrapMode::Clamp) return std::clamp(percent, 0.0, 1.0);
    const double wrapped = percent - std::floor(percent);
    return wrapped >= 1.0 ? 0.0 : wrapped;  // a tiny negative rounds up to exactly 1
}

void TrackFollower::setPercent(double percent) {
    percent_ = normalised(percent);
    place();
}

TrackSample TrackFollower::sample() const {
    if (const TrackSpline* path = spline.ptr()) return path->evaluate(percent_);
    TrackSample none;
    none.percent = percent_;
    return none;
}

void TrackFollower::place() {
    const TrackSpline* path = spline.ptr();
    if (!follow || !path || path->length() <= 0.0) return;
    const TrackSample at = path->evaluate(percent_);
    const glm::vec3 position = at.position + at.right() * motionOffset.x + at.up * motionOffset.y;
    transform().setPositionAndRotation(position, at.rotation());
}

void TrackFollower::onFrame(float dt) {
    const TrackSpline* path = spline.ptr();
    if (!follow || !path || path->length() <= 0.0) return;

    // Dividing by the length turns distance into percent: speed 10, dt 0.5 and length 100 add
    // 0.05.
    double next = percent_ + double(followSpeed) * dt / path->length();
    int endsPassed = 0;
    if (wrapMode == TrackWrapMode::Loop) {
        // One long step can pass the end several times: 2.3 gives two calls and leaves 0.3.
        if (next >= 1.0) endsPassed = int(std::floor(next));
        next = normalised(next);
    } else {
        if (percent_ < 1.0 && next >= 1.0) endsPassed = 1;  // arriving, not resting at the end
        next = normalised(next);
    }
    percent_ = next;
    place();

    // Last, so a listener that moves the follower has the final say.
    for (int i = 0; i < endsPassed && onEndReached; ++i) onEndReached(static_cast<float>(percent_));
}
