#pragma once
// Generated geometry the race builds on: the road strip the cars drive on
// (what is seen of the road is in generated/RoadMeshes.h) and the shield bubble.
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/physics.h"
#include "platform/engine/render.h"

class TrackSpline;

namespace content {

// A flat strip along a spline, halfWidth either side of it, one cross-section
// every `step` metres; triangles face up so their normals point out of the road.
struct Ribbon {
    std::shared_ptr<engine::TriangleMesh> collider;
};
Ribbon roadRibbon(const TrackSpline& centre, float halfWidth, float step);

// A smooth ellipsoid with the given half-sizes, centred on the origin.
engine::MeshPtr shieldMesh(glm::vec3 radii);

}  // namespace content
