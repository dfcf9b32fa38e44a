#pragma once
// Generated geometry for the race: road ribbons (drawn and collided with) and boxes.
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
    engine::MeshPtr visual;
};
Ribbon roadRibbon(const TrackSpline& centre, float halfWidth, float step);

// An axis-aligned box of the given full size centred on the origin.
engine::MeshPtr boxMesh(glm::vec3 size, const char* name);

}  // namespace content
