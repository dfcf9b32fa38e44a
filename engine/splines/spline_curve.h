#pragma once
// The geometry behind TrackSpline: centripetal Catmull-Rom segments stored as
// cubics, an arc-length table that maps percents evenly onto distance, and a
// nearest-point search that reuses the table as its coarse grid.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/splines.h"

namespace engine::splines {

class SplineCurve {
public:
    // Table entries per segment: the coarse grid of the nearest-point search
    // and the steps in which arc length is integrated.
    static constexpr int kStepsPerSegment = 32;

    // Neighbouring segments share a bound too, so a search skips whole stretches of track.
    static constexpr std::size_t kSegmentsPerGroup = 16;

    SplineCurve() = default;
    // Throws ContentError when too few distinct points remain.
    SplineCurve(std::span<const SplinePoint> points, bool closed);

    bool closed() const { return closed_; }
    double length() const { return distances_.empty() ? 0.0 : distances_.back(); }
    std::size_t segmentCount() const { return segments_.size(); }

    TrackSample evaluate(double percent) const;
    TrackSample project(const glm::vec3& point, std::optional<double> hint) const;

private:
    struct Segment {
        glm::dvec3 a, b, c, d;  // position(u) = a + b u + c u^2 + d u^3, u in 0..1
        glm::vec3 upStart, upEnd;
    };
    // A sphere holding the whole segment (it holds the segment's Bezier control points).
    struct Bound {
        glm::vec3 centre;
        float radius;
    };
    struct Location {
        std::size_t segment;
        double u;
    };
    struct Candidate {
        Location where;
        double distanceSquared;
    };

    static double arcLength(const Segment& seg, double from, double to);
    double wrapPercent(double percent) const;
    std::size_t tableStep(double distance) const;
    Location locate(double distance) const;
    double distanceAt(Location where) const;
    TrackSample sampleAt(Location where, double percent) const;
    void refineOnSegment(std::size_t segment, const glm::dvec3& point, Candidate& best) const;

    bool closed_ = false;
    std::vector<Segment> segments_;
    std::vector<Bound> bounds_;       // one per segment
    std::vector<Bound> groupBounds_;  // one per kSegmentsPerGroup segments
    // kStepsPerSegment entries per segment plus the end: distance from the start
    // and position at u = step / kStepsPerSegment.
    std::vector<double> distances_;
    std::vector<glm::vec3> positions_;
};

}  // namespace engine::splines
