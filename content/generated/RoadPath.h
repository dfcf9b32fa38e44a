#pragma once
// The road's centre line as evenly spaced samples: what the road, kerb and
// scenery generators lay their geometry along.
#include <vector>

#include "platform/splines.h"

namespace content::generated {

struct RoadPath {
    std::vector<TrackSample> samples;  // evenly spaced; a loop's last sample is not its first again
    bool closed = false;
    float halfWidth = 10.0f;
    float step = 2.0f;  // metres between samples

    // Segments join sample i to the next (the last joins the first on a loop).
    std::size_t segmentCount() const;
    const TrackSample& segmentEnd(std::size_t i) const { return samples[(i + 1) % samples.size()]; }
    // The point `offset` metres right of sample i and `lift` above it.
    glm::vec3 at(const TrackSample& s, float offset, float lift = 0.0f) const {
        return s.position + s.right() * offset + s.up * lift;
    }
    // Least distance from a point to any sample, in the ground plane.
    float flatDistance(glm::vec3 point) const;
};

RoadPath sampleRoad(const TrackSpline& centre, float halfWidth, float step);

// Runs an open road on straight past both ends, so the view behind the start
// and beyond the finish is road rather than nothing. A loop is left as it is.
void extendEnds(RoadPath& path, float before, float after);

}  // namespace content::generated
