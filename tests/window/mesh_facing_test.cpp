// Back-face culling: which meshes may lose their back faces, and that every
// opaque mesh the shipped levels show is one of them, so culling hides
// nothing that should be seen.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/Levels.h"
#include "content/RaceScene.h"
#include "engine/backend/gl/mesh_facing.h"
#include "platform/engine.h"
#include "platform/engine/render.h"
#include "tests/support/temporary_store.h"

namespace {

using engine::opengl::facesOneSide;

// A unit square in the XZ plane, two faces, normals up.
engine::Mesh squareFacingUp() {
    engine::Mesh mesh;
    // The edges from the first vertex to the second and third have the cross product (0, 1, 0),
    // which agrees with the normals.
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    mesh.normals.assign(4, glm::vec3(0, 1, 0));
    mesh.indices = {0, 1, 2, 0, 2, 3};  // counter-clockwise seen from above
    return mesh;
}

TEST(MeshFacing, OnlyMeshesWoundOneWayAboutTheirNormalsFaceOneSide) {
    struct Case {
        const char* what;
        void (*change)(engine::Mesh&);
        bool oneSided;
    };
    const Case cases[] = {
        {"wound about its normals", [](engine::Mesh&) {}, true},
        {"normals down", [](engine::Mesh& m) { m.normals.assign(4, glm::vec3(0, -1, 0)); }, false},
        {"one face wound the other way", [](engine::Mesh& m) { std::swap(m.indices[4], m.indices[5]); }, false},
        {"no normals", [](engine::Mesh& m) { m.normals.clear(); }, false},
        {"a sliver with no area",
         [](engine::Mesh& m) {
             m.indices.insert(m.indices.end(), {0, 0, 1});
         },
         true},
        {"a face past the vertices, not drawn",
         [](engine::Mesh& m) {
             m.indices.insert(m.indices.end(), {0, 2, 9});
         },
         true},
        {"no faces", [](engine::Mesh& m) { m.indices.clear(); }, false},
    };
    for (const Case& c : cases) {
        engine::Mesh mesh = squareFacingUp();
        c.change(mesh);
        EXPECT_EQ(facesOneSide(mesh), c.oneSided) << c.what;
    }
}

TEST(MeshFacing, EveryOpaqueMeshOfTheShippedLevelsFacesOneSide) {
    testing_store::TemporaryStore store;
    for (const std::string& file : content::levelFileNames()) {
        SCOPED_TRACE(file);
        // A new world per file keeps one level's renderers out of the next level's count.
        engine::World world;
        const content::LevelData level = content::loadLevelFile(content::levelsDirectory() / file);
        content::buildRaceScene(world, {content::levelTemplate(level)});
        world.frame(1.0f / 60.0f);
        std::set<std::string> twoSided;
        int opaque = 0;
        for (const engine::MeshRenderer* renderer : engine::render().meshRenderers()) {
            const engine::MaterialPtr material = renderer->material();
            // A renderer without a material counts as opaque; one without a mesh, or with an alpha
            // below 0.999, is skipped.
            if (!renderer->mesh || (material && material->color.a < 0.999f)) continue;
            ++opaque;
            // Collects names in a set, so several renderers sharing a name are reported once.
            if (!facesOneSide(*renderer->mesh)) twoSided.insert(renderer->object().name());
        }
        // Without this lower bound, a scene that built no renderers would pass the next check with
        // nothing examined.
        EXPECT_GT(opaque, 20);
        // The message is built only when the check fails, so the set then has a first element to
        // read. Three names print as the first "and 2 more".
        EXPECT_TRUE(twoSided.empty()) << "drawn two-sided: " << *twoSided.begin() << " and " << twoSided.size() - 1
                                      << " more";
    }
}

}  // namespace
#endif
