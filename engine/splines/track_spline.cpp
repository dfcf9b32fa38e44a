/*
 * Keeps the points together with the curve built from them and answers length, evaluation and
 * projection from that curve. setPoints replaces both and raises the shape version, which tells
 * TrackProjector that its cached result is stale.
 */
#include "engine/splines/spline_curve.h"
#include "platform/splines.h"

// Starts with an empty curve, so length() gives 0 before setPoints.
TrackSpline::TrackSpline() : curve_(std::make_unique<engine::splines::SplineCurve>()) {}
TrackSpline::~TrackSpline() = default;

void TrackSpline::setPoints(std::vector<SplinePoint> points, bool closed) {
    // Build first, so a rejected set of points leaves the spline as it was.
    auto curve = std::make_unique<engine::splines::SplineCurve>(points, closed);
    curve_ = std::move(curve);
    points_ = std::move(points);
    closed_ = closed;
    ++shapeVersion_;
}

double TrackSpline::length() const { return curve_->length(); }

TrackSample TrackSpline::evaluate(double percent) const { return curve_->evaluate(percent); }

TrackSample TrackSpline::project(const glm::vec3& point, std::optional<double> hint) const {
    return curve_->project(point, hint);
}
