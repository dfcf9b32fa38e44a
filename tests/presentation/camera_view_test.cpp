// The chase camera in the race scene: where the view sits and what it shows.
#include <gtest/gtest.h>

#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "presentation/CameraSplineMover.h"
#include "race/CarSplineMover.h"
#include "tests/support/race_fixture.h"

namespace {

using content_tests::RaceFixture;

// Where a world point lands on screen: x and y in -1..1 (y up), or nothing when behind the camera.
std::optional<glm::vec2> onScreen(const engine::Camera& camera, glm::vec3 point) {
    const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(point, 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    return glm::vec2(clip) / clip.w;
}

TEST_F(RaceFixture, TheViewSitsBehindAndAboveThePlayersCarAndShowsItLowInTheMiddle) {
    build();
    world.run(0.5f);
    startRace();
    world.run(3.0f);
    const engine::Camera& camera = engine::require(world.findFirst<engine::Camera>(), "the race camera");
    CarSplineMover& car = player();
    ASSERT_GT(car.currentSpeed, 10.0f);

    const engine::Transform& track = car.transform();
    const glm::vec3 fromCar = camera.transform().position() - track.position();
    EXPECT_LT(glm::dot(fromCar, track.forward()), -4.0f);  // behind
    EXPECT_GT(glm::dot(fromCar, track.up()), 2.0f);        // above
    EXPECT_LT(glm::length(fromCar), 14.0f);                // close enough to see the car well

    const glm::vec3 body = track.child(0).position();
    const auto seen = onScreen(camera, body);
    ASSERT_TRUE(seen);
    EXPECT_NEAR(seen->x, 0.0f, 0.35f);
    EXPECT_LT(seen->y, 0.0f);    // in the lower half, leaving the road ahead in view
    EXPECT_GT(seen->y, -0.85f);  // but not cut off at the bottom edge
    // The road ahead is in view too, towards the horizon.
    const auto ahead = onScreen(camera, track.position() + track.forward() * 60.0f);
    ASSERT_TRUE(ahead);
    EXPECT_GT(ahead->y, seen->y);
}

}  // namespace
