/*
 * Builds a smooth curve through given points, one cubic per segment, and finds either the pose at
 * a percent of its length or the place on it nearest to a point. The constructor fills the
 * segments, the bounding spheres of segments and groups, and a table of distances and positions;
 * the queries only read them. locate turns a distance into a Location, distanceAt turns it back,
 * and evaluate and project both end in sampleAt. The curve is computed in double, while samples
 * and stored bounds are float.
 */
#include "engine/splines/spline_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/errors.h"

namespace engine::splines {
namespace {

// Points closer than this are one point: a zero-length knot interval would
// divide by zero.
constexpr double kSamePoint = 1e-4;
// Float rounding of the stored bounds must never cull a segment that holds the answer.
constexpr float kBoundMargin = 1e-3f;

// Each point is compared with the last one kept, not with its direct neighbour, so slow creeping
// still adds up: at 0, 0.00006 and 0.00012 the second is dropped and the third is kept.
std::vector<SplinePoint> withoutRepeats(std::span<const SplinePoint> points, bool closed) {
    std::vector<SplinePoint> kept;
    kept.reserve(points.size());
    for (const SplinePoint& p : points)
        if (kept.empty() || glm::distance(glm::dvec3(kept.back().position), glm::dvec3(p.position)) > kSamePoint)
            kept.push_back(p);
    // A loop authored with its first point repeated at the end closes by itself.
    if (closed && kept.size() > 1 &&
        glm::distance(glm::dvec3(kept.back().position), glm::dvec3(kept.front().position)) <= kSamePoint)
        kept.pop_back();
    return kept;
}

// An up vector with almost no length has no direction to normalise, so world up stands in for it.
glm::vec3 unitUp(const glm::vec3& up) {
    float len = glm::length(up);
    return len > 1e-6f ? up / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Centripetal parameterisation: knot intervals are the square roots of the chord lengths.
double knotInterval(const glm::dvec3& from, const glm::dvec3& to) {
    // A chord of 4 gives 2. The floor of 0.01 keeps the constructor's divisions away from zero.
    return std::max(std::sqrt(glm::distance(from, to)), std::sqrt(kSamePoint));
}

glm::dvec3 derivative(const glm::dvec3& b, const glm::dvec3& c, const glm::dvec3& d, double u) {
    // First derivative of a + b*u + c*u^2 + d*u^3; the constant a drops out.
    return b + u * (2.0 * c + 3.0 * u * d);
}

// Five-point Gauss-Legendre nodes and weights on -1..1.
constexpr std::array<double, 5> kGaussNodes{0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                            0.9061798459386640};
// Each weight belongs to the node at the same index. They add up to 2, the width of -1..1, which
// is why arcLength scales by half the interval.
constexpr std::array<double, 5> kGaussWeights{0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                              0.2369268850561891, 0.2369268850561891};

}  // namespace

double SplineCurve::arcLength(const Segment& seg, double from, double to) {
    const double half = (to - from) / 2.0, mid = (from + to) / 2.0;
    double sum = 0.0;
    for (std::size_t g = 0; g < kGaussNodes.size(); ++g)
        sum += kGaussWeights[g] * glm::length(derivative(seg.b, seg.c, seg.d, mid + half * kGaussNodes[g]));
    return sum * half;
}

SplineCurve::SplineCurve(std::span<const SplinePoint> input, bool closed) : closed_(closed) {
    const std::vector<SplinePoint> pts = withoutRepeats(input, closed);
    const std::size_t n = pts.size();
    // Counted after repeats are dropped, so three input points of which two coincide are too few
    // for a closed curve.
    if (n < (closed ? 3u : 2u))
        throw ContentError("a " + std::string(closed ? "closed" : "open") + " spline needs at least " +
                           std::string(closed ? "three" : "two") + " distinct points, got " + std::to_string(n));

    // Open ends continue straight on through mirrored points, so the end
    // tangents point along the first and last chords.
    auto point = [&](std::ptrdiff_t i) -> glm::dvec3 {
        const auto count = static_cast<std::ptrdiff_t>(n);
        // The remainder keeps its sign in C++: with 5 points, i = -1 gives -1, and adding 5 leads
        // to index 4, the last point.
        if (closed) return glm::dvec3(pts[static_cast<std::size_t>(((i % count) + count) % count)].position);
        if (i < 0) return 2.0 * glm::dvec3(pts[0].position) - glm::dvec3(pts[1].position);
        if (i >= count) return 2.0 * glm::dvec3(pts[n - 1].position) - glm::dvec3(pts[n - 2].position);
        return glm::dvec3(pts[static_cast<std::size_t>(i)].position);
    };

    // A closed curve has one segment more than an open one, running from the last point back to
    // the first.
    const std::size_t segmentCount = closed ? n : n - 1;
    segments_.reserve(segmentCount);
    bounds_.reserve(segmentCount);
    for (std::size_t s = 0; s < segmentCount; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        // The segment runs from p1 to p2; p0 and p3 only shape the tangents at its ends.
        const glm::dvec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        const double t01 = knotInterval(p0, p1), t12 = knotInterval(p1, p2), t23 = knotInterval(p2, p3);
        // Tangents of the Barry-Goldman construction, scaled to the segment's own 0..1.
        const glm::dvec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
        const glm::dvec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;

        // Hermite form written in powers of u: at u = 0 it gives p1 with slope m1, and at u = 1
        // the four coefficients add up to p2 with slope m2. Neighbouring segments therefore meet
        // at the shared point.
        Segment seg;
        seg.a = p1;
        seg.b = m1;
        seg.c = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
        seg.d = 2.0 * p1 - 2.0 * p2 + m1 + m2;
        seg.upStart = unitUp(pts[s].up);
        // The modulo matters for the last segment of a closed curve, whose end takes the first
        // point's up.
        seg.upEnd = unitUp(pts[(s + 1) % n].up);
        segments_.push_back(seg);

        // These are the segment's Bezier control points. The curve stays inside their convex hull,
        // so a sphere around all four holds the whole segment.
        const std::array<glm::dvec3, 4> hull{p1, p1 + m1 / 3.0, p2 - m2 / 3.0, p2};
        const glm::dvec3 centre = (hull[0] + hull[1] + hull[2] + hull[3]) / 4.0;
        double radius = 0.0;
        for (const glm::dvec3& h : hull) radius = std::max(radius, glm::distance(centre, h));
        bounds_.push_back({glm::vec3(centre), static_cast<float>(radius) + kBoundMargin});
    }

    for (std::size_t first = 0; first < segmentCount; first += kSegmentsPerGroup) {
        const std::size_t end = std::min(first + kSegmentsPerGroup, segmentCount);
        glm::vec3 centre(0.0f);
        for (std::size_t s = first; s < end; ++s) centre += bounds_[s].centre;
        centre /= float(end - first);
        // A group's sphere has to enclose its members' spheres and not just their centres, hence
        // distance plus radius. project skips all the members on this one test.
        float radius = 0.0f;
        for (std::size_t s = first; s < end; ++s)
            radius = std::max(radius, glm::distance(centre, bounds_[s].centre) + bounds_[s].radius);
        groupBounds_.push_back({centre, radius + kBoundMargin});
    }

    distances_.reserve(segmentCount * kStepsPerSegment + 1);
    positions_.reserve(segmentCount * kStepsPerSegment + 1);
    double travelled = 0.0;
    for (const Segment& seg : segments_) {
        for (int k = 0; k < kStepsPerSegment; ++k) {
            const double u0 = double(k) / kStepsPerSegment;
            // Stored before the step's length is added, so entry i is the distance at the start of
            // step i, and segment s begins at entry s * kStepsPerSegment.
            distances_.push_back(travelled);
            positions_.emplace_back(seg.a + u0 * (seg.b + u0 * (seg.c + u0 * seg.d)));
            travelled += arcLength(seg, u0, double(k + 1) / kStepsPerSegment);
        }
    }
    const Segment& last = segments_.back();
    // The closing entry holds the full length and gives the last step an end to read at i + 1.
    distances_.push_back(travelled);
    positions_.emplace_back(last.a + last.b + last.c + last.d);
}

double SplineCurve::wrapPercent(double percent) const {
    if (!closed_) return std::clamp(percent, 0.0, 1.0);
    // On a closed curve -0.25 becomes 0.75, and 1.0 becomes 0, because the end is the start. An
    // open curve clamps instead and keeps 1.0.
    double wrapped = percent - std::floor(percent);
    return wrapped >= 1.0 ? 0.0 : wrapped;  // a tiny negative rounds up to exactly 1
}

// The table step that holds a distance from the start, already clamped to the length.
std::size_t SplineCurve::tableStep(double distance) const {
    // The step begins at the last entry not above the distance. With entries 0, 2, 5, 9, a
    // distance of 5 gives step 2; 9 would give 3 and is capped to 2, because locate reads entry i
    // + 1.
    auto above = std::upper_bound(distances_.begin(), distances_.end(), distance);
    const std::size_t i = above == distances_.begin() ? 0 : std::size_t(above - distances_.begin()) - 1;
    return std::min(i, distances_.size() - 2);
}

// The table gives the step; Newton's method on the step's own arc length then
// finds u, so percents stay even however unevenly the parameter runs.
SplineCurve::Location SplineCurve::locate(double distance) const {
    distance = std::clamp(distance, 0.0, length());
    const std::size_t i = tableStep(distance);
    const double span = distances_[i + 1] - distances_[i];
    const double frac = span > 0.0 ? (distance - distances_[i]) / span : 0.0;

    const std::size_t segment = i / kStepsPerSegment;
    const Segment& seg = segments_[segment];
    const double stepStart = double(i % kStepsPerSegment) / kStepsPerSegment;
    const double stepEnd = stepStart + 1.0 / kStepsPerSegment;
    // The first guess assumes constant speed within the step; the loop corrects it.
    double u = stepStart + frac / kStepsPerSegment;
    for (int iteration = 0; iteration < 3; ++iteration) {
        const double speed = glm::length(derivative(seg.b, seg.c, seg.d, u));
        if (speed < 1e-12) break;
        const double error = distances_[i] + arcLength(seg, stepStart, u) - distance;
        // Arc length grows with u at the rate speed, so error / speed is the Newton step. The
        // clamp keeps u inside the step that the table chose.
        u = std::clamp(u - error / speed, stepStart, stepEnd);
        if (std::fabs(error) < 1e-7) break;
    }
    return {segment, u};
}

double SplineCurve::distanceAt(Location where) const {
    // u = 1 would index the step after the segment's last one, so it is capped and measured as the
    // end of the last step.
    const double step = std::min(std::floor(where.u * kStepsPerSegment), double(kStepsPerSegment - 1));
    const std::size_t i = where.segment * kStepsPerSegment + std::size_t(step);
    return distances_[i] + arcLength(segments_[where.segment], step / kStepsPerSegment, where.u);
}

TrackSample SplineCurve::sampleAt(Location where, double percent) const {
    const Segment& seg = segments_[where.segment];
    const double u = where.u;
    TrackSample sample;
    sample.percent = percent;
    sample.position = glm::vec3(seg.a + u * (seg.b + u * (seg.c + u * seg.d)));

    glm::dvec3 tangent = derivative(seg.b, seg.c, seg.d, u);
    if (glm::length(tangent) < 1e-9) tangent = seg.b + seg.c + seg.d;  // stalled: use the chord
    const glm::vec3 forward = glm::length(tangent) > 1e-9 ? glm::vec3(glm::normalize(tangent)) : glm::vec3(0, 0, 1);

    // The blended up only serves to find right. It may lean along the road, so the final up is
    // rebuilt below from forward and right.
    const glm::vec3 up = glm::mix(seg.upStart, seg.upEnd, static_cast<float>(u));
    glm::vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f)  // up along the road: any level right will do
        right = glm::cross(std::fabs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1), forward);
    right = glm::normalize(right);

    sample.forward = forward;
    sample.up = glm::cross(forward, right);
    return sample;
}

TrackSample SplineCurve::evaluate(double percent) const {
    if (segments_.empty()) return {};
    const double p = wrapPercent(percent);
    return sampleAt(locate(p * length()), p);
}

// Searches one segment: the nearest table entry, then Newton's method on the
// squared distance between its neighbours. The answer is never worse than the entry.
void SplineCurve::refineOnSegment(std::size_t segment, const glm::dvec3& point, Candidate& best) const {
    const std::size_t base = segment * kStepsPerSegment;
    const glm::vec3 q(point);
    int nearest = 0;
    float nearestSquared = std::numeric_limits<float>::max();
    // The upper limit is included, so the segment's end point, stored as the next entry, is a
    // candidate as well.
    for (int k = 0; k <= kStepsPerSegment; ++k) {
        const glm::vec3 delta = positions_[base + std::size_t(k)] - q;
        const float d2 = glm::dot(delta, delta);
        if (d2 < nearestSquared) {
            nearestSquared = d2;
            nearest = k;
        }
    }

    const Segment& seg = segments_[segment];
    // The search spans one step on either side of the nearest entry, cut off at the segment's
    // ends: nearest 0 leaves just the first step.
    const double lo = double(std::max(nearest - 1, 0)) / kStepsPerSegment;
    const double hi = double(std::min(nearest + 1, kStepsPerSegment)) / kStepsPerSegment;
    double u = double(nearest) / kStepsPerSegment;
    // Starting from the largest distance makes the first pass record the table entry itself, and
    // later passes replace it only with something closer.
    Candidate local{{segment, u}, std::numeric_limits<double>::max()};
    for (int iteration = 0; iteration < 8; ++iteration) {
        const glm::dvec3 offset = seg.a + u * (seg.b + u * (seg.c + u * seg.d)) - point;
        const double d2 = glm::dot(offset, offset);
        if (d2 < local.distanceSquared) local = {{segment, u}, d2};
        const glm::dvec3 first = derivative(seg.b, seg.c, seg.d, u);
        const glm::dvec3 second = 2.0 * seg.c + 6.0 * u * seg.d;
        // slope and curvature are the derivatives of the squared distance, each without its factor
        // of 2, which cancels in slope / curvature.
        const double slope = glm::dot(offset, first);
        const double curvature = glm::dot(first, first) + glm::dot(offset, second);
        if (curvature <= 0.0) break;  // near the centre of curvature every u is about as close
        const double next = std::clamp(u - slope / curvature, lo, hi);
        if (std::fabs(next - u) < 1e-12) break;
        u = next;
    }
    if (local.distanceSquared < best.distanceSquared) best = local;
}

TrackSample SplineCurve::project(const glm::vec3& point, std::optional<double> hint) const {
    if (segments_.empty()) return {};
    const glm::dvec3 q(point);

    // A good first answer lets the bounds below skip nearly every segment.
    std::size_t seed = 0;
    // The hint only picks where to start. The bounds are still tested for the other segments, so a
    // poor hint costs time and does not confine the search.
    if (hint) {
        seed = tableStep(wrapPercent(*hint) * length()) / kStepsPerSegment;
    } else {
        float nearestSquared = std::numeric_limits<float>::max();
        for (std::size_t s = 0; s < bounds_.size(); ++s) {
            const glm::vec3 delta = bounds_[s].centre - point;
            const float d2 = glm::dot(delta, delta);
            if (d2 < nearestSquared) {
                nearestSquared = d2;
                seed = s;
            }
        }
    }
    Candidate best{{seed, 0.0}, std::numeric_limits<double>::max()};
    refineOnSegment(seed, q, best);
    float bestDistance = static_cast<float>(std::sqrt(best.distanceSquared));

    // Only segments whose bound comes closer than the best answer so far can hold a better one.
    auto within = [&](const Bound& bound) {
        const glm::vec3 delta = bound.centre - point;
        // If the best distance is 5 and the radius 2, a centre 8 away is skipped, as nothing in
        // that sphere is closer than 6. Comparing squares saves the root.
        const float reach = bestDistance + bound.radius;
        return glm::dot(delta, delta) < reach * reach;
    };
    for (std::size_t g = 0; g < groupBounds_.size(); ++g) {
        if (!within(groupBounds_[g])) continue;
        const std::size_t end = std::min((g + 1) * kSegmentsPerGroup, bounds_.size());
        for (std::size_t s = g * kSegmentsPerGroup; s < end; ++s) {
            if (s == seed || !within(bounds_[s])) continue;
            const double before = best.distanceSquared;
            refineOnSegment(s, q, best);
            // The smaller distance tightens the test for the segments and groups still to come.
            if (best.distanceSquared < before) bestDistance = static_cast<float>(std::sqrt(best.distanceSquared));
        }
    }

    // Dividing the travelled distance by the length gives the same percent scale evaluate takes;
    // on a closed curve the very end wraps to 0.
    return sampleAt(best.where, wrapPercent(distanceAt(best.where) / length()));
}

}  // namespace engine::splines
