#pragma once
// What the player sees of the road: the asphalt, the painted lines between
// the lanes and along the edges, red and white kerbs, and the grass verges
// that fall away to the ground.
#include <vector>

#include "content/generated/RoadPath.h"
#include "platform/engine/render.h"

namespace content::generated {

// One stretch of road, in world space. Stretches are drawn and culled apart,
// so the road behind the camera costs nothing.
struct RoadStretch {
    engine::MeshPtr surface;  // the asphalt
    engine::MeshPtr paint;    // lines and kerbs, coloured in the vertices
    engine::MeshPtr verges;
};

// `laneOffsets` are the lanes' distances right of the centre line; a dashed
// line runs midway between each pair of neighbours. `groundHeight` is where
// the verges end, a little below the lowest point of the road.
std::vector<RoadStretch> roadMeshes(const RoadPath& path, std::vector<float> laneOffsets, float groundHeight,
                                    float stretchMetres = 80.0f);

// A chequered band across the road at a sample, under a gantry of two posts and a banner.
engine::MeshPtr finishLineMesh(const TrackSample& at, float halfWidth);

// A flat square of ground centred under the road, `size` metres a side.
engine::MeshPtr groundMesh(glm::vec3 centre, float size);

// Metres a kerb reaches out beyond the road's edge, and the verge beyond it.
constexpr float kKerbWidth = 1.0f;
constexpr float kVergeWidth = 14.0f;

}  // namespace content::generated
