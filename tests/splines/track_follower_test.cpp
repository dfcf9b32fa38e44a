#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/splines.h"
#include "tests/splines/test_tracks.h"
#include "tests/support/test_world.h"

namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Owns the world that holds the lanes and cars, so the references the helpers return are good for
// the length of one test. GoogleTest makes a new fixture per test, so the list of ends starts
// empty.
class TrackFollowerTest : public ::testing::Test {
protected:
    TrackSpline& lane(std::vector<SplinePoint> points, bool closed) {
        auto& spline = world.createObject("Lane").addComponent<TrackSpline>();
        spline.setPoints(std::move(points), closed);
        return spline;
    }
    // Makes a new object per call, so a test can have several cars on one spline. The end callback
    // is hooked up before the first frame, and no arrival can be missed.
    TrackFollower& car(TrackSpline& spline, float speed, TrackWrapMode mode = TrackWrapMode::Clamp) {
        auto& follower = world.createObject("Car").addComponent<TrackFollower>();
        follower.spline = spline;
        follower.followSpeed = speed;
        follower.wrapMode = mode;
        follower.onEndReached = [this](float percent) { ends.push_back(percent); };
        return follower;
    }

    testsupport::TestWorld world;
    std::vector<float> ends;
};

TEST_F(TrackFollowerTest, MovesItsSpeedInWorldDistanceEachSecondOnUnevenlySpacedPoints) {
    TrackFollower& follower = car(lane(testtracks::unevenStraight(), false), 10.0f);
    world.run(1.0f);
    expectNear(follower.transform().position(), {0, 0, 10});
    // Ten units of 30 is a third of the length, whatever the spacing of the points passed on the
    // way.
    EXPECT_NEAR(follower.percent(), 10.0 / 30.0, 1e-5);
    world.run(1.0f);
    expectNear(follower.transform().position(), {0, 0, 20});
}

TEST_F(TrackFollowerTest, PlacesItsObjectRightAndAboveTheSplineFacingForward) {
    TrackFollower& straight = car(lane(testtracks::unevenStraight(), false), 0.0f);
    straight.motionOffset = {2.0f, 1.0f};
    // Takes effect at once: the checks below run without a frame in between. Half of 30 is z = 15,
    // with 2 to the right and 1 up from the offset.
    straight.setPercent(0.5);
    expectNear(straight.transform().position(), {2, 1, 15});
    expectNear(straight.transform().forward(), {0, 0, 1});
    expectNear(straight.transform().right(), {1, 0, 0});

    // On a banked bend the offset follows the road's own frame.
    TrackFollower& bend = car(lane(testtracks::wobblyLoop(), true), 12.0f);
    bend.motionOffset = {-3.0f, 0.5f};
    bend.setPercent(0.3);
    world.run(0.5f);
    const TrackSample at = bend.sample();
    // Rebuilds the expected place from the follower's own sample; a negative first offset means
    // left. World axes would give another answer here, as the road is banked.
    expectNear(bend.transform().position(), at.position - 3.0f * at.right() + 0.5f * at.up);
    expectNear(bend.transform().forward(), at.forward);
    expectNear(bend.transform().up(), at.up);
}

TEST_F(TrackFollowerTest, ClampStopsAtTheEndAndRaisesEndReachedOnceOnArriving) {
    TrackFollower& follower = car(lane(testtracks::unevenStraight(), false), 10.0f);
    // The end is 3 seconds away, so the car stands there for the last 2. One entry in the list
    // shows that pushing against the end raises nothing further.
    world.run(5.0f);
    EXPECT_EQ(ends, std::vector<float>{1.0f});
    // Compared exactly: clamping has to give 1 itself, not a value just short of it.
    EXPECT_EQ(follower.percent(), 1.0);
    expectNear(follower.transform().position(), {0, 0, 30});

    // From z = 27 the end is 0.3 seconds away, well inside the next second.
    follower.setPercent(0.9);  // arriving again counts again
    world.run(1.0f);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(TrackFollowerTest, LoopWrapsAndRaisesEndReachedOncePerLap) {
    TrackSpline& loop = lane(testtracks::wobblyLoop(), true);
    const float lapSpeed = float(loop.length()) / 2.0f;  // a lap every two seconds
    TrackFollower& follower = car(loop, lapSpeed);
    follower.wrapMode = TrackWrapMode::Loop;  // switched after set-up, as a two-lap level does
    // Seven seconds at two per lap is 3.5 laps: three passes of the end and half a lap left over.
    world.run(7.0f);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(follower.percent(), 0.5, 1e-3);
    // Looping reports the wrapped percent, where clamping reports 1. A hundredth of this lap takes
    // 0.02 seconds, so the value must come from the frame that crossed the end.
    EXPECT_LT(ends[0], 0.01f);  // the percent just past the end
}

TEST_F(TrackFollowerTest, SettingAPercentRaisesNoEvent) {
    TrackFollower& clamped = car(lane(testtracks::unevenStraight(), false), 10.0f);
    // Placed on the end and still moving at 10, this car must not count as arriving in the second
    // that follows.
    clamped.setPercent(1.0);
    TrackFollower& looped = car(lane(testtracks::wobblyLoop(), true), 0.0f, TrackWrapMode::Loop);
    // Jumps over two whole laps, which are not reported either; only the 0.25 is kept.
    looped.setPercent(2.25);
    world.run(1.0f);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(clamped.percent(), 1.0);
    EXPECT_NEAR(looped.percent(), 0.25, 1e-12);
}

TEST_F(TrackFollowerTest, APercentBelowZeroClampsOrWraps) {
    struct Case {
        TrackWrapMode mode;
        double set;
        double expected;
    };
    TrackSpline& loop = lane(testtracks::wobblyLoop(), true);
    // Clamping takes -0.7 to 0 and looping takes it to 0.3. The last case is about rounding:
    // -1e-18 + 1 is exactly 1 in a double, which would lie outside the range below 1, so 0 is
    // expected.
    for (const Case& c : {Case{TrackWrapMode::Clamp, 0.3 - 1.0, 0.0}, Case{TrackWrapMode::Loop, 0.3 - 1.0, 0.3},
                          Case{TrackWrapMode::Loop, -0.25, 0.75}, Case{TrackWrapMode::Loop, -1e-18, 0.0}}) {
        TrackFollower& follower = car(loop, 0.0f, c.mode);
        follower.setPercent(c.set);
        EXPECT_NEAR(follower.percent(), c.expected, 1e-12) << "set " << c.set;
        expectNear(follower.transform().position(), loop.evaluate(c.expected).position);
    }
}

TEST_F(TrackFollowerTest, NotFollowingHoldsThePercentAndLeavesTheObjectAlone) {
    TrackFollower& follower = car(lane(testtracks::unevenStraight(), false), 10.0f);
    world.run(0.5f);
    follower.follow = false;
    follower.transform().setPosition({7, 7, 7});
    world.run(1.0f);
    // The percent is stored although the object stays where it was put; the two are allowed to
    // disagree while following is off.
    follower.setPercent(0.5);
    EXPECT_EQ(follower.percent(), 0.5);
    expectNear(follower.transform().position(), {7, 7, 7});
    follower.follow = true;
    // Resumes from the percent set meanwhile, not from the object's place or the old percent: 15
    // plus half a second at 10 is z = 20.
    world.run(0.5f);
    expectNear(follower.transform().position(), {0, 0, 20});
}

}  // namespace
