/*
 * Checks the component that measures where its object is along a spline. The tests move the object
 * directly, through a parent or with a follower, advance the world by a frame and read the percent
 * and the sample. Two rules run through them: a moved object is measured again on the next frame
 * or on recompute(), while assigning another spline counts as soon as the result is read. Expected
 * values come from a brute-force walk, from a follower on the same object, or from positions on a
 * straight lane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/splines.h"
#include "tests/splines/test_tracks.h"

namespace {

// Uses the engine's world directly and steps it frame by frame, since these tests look at the
// answer between single frames.
class TrackProjectorTest : public ::testing::Test {
protected:
    TrackSpline& lane(std::vector<SplinePoint> points, bool closed) {
        auto& spline = world.createObject("Lane").addComponent<TrackSpline>();
        spline.setPoints(std::move(points), closed);
        return spline;
    }
    // Leaves the object at its starting place and runs no frame, so the caller decides when the
    // first measurement happens.
    TrackProjector& projectorOn(TrackSpline& spline) {
        auto& projector = world.createObject("Car").addComponent<TrackProjector>();
        projector.spline = spline;
        return projector;
    }

    engine::World world;
};

TEST_F(TrackProjectorTest, AgreesWithABruteForceSearchAsItsObjectJumpsAround) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-70.0f, 70.0f), height(-5.0f, 15.0f);
    for (bool closed : {false, true}) {
        TrackSpline& spline = lane(closed ? testtracks::wobblyLoop() : testtracks::windingLane(), closed);
        TrackProjector& projector = projectorOn(spline);
        // The positions are unrelated to each other, so the answer of the previous frame is a poor
        // starting point and a search only around it would settle on a wrong stretch.
        for (int i = 0; i < 12; ++i) {
            const glm::vec3 q(across(random), height(random), across(random) + (closed ? 0.0f : 60.0f));
            projector.transform().setPosition(q);
            world.frame(1 / 60.0f);
            const TrackSample& found = projector.result();
            // The walk goes in 2 cm steps and may miss the very nearest point, so the projector
            // may be closer than it but not more than 1 mm farther.
            EXPECT_LT(glm::distance(found.position, q), testtracks::bruteForceDistance(spline, q) + 1e-3)
                << (closed ? "closed" : "open") << " query " << i;
            // The percent and the position in one result must describe the same place.
            EXPECT_LT(glm::distance(spline.evaluate(found.percent).position, found.position), 1e-3f);
        }
    }
}

TEST_F(TrackProjectorTest, FollowsACarRoundAClosedLapAndWrapsItsPercent) {
    TrackSpline& loop = lane(testtracks::wobblyLoop(), true);
    auto& car = world.createObject("Car");
    auto& follower = car.addComponent<TrackFollower>();
    follower.spline = loop;
    follower.wrapMode = TrackWrapMode::Loop;
    follower.followSpeed = 40.0f;
    follower.motionOffset = {3.0f, 0.0f};  // driving beside the lane still measures along it
    auto& projector = car.addComponent<TrackProjector>();
    projector.spline = loop;

    bool wrapped = false;
    double previous = 0.0;
    // Ten seconds at 40 is 400 units, more than a lap: a plain circle of radius 50 is about 314
    // round.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        world.frame(1 / 60.0f);
        const double percent = projector.percent();
        ASSERT_GE(percent, 0.0);
        ASSERT_LT(percent, 1.0);
        const double apart = std::fabs(percent - follower.percent());
        // Measured the short way round, so that 0.999 and 0.001 are 0.002 apart and not 0.998. A
        // frame moves the car about 0.67 units, near 0.002 of a lap, so an answer one frame old
        // would fail.
        EXPECT_LT(std::min(apart, 1.0 - apart), 1e-5) << "frame " << frame;
        // The percent only grows while driving forward, so a drop means the seam was passed.
        if (percent < previous) wrapped = true;
        previous = percent;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(TrackProjectorTest, MeasuresOnANewSplineAtOnceWhenItIsChanged) {
    TrackSpline& own = lane(testtracks::unevenStraight(), false);
    std::vector<SplinePoint> shifted = testtracks::unevenStraight();
    for (SplinePoint& p : shifted) p.position = p.position * 2.0f + glm::vec3(4, 0, -30);  // z from -30 to 30
    TrackSpline& player = lane(shifted, false);

    TrackProjector& projector = projectorOn(own);
    projector.transform().setPosition({0, 0, 15});
    // Halfway along the 30 units. Reading has to measure by itself here, as no frame has done it
    // yet.
    EXPECT_NEAR(projector.percent(), 0.5, 1e-4);  // read before its first frame
    world.frame(1 / 60.0f);

    projector.spline = player;
    // The new lane runs from z = -30 to 30, so z = 15 is 45 of 60 units along. No frame runs
    // between the assignment and this read.
    EXPECT_NEAR(projector.percent(), 0.75, 1e-4);
    // The new lane lies at x = 4, which tells a sample taken on it from one left over from the old
    // lane.
    EXPECT_NEAR(projector.result().position.x, 4.0f, 1e-4f);

    projector.transform().setPosition({0, 0, 0});
    // The object is already at z = 0, but the old answer stays until something measures again;
    // then it is 30 of 60 units, or 0.5.
    EXPECT_NEAR(projector.percent(), 0.75, 1e-4);  // recomputed after the frame, or on demand
    projector.recompute();
    EXPECT_NEAR(projector.percent(), 0.5, 1e-4);
}

// A projector that stands still keeps its answer between frames; each of
// these changes must still reach it on the next frame.
TEST_F(TrackProjectorTest, AStillProjectorMeasuresAgainWhenItsParentOrItsSplineChanges) {
    TrackSpline& spline = lane(testtracks::unevenStraight(), false);  // z from 0 to 30
    auto& holder = world.createObject("Holder");
    TrackProjector& projector = projectorOn(spline);
    projector.transform().setParent(&holder.transform(), false);
    projector.transform().setLocalPosition({0, 0, 7.5f});
    world.frame(1 / 60.0f);
    ASSERT_NEAR(projector.percent(), 0.25, 1e-4);

    // The child's local position does not change, only its world position: 7.5 + 7.5 = 15 of 30
    // units. A check of the local position alone would miss this.
    holder.transform().setPosition({0, 0, 7.5f});
    world.frame(1 / 60.0f);
    EXPECT_NEAR(projector.percent(), 0.5, 1e-4) << "the parent moved";

    std::vector<SplinePoint> longer = testtracks::unevenStraight();
    for (SplinePoint& p : longer) p.position.z *= 2.0f;  // z from 0 to 60
    // The same spline object gets new points, so comparing which spline is assigned would not
    // notice. The projector still stands at z = 15, now a quarter of 60.
    spline.setPoints(longer, false);
    world.frame(1 / 60.0f);
    EXPECT_NEAR(projector.percent(), 0.25, 1e-4) << "the spline was reshaped";
    EXPECT_NEAR(projector.result().position.z, 15.0f, 1e-3f);
}

}  // namespace
