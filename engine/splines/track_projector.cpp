#include "platform/engine/transform.h"
#include "platform/splines.h"

const TrackSample& TrackProjector::result() {
    if (resultSpline_ != spline) recompute();
    return result_;
}

void TrackProjector::recompute() {
    const TrackSpline* path = spline.ptr();
    if (!path || path->length() <= 0.0) return;
    // The last answer is the best guess while the spline stays the same.
    std::optional<double> hint;
    if (resultSpline_ == spline) hint = result_.percent;
    result_ = path->project(transform().position(), hint);
    resultSpline_ = spline;
}

// Readers in other components' onStart get a result on the first frame already.
void TrackProjector::onStart() { recompute(); }

void TrackProjector::onLateFrame() { recompute(); }
