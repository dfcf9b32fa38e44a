/*
 * Turns a spline into an evenly spaced row of road samples, and measures and lengthens that row.
 * Sampling sets the step that the lengthening relies on, so it has to come first.
 */
#include "content/generated/RoadPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::generated {

std::size_t RoadPath::segmentCount() const {
    // A single sample has no neighbour to join. Five samples make 4 segments on an open road and 5
    // on a loop.
    if (samples.size() < 2) return 0;
    return closed ? samples.size() : samples.size() - 1;
}

float RoadPath::flatDistance(glm::vec3 point) const {
    float best = std::numeric_limits<float>::max();
    for (const TrackSample& s : samples) {
        const glm::vec2 d(point.x - s.position.x, point.z - s.position.z);
        // Squares are compared, so one root at the end is enough.
        best = std::min(best, glm::dot(d, d));
    }
    return std::sqrt(best);
}

RoadPath sampleRoad(const TrackSpline& centre, float halfWidth, float step) {
    RoadPath path;
    path.closed = centre.closed();
    path.halfWidth = halfWidth;
    const double length = centre.length();
    const int sections = std::max(1, static_cast<int>(std::ceil(length / step)));
    // The step shrinks to fit: 101 m at step 2 gives 51 sections of about 1.98 m.
    path.step = static_cast<float>(length / sections);
    // On a loop the row at 1.0 would repeat the one at 0.
    const int rows = path.closed ? sections : sections + 1;
    for (int i = 0; i < rows; ++i) path.samples.push_back(centre.evaluate(static_cast<double>(i) / sections));
    return path;
}

void extendEnds(RoadPath& path, float before, float after) {
    if (path.closed || path.samples.size() < 2) return;
    const TrackSample first = path.samples.front(), last = path.samples.back();
    std::vector<TrackSample> extended;
    // Counts down so the farthest sample goes in first.
    for (int i = static_cast<int>(before / path.step); i > 0; --i) {
        TrackSample s = first;
        s.position -= first.forward * (path.step * static_cast<float>(i));
        extended.push_back(s);
    }
    extended.insert(extended.end(), path.samples.begin(), path.samples.end());
    for (int i = 1; i <= static_cast<int>(after / path.step); ++i) {
        TrackSample s = last;
        s.position += last.forward * (path.step * static_cast<float>(i));
        extended.push_back(s);
    }
    path.samples = std::move(extended);
}

}  // namespace content::generated
