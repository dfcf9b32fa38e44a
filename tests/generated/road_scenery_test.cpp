#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "content/generated/RoadMeshes.h"
#include "content/generated/Scenery.h"
#include "tests/generated/mesh_checks.h"

namespace {

using namespace content::generated;

// A circle of road, 60 m across its centre line, sampled every ~2 m.
RoadPath ring(float radius, float halfWidth) {
    RoadPath path;
    path.closed = true;
    path.halfWidth = halfWidth;
    const int n = static_cast<int>(2.0f * std::numbers::pi_v<float> * radius / 2.0f);
    path.step = 2.0f * std::numbers::pi_v<float> * radius / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        TrackSample s;
        s.position = {radius * std::cos(a), 0.0f, radius * std::sin(a)};
        s.forward = {-std::sin(a), 0.0f, std::cos(a)};
        s.percent = static_cast<double>(i) / n;
        path.samples.push_back(s);
    }
    return path;
}

float distanceFromCentre(glm::vec3 p) { return std::sqrt(p.x * p.x + p.z * p.z); }

TEST(GeneratedRoad, SurfacesFaceUpAndStayInTheirBands) {
    const RoadPath path = ring(60.0f, 12.0f);
    const std::vector<RoadStretch> road = roadMeshes(path, {-7.5f, -2.5f, 2.5f, 7.5f}, -0.2f, 80.0f);
    ASSERT_EQ(road.size(), 5u);  // 377 m of ring in stretches of 80 m
    struct Band {
        engine::MeshPtr mesh;
        float inner, outer;  // distance from the ring's centre line
    };
    const float w = path.halfWidth;
    std::vector<int> linesAt(25, 0);
    for (const RoadStretch& stretch : road)
        for (const Band& band : {Band{stretch.surface, 0.0f, w}, Band{stretch.paint, 0.0f, w + kKerbWidth},
                                 Band{stretch.verges, w + kKerbWidth, w + kKerbWidth + kVergeWidth}}) {
            SCOPED_TRACE(band.mesh->name);
            EXPECT_EQ(mesh_checks::wellFormed(*band.mesh), "");
            EXPECT_EQ(mesh_checks::facesAgainstTheirNormals(*band.mesh), 0);
            for (const glm::vec3& n : band.mesh->normals) ASSERT_GT(n.y, 0.3f);  // wound upwards
            for (const glm::vec3& v : band.mesh->vertices) {
                const float across = distanceFromCentre(v) - 60.0f;
                ASSERT_GE(std::fabs(across), band.inner - 0.01f);
                ASSERT_LE(std::fabs(across), band.outer + 0.01f);
                if (band.mesh == stretch.paint && v.y > 0.01f && v.y < 0.03f)  // the painted lines, not the kerbs
                    ++linesAt[static_cast<std::size_t>(std::lround(across + 12.0f))];
            }
        }
    // Dashed dividers midway between the four lanes (three of them) and two edge lines, nothing on the lanes.
    for (int offset : {-5, 0, 5, -11, 11}) EXPECT_GT(linesAt[static_cast<std::size_t>(offset + 12)], 0) << offset;
    for (int lane : {-8, -3, 3, 8}) EXPECT_EQ(linesAt[static_cast<std::size_t>(lane + 12)], 0) << lane;
}

// The asphalt's wear is coloured in its vertices: corners that meet, within a
// stretch, across stretches and where the loop closes, must agree, or the road
// shows seams; and it must actually vary.
TEST(GeneratedRoad, AsphaltWearVariesWithoutSeams) {
    const RoadPath path = ring(60.0f, 12.0f);
    const std::vector<RoadStretch> road = roadMeshes(path, {-7.5f, -2.5f, 2.5f, 7.5f}, -0.2f, 80.0f);
    std::vector<std::pair<glm::vec3, glm::vec4>> corners;
    float darkest = 2.0f, brightest = 0.0f;
    for (const RoadStretch& stretch : road)
        for (std::size_t i = 0; i < stretch.surface->vertices.size(); ++i) {
            const glm::vec4 colour = stretch.surface->colors[i];
            darkest = std::min(darkest, colour.g);
            brightest = std::max(brightest, colour.g);
            corners.emplace_back(stretch.surface->vertices[i], colour);
        }
    EXPECT_GT(brightest - darkest, 0.05f);
    EXPECT_GT(darkest, 0.75f);
    EXPECT_LT(brightest, 1.15f);
    std::size_t shared = 0;
    for (std::size_t a = 0; a < corners.size(); ++a)
        for (std::size_t b = a + 1; b < corners.size(); ++b)
            if (glm::distance(corners[a].first, corners[b].first) < 1e-3f) {
                ++shared;
                ASSERT_LT(glm::distance(corners[a].second, corners[b].second), 1e-4f) << "a seam at corner " << a;
            }
    EXPECT_GE(shared, path.samples.size() * 2);  // every cross-section is met from both sides
}

TEST(GeneratedScenery, PropsKeepOffEveryStretchOfRoad) {
    // Two parallel stretches 40 m apart: the props of one must not stand on the other.
    RoadPath path;
    path.halfWidth = 12.0f;
    path.step = 2.0f;
    for (int i = 0; i < 100; ++i) {
        TrackSample s;
        s.position = {i < 50 ? 0.0f : 40.0f, 0.0f, i < 50 ? 2.0f * i : 2.0f * (99 - i)};
        s.forward = i < 50 ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1);
        path.samples.push_back(s);
    }
    const float clearance = path.halfWidth + kKerbWidth + 1.0f;
    // And none in the lake beside the road.
    const glm::vec3 lake{-40.0f, 100.0f, 15.0f};
    const auto stretches = sceneryStretches(path, clearance, -0.2f, 60.0f, 1, 0.8f, lake);
    ASSERT_FALSE(stretches.empty());
    std::size_t props = 0;
    for (const auto& mesh : stretches) {
        EXPECT_EQ(mesh_checks::wellFormed(*mesh), "");
        EXPECT_EQ(mesh_checks::unmatchedEdges(*mesh), 0);
        // Foliage overhangs its trunk by up to ~2 m; the trunk's foot is what must keep clear.
        for (const glm::vec3& v : mesh->vertices) {
            if (v.y > 0.3f) continue;
            ++props;
            ASSERT_GT(path.flatDistance(v), clearance - 2.5f) << v.x << "," << v.z;
            ASSERT_GT(glm::length(glm::vec2(v.x, v.z) - glm::vec2(lake.x, lake.y)), lake.z) << v.x << "," << v.z;
        }
    }
    EXPECT_GT(props, 0u);

    const auto water = lakeMesh({-40.0f, -0.2f, 100.0f}, 15.0f);
    EXPECT_EQ(mesh_checks::wellFormed(*water), "");
    EXPECT_EQ(mesh_checks::facesAgainstTheirNormals(*water), 0);
    for (const glm::vec3& n : water->normals) EXPECT_GT(n.y, 0.99f);
}

}  // namespace
