#include "platform/engine/transform.h"
#include "platform/splines.h"

const TrackSample& TrackProjector::result() {
    if (resultSpline_ != spline) recompute();
    return result_;
}

void TrackProjector::recompute() {
    const TrackSpline* path = spline.ptr();
    if (!path || path->length() <= 0.0) return;
    const bool sameShape = resultSpline_ == spline && resultShape_ == path->shapeVersion();
    const std::uint64_t place = transform().worldVersion();
    if (sameShape && resultPlace_ == place) return;
    // The last answer is the best guess while the spline stays the same.
    std::optional<double> hint;
    if (sameShape) hint = result_.percent;
    result_ = path->project(transform().position(), hint);
    resultSpline_ = spline;
    resultShape_ = path->shapeVersion();
    resultPlace_ = place;
}

// Readers in other components' onStart get a result on the first frame already.
void TrackProjector::onStart() { recompute(); }

void TrackProjector::onLateFrame() { recompute(); }
