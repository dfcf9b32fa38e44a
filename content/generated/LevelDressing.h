#pragma once
// Dresses a level built from a level file: the visible road (asphalt, lines,
// kerbs), grass verges and ground, trees and rocks beside the road, far hills,
// and the look of each obstacle. Colliders are the level builder's business.
#include "content/LevelFile.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"
#include "platform/splines.h"

namespace content::generated {

// Adds the scenery objects under `root`, laid along the road's centre line.
void dressLevel(engine::World& world, engine::Object& root, const TrackSpline& centre, const LevelData& level);
// The visible road alone (asphalt, lines, kerbs), with the level's light: the plain scene frame times are measured
// against.
void dressRoadOnly(engine::World& world, engine::Object& root, const TrackSpline& centre, const LevelData& level);

struct ObstacleLook {
    engine::MeshPtr mesh;
    engine::MaterialPtr material;
};
// Blocks take turns at being crates, barriers and cones; bars are striped beams.
ObstacleLook obstacleLook(ObstacleKind kind, std::size_t index, glm::vec3 size);

}  // namespace content::generated
