#pragma once
// Obstacle models, each centred on its collider box (the level lifts the
// object so the box stands on the road). Colours are in the vertices except
// for the crate, which wears the crate texture.
#include <glm/glm.hpp>

#include "platform/engine/render.h"

namespace content::generated {

// Fills a block of the given size: a wooden crate, a striped road barrier, or a cluster of cones.
engine::MeshPtr crateMesh(glm::vec3 size);
engine::MeshPtr barrierMesh(glm::vec3 size);
engine::MeshPtr conesMesh(glm::vec3 size);
// A red and white beam on a centre post, for the swinging and spinning bars.
engine::MeshPtr beamMesh(glm::vec3 size);

}  // namespace content::generated
