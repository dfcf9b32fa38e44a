#pragma once
// Trees, rocks and far hills beside the road. Everything is merged into a few
// meshes per stretch of road, so a level costs a handful of draw calls and the
// stretches out of view are culled whole.
#include <vector>

#include "content/generated/RoadPath.h"
#include "platform/engine/render.h"

namespace content::generated {

// Single props, standing on the ground at the origin (used by the tests and the stretches).
engine::MeshPtr pineTreeMesh(unsigned seed);
engine::MeshPtr roundTreeMesh(unsigned seed);
engine::MeshPtr rockMesh(unsigned seed);

// Scattered props, in world space, one mesh per stretch of about `stretch` metres of road.
// Nothing stands closer than `clearance` metres (the road and its kerbs) to the road's
// centre line, anywhere along it; props follow the verges down to `groundHeight`.
// `treeShare` is how many of the props are trees rather than rocks; nothing
// stands inside `clearing` (a lake, say: x and z of its centre, its radius).
std::vector<engine::MeshPtr> sceneryStretches(const RoadPath& path, float clearance, float groundHeight, float stretch,
                                              unsigned seed, float treeShare = 0.8f,
                                              glm::vec3 clearing = glm::vec3(0.0f));

// A round lake with a sandy shore, its surface at `centre`.
engine::MeshPtr lakeMesh(glm::vec3 centre, float radius);

// A ring of low hills far out around `centre`, standing on the ground at `groundHeight`.
engine::MeshPtr hillsMesh(glm::vec3 centre, float radius, float groundHeight, unsigned seed);

}  // namespace content::generated
