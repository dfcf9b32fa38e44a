/*
 * Builds the generated cars, wheels, obstacles and scenery and checks their geometry without a
 * world or a renderer. One list of solids goes through the shared mesh checks, and separate tests
 * compare sizes with the colliders and make sure that the car and wheel models differ from each
 * other.
 */
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/generated/CarModels.h"
#include "content/generated/ObstacleMeshes.h"
#include "content/generated/RoadMeshes.h"
#include "content/generated/Scenery.h"
#include "tests/generated/mesh_checks.h"

namespace {

using namespace content::generated;

struct Solid {
    std::string name;
    engine::MeshPtr mesh;
};

// A new solid has to be added here to get the closedness and winding checks. Shell and details are
// listed apart, so each must be a closed surface by itself.
std::vector<Solid> everySolid() {
    std::vector<Solid> solids;
    for (int id = 0; id < kCarModelCount; ++id) {
        const CarBodyModel body = carBodyModel(id);
        solids.push_back({"body shell " + std::to_string(id), body.shell});
        solids.push_back({"body details " + std::to_string(id), body.details});
    }
    for (int id = 0; id < kWheelModelCount; ++id) solids.push_back({"wheel " + std::to_string(id), wheelModel(id)});
    // Sample sizes in the proportions of a cube and of a wide, low bar.
    const glm::vec3 block{2.0f, 2.0f, 2.0f}, bar{5.0f, 1.2f, 0.8f};
    solids.push_back({"crate", crateMesh(block)});
    solids.push_back({"barrier", barrierMesh(block)});
    solids.push_back({"cones", conesMesh(block)});
    solids.push_back({"beam", beamMesh(bar)});
    solids.push_back({"pine", pineTreeMesh(3)});
    solids.push_back({"round tree", roundTreeMesh(4)});
    solids.push_back({"rock", rockMesh(5)});
    solids.push_back({"hills", hillsMesh(glm::vec3(0.0f), 400.0f, 0.0f, 6)});
    return solids;
}

TEST(GeneratedMeshes, SolidsAreClosedFiniteAndWoundOutwards) {
    for (const Solid& s : everySolid()) {
        SCOPED_TRACE(s.name);
        // Stops the test on a null mesh, since the checks below dereference it.
        ASSERT_TRUE(s.mesh);
        EXPECT_EQ(mesh_checks::wellFormed(*s.mesh), "");
        EXPECT_EQ(mesh_checks::unmatchedEdges(*s.mesh), 0);
        EXPECT_EQ(mesh_checks::facesAgainstTheirNormals(*s.mesh), 0);
        EXPECT_GT(mesh_checks::signedVolume(*s.mesh), 0.0);
    }
}

TEST(GeneratedMeshes, ModelsFitTheirCollidersAndMounts) {
    for (int id = 0; id < kCarModelCount; ++id) {
        SCOPED_TRACE(id);
        const CarBodyModel body = carBodyModel(id);
        // Shell and details are merged into one box, because only together do they make up the
        // car's outer size.
        engine::Bounds all = body.shell->bounds();
        const engine::Bounds d = body.details->bounds();
        all.min = glm::min(all.min, d.min);
        all.max = glm::max(all.max, d.max);
        // About the size of the car's 2 x 1 x 4.2 m collider, on the ground, facing +Z.
        EXPECT_GT(all.min.y, 0.05f);
        EXPECT_LT(all.max.y, 2.2f);
        EXPECT_LE(all.max.x, 1.05f);
        EXPECT_NEAR(all.max.z - all.min.z, 4.2f, 0.7f);
    }
    for (int id = 0; id < kWheelModelCount; ++id) {
        const engine::Bounds b = wheelModel(id)->bounds();
        // Centred on the axle, and reaching the road from the axle's height.
        EXPECT_NEAR(b.center().y, 0.0f, 1e-3f) << id;
        EXPECT_NEAR(b.max.y, kWheelAxleHeight, 0.04f) << id;
    }
    const glm::vec3 block{2.0f, 2.0f, 2.0f};
    for (const auto& mesh : {crateMesh(block), barrierMesh(block), conesMesh(block)}) {
        const engine::Bounds b = mesh->bounds();
        // The block is 2 m high and centred on the origin, so its underside lies at -1.
        EXPECT_NEAR(b.min.y, -1.0f, 1e-3f) << mesh->name;  // stands on the road
        // Half the block is 1 m, so the mesh may reach at most 1.01 m on each axis.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(b.max, block * 0.5f + 0.01f))) << mesh->name;
    }
}

// Distinct shapes: no two share their outer size and their face count.
std::string silhouette(const engine::Mesh& a, const engine::Mesh* b = nullptr) {
    engine::Bounds box = a.bounds();
    std::size_t faces = a.indices.size();
    if (b) {
        box.min = glm::min(box.min, b->bounds().min);
        box.max = glm::max(box.max, b->bounds().max);
        faces += b->indices.size();
    }
    const glm::ivec3 cm = glm::round(box.size() * 100.0f);
    return std::to_string(cm.x) + "x" + std::to_string(cm.y) + "x" + std::to_string(cm.z) + "/" + std::to_string(faces);
}

TEST(GeneratedMeshes, TenDistinctBodiesAndWheels) {
    std::set<std::string> bodies, wheels;
    for (int id = 0; id < kCarModelCount; ++id) {
        const CarBodyModel b = carBodyModel(id);
        bodies.insert(silhouette(*b.shell, b.details.get()));
        wheels.insert(silhouette(*wheelModel(id)));
    }
    // A set drops repeated texts, so ten entries mean that no two models share theirs.
    EXPECT_EQ(bodies.size(), 10u);
    EXPECT_EQ(wheels.size(), 10u);
    // Ids past the last model wrap around: with ten models, 12 gives model 2.
    EXPECT_EQ(carBodyModel(12).shell->name, carBodyModel(2).shell->name);
}

}  // namespace
