#include <algorithm>
#include <cmath>

#include "tests/physics/physics_scene.h"

namespace physics_test {
namespace {

using engine::layers::mask;

// One filter setting and the hit it should give. The distance is not read when no hit is expected.
struct RayCase {
    const char* name;
    std::uint32_t layerMask;
    engine::TriggerQuery triggers;
    const char* expected;  // nullptr: no hit
    float distance;
};

class PhysicsRaycast : public PhysicsScene, public ::testing::WithParamInterface<RayCase> {};

// The ray starts at y 10 and meets the crate's top at 3.5, the zone's at 1.5 and the road at 0,
// giving distances of 6.5, 8.5 and 10. Filtering out an upper object must reveal the next one
// below.
TEST_P(PhysicsRaycast, SeesOnlyTheLayersOfItsMask) {
    const RayCase& c = GetParam();
    road(flatRoad());
    engine::Object& crate = box("Crate", {0, 3, 0});  // top at 3.5
    crate.setLayer(engine::layers::Obstacle);
    engine::Object& zone = box("Zone", {0, 1, 0}, {2, 1, 2});  // top at 1.5
    zone.setLayer(engine::layers::Road);
    zone.getComponent<engine::Collider>()->setTrigger(true);

    const auto hit = engine::raycast({0, 10, 0}, {0, -1, 0}, 20.0f, c.layerMask, c.triggers);

    if (!c.expected) {
        EXPECT_FALSE(hit.has_value());
        // Leaves before the checks that dereference the hit.
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 10.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsRaycast,
    ::testing::Values(
        RayCase{"Everything", engine::layers::Everything, engine::TriggerQuery::Hit, "Crate", 6.5f},
        RayCase{"RoadLayerHitsTriggers", mask(engine::layers::Road), engine::TriggerQuery::Hit, "Zone", 8.5f},
        RayCase{"RoadLayerIgnoringTriggers", mask(engine::layers::Road), engine::TriggerQuery::Ignore, "Road", 10.0f},
        RayCase{"ObstacleLayer", mask(engine::layers::Obstacle), engine::TriggerQuery::Hit, "Crate", 6.5f},
        RayCase{"UnusedLayer", mask(engine::layers::Car), engine::TriggerQuery::Hit, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, RaycastStopsAtItsLengthAndSortsCompoundChildrenByLayer) {
    road(flatRoad());
    EXPECT_FALSE(engine::raycast({0, 10, 0}, {0, -1, 0}, 9.9f).has_value()) << "the road is 10 away";

    // One body, two colliders on different layers: the ray skips the child it may not see.
    engine::Object& car = box("Car", {0, 4, 0});
    car.setLayer(engine::layers::Car);
    auto& rb = body(car);
    // Kinematic, so gravity does not pull the car down.
    rb.setKinematic(true);
    engine::Object& roof = box("Roof", {0, 6, 0});
    roof.setLayer(engine::layers::Default);
    roof.transform().setParent(&car.transform());
    const auto hit = engine::raycast({0, 10, 0}, {0, -1, 0}, 20.0f, mask(engine::layers::Car));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object().name(), "Car");
    // The hit must name both the collider's object and the body that carries it. The distance is
    // 10 minus the car's top at 4.5, although the roof lies higher on the ray's path.
    EXPECT_EQ(hit->rigidBody(), &rb);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

// Wheels stand on long box roads: a ray anywhere over the box lands on its top face.
TEST_F(PhysicsScene, RaysStraightDownLandOnTheTopOfALargeBoxRoad) {
    engine::Object& road = box("Road", {0.0f, -0.5f, 180.0f}, {40.0f, 1.0f, 360.0f});
    road.setLayer(engine::layers::Road);
    float worst = 0.0f;
    int misses = 0;
    for (float x = -19.0f; x <= 19.0f; x += 3.7f)
        for (float z = 1.0f; z <= 359.0f; z += 11.3f) {
            const auto hit = engine::raycast({x, 2.0f, z}, {0, -1, 0}, 5.0f, mask(engine::layers::Road));
            if (!hit) {
                ++misses;
                continue;
            }
            worst = std::max(worst, std::fabs(hit->point.y));
        }
    EXPECT_EQ(misses, 0) << "rays fell through the road";
    EXPECT_LT(worst, 0.01f) << "a ray landed off the road's top face";
}

}  // namespace
}  // namespace physics_test
