// The car holding its lane through a bend, leaning out of it, and the chase
// camera.
#include <cmath>

#include "platform/engine/render.h"
#include "tests/carcontroller/car_rig.h"

namespace carcontrol_test {
namespace {

constexpr float kRadius = 60.0f;

// A left-hand bend of 60 m radius after a short straight, centred on x = -60.
glm::vec3 bend(float s) {
    // The parameter is metres along the centre line. At 20 both branches give (0, 0, 20), so the
    // straight meets the arc without a gap; at 80 the angle is 1 radian and the point is about
    // (-27.6, 0, 70.5).
    if (s < 20.0f) return {0.0f, 0.0f, s};
    const float a = (s - 20.0f) / kRadius;
    return {-kRadius + kRadius * std::cos(a), 0.0f, 20.0f + kRadius * std::sin(a)};
}

class CurveRig : public physics_test::PhysicsScene {
protected:
    void SetUp() override {
        road(physics_test::roadStrip(bend, 200.0f, 20.0f, 200));
        engine::Object& lane = world.createObject("Lane");
        auto& spline = lane.addComponent<TrackSpline>();
        std::vector<SplinePoint> points;
        for (float s = 0.0f; s <= 200.0f; s += 5.0f) points.push_back({bend(s)});
        spline.setPoints(points, false);
        engine::Object& root = world.createObject("Car");
        root.transform().setPosition({0.0f, 0.5f, 2.0f});
        parts = carcontrol::buildPhysicsCar(root);
        parts.car->spline = spline;
        parts.car->maxSpeedKmh = 60.0f;
        world.frames(50);
    }
    float distanceFromCentre() const {
        const glm::vec3 p = parts.car->transform().position();
        return glm::length(glm::vec2(p.x + kRadius, p.z - 20.0f));
    }
    carcontrol::PhysicsCarParts parts;
};

TEST_F(CurveRig, AnAICarHoldsItsLaneThroughABendAndLeansOutOfIt) {
    parts.control->giveControl();
    float leanOut = 0.0f;
    for (int i = 0; i < 300; ++i) {
        world.frames(1);
        const glm::vec3 p = parts.car->transform().position();
        if (p.z < 30.0f) continue;
        ASSERT_NEAR(distanceFromCentre(), kRadius, 1.0f) << "at step " << i;
        const glm::vec3 outward = glm::normalize(glm::vec3(p.x + kRadius, 0.0f, p.z - 20.0f));
        leanOut = std::max(leanOut, glm::dot(parts.car->transform().up(), outward));
    }
    EXPECT_GT(parts.car->speedKmh(), 55.0f);
    EXPECT_GT(parts.car->trackSample().percent, 0.35);
    // 16.7 m/s on 60 m is 0.47 g sideways: the body rolls on its springs, half a
    // degree and more.
    EXPECT_GT(leanOut, std::sin(glm::radians(0.5f)));
    EXPECT_GT(parts.car->transform().up().y, 0.98f);
}

TEST_F(CurveRig, ChaseCameraSitsBehindAndAboveAndStopsFollowingWhenTold) {
    engine::Object& view = world.createObject("Main Camera");
    view.addComponent<engine::Camera>();
    auto& chase = view.addComponent<carcontrol::ChaseCamera>();
    chase.target = *parts.car;
    parts.control->giveControl();
    world.frames(60);
    const engine::Transform& car = parts.car->transform();
    const glm::vec3 behind = car.position() - car.forward() * chase.distance + car.up() * chase.height;
    EXPECT_LT(glm::distance(view.transform().position(), behind), 2.0f);
    EXPECT_GT(glm::dot(view.transform().forward(), glm::normalize(car.position() - view.transform().position())),
              0.999f);

    chase.follow = false;
    const glm::vec3 held = view.transform().position();
    world.frames(30);
    EXPECT_EQ(view.transform().position(), held);
    EXPECT_GT(glm::dot(view.transform().forward(), glm::normalize(car.position() - held)), 0.999f);

    chase.follow = true;
    chase.setEnabled(false);
    const glm::quat turned = view.transform().rotation();
    world.frames(30);
    EXPECT_EQ(view.transform().position(), held);
    EXPECT_EQ(view.transform().rotation(), turned);
}

}  // namespace
}  // namespace carcontrol_test
