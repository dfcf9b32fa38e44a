#include <cmath>

#include "tests/physics/physics_scene.h"

namespace physics_test {
namespace {

// A long left-hand bend with gentle hills: the triangles' normals vary, so
// every seam between them is a place where a sliding body could snag.
glm::vec3 bend(float s) {
    constexpr float radius = 150.0f;
    const float a = s / radius;
    return {radius * (1.0f - std::cos(a)), 0.4f * std::sin(s / 25.0f), radius * std::sin(a)};
}

TEST_F(PhysicsScene, BodyDrivenAlongCurvedRoadKeepsItsSpeed) {
    road(roadStrip(bend, 400.0f, 12.0f, 400, 6));
    engine::Object& car = box("Car", bend(5.0f) + glm::vec3(0, 0.6f, 0), {1.8f, 1.0f, 4.0f});
    auto& rb = body(car, 1200.0f);
    rb.setConstraints(engine::RigidBodyConstraints::FreezeRotation);
    world.frames(20);  // settle on the road

    constexpr float speed = 30.0f;
    float s = 5.0f;
    float slowest = speed;
    float highestJump = 0.0f;
    for (int step = 0; step < 300; ++step) {  // 6 s, 180 m of bend
        const glm::vec3 ahead = glm::normalize(bend(s + 0.5f) - bend(s));
        const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0, ahead.z));
        car.transform().setRotation(glm::quatLookAtLH(flat, glm::vec3(0, 1, 0)));
        const glm::vec3 v = rb.velocity();
        rb.setVelocity(flat * speed + glm::vec3(0, v.y, 0));
        world.frames(1);
        const glm::vec3 after = rb.velocity();
        slowest = std::min(slowest, glm::length(glm::vec2(after.x, after.z)));
        highestJump = std::max(highestJump, after.y - v.y);
        // Follow the car's progress along the bend for the next heading.
        while (glm::length(bend(s + 0.5f) -
                           glm::vec3(car.transform().position().x, bend(s).y, car.transform().position().z)) <
               glm::length(bend(s) - glm::vec3(car.transform().position().x, bend(s).y, car.transform().position().z)))
            s += 0.5f;
    }
    EXPECT_GT(slowest, speed * 0.97f) << "a seam snagged the body";
    EXPECT_LT(highestJump, 1.0f) << "a seam threw the body up";
    EXPECT_GT(s, 150.0f);
    const float height = car.transform().position().y - bend(s).y;
    EXPECT_NEAR(height, 0.5f, 0.15f) << "still on the road";
}

}  // namespace
}  // namespace physics_test
