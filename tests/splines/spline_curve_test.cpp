#include "engine/splines/spline_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/engine/errors.h"
#include "tests/splines/test_tracks.h"

namespace {

using engine::splines::SplineCurve;
using Points = std::vector<SplinePoint>;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(SplineCurve, PercentsRunEvenlyWithDistanceOnAStraightLaneWithUnevenPoints) {
    SplineCurve line(testtracks::unevenStraight(), false);
    ASSERT_NEAR(line.length(), 30.0, 1e-6);
    for (double p : {0.0, 0.1, 0.25, 1.0 / 3.0, 0.5, 0.77, 1.0})
        expectNear(line.evaluate(p).position, {0, 0, float(30 * p)}, 1e-5f);
}

TEST(SplineCurve, EqualPercentStepsCoverEqualDistanceOnACurvedTrack) {
    SplineCurve track(testtracks::wobblyLoop(), true);
    const double step = 1e-3;
    const double expected = step * track.length();
    // The odd stride keeps samples from falling on regular places. The last is 72 * 0.0137 =
    // 0.9864, so p + step stays below 1 and no chord crosses the seam.
    for (double p = 0.0; p < 1.0; p += 0.0137) {
        // A chord is slightly shorter than its arc, but over a thousandth of the lap the bend
        // takes away far less than the tolerance of 2e-4 of the step.
        const double chord = glm::distance(track.evaluate(p).position, track.evaluate(p + step).position);
        EXPECT_NEAR(chord, expected, expected * 2e-4) << "at percent " << p;
    }
}

TEST(SplineCurve, PassesThroughEveryControlPoint) {
    for (bool closed : {false, true}) {
        const auto points = closed ? testtracks::wobblyLoop() : testtracks::windingLane();
        SplineCurve curve(points, closed);
        for (const SplinePoint& p : points)
            expectNear(curve.project(p.position, std::nullopt).position, p.position, 1e-3f);
    }
}

TEST(SplineCurve, FrameFacesForwardWithTheRoadsUpAndRightToTheRight) {
    SplineCurve line(testtracks::unevenStraight(), false);
    const TrackSample s = line.evaluate(0.4);
    // Fixes the axes for the rest: with forward on +Z and up on +Y, right is +X, and the rotation
    // maps the local axes onto these.
    expectNear(s.forward, {0, 0, 1}, 1e-5f);
    expectNear(s.up, {0, 1, 0}, 1e-5f);
    expectNear(s.right(), {1, 0, 0}, 1e-5f);
    const glm::quat r = s.rotation();
    expectNear(r * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-5f);
    expectNear(r * glm::vec3(0, 0, 1), {0, 0, 1}, 1e-5f);

    // A banked, tilted point still gives an orthonormal frame around the tangent.
    SplineCurve banked(Points{{{0, 0, 0}, {1, 1, 0}}, {{0, 5, 10}, {1, 1, 0}}}, false);
    const TrackSample b = banked.evaluate(0.5);
    expectNear(b.forward, glm::normalize(glm::vec3(0, 5, 10)), 1e-4f);
    EXPECT_NEAR(glm::dot(b.up, b.forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b.up), 1.0f, 1e-5f);
    // The given up (1, 1, 0) is not square to the tangent. Taking out its part along the tangent
    // and normalising leaves x at about 0.75, while an up that ignored the points would have x =
    // 0.
    EXPECT_GT(b.up.x, 0.5f);  // leans the way the points say
    expectNear(b.rotation() * glm::vec3(0, 1, 0), b.up, 1e-5f);
    expectNear(b.rotation() * glm::vec3(1, 0, 0), b.right(), 1e-5f);
}

TEST(SplineCurve, PercentsWrapOnAClosedSplineAndClampOnAnOpenOne) {
    SplineCurve loop(testtracks::wobblyLoop(), true);
    expectNear(loop.evaluate(1.25).position, loop.evaluate(0.25).position, 1e-3f);
    expectNear(loop.evaluate(-0.25).position, loop.evaluate(0.75).position, 1e-3f);
    expectNear(loop.evaluate(1.0).position, loop.evaluate(0.0).position, 1e-3f);
    // The sample reports the wrapped percent, not the one passed in: -0.25 becomes 0.75.
    EXPECT_DOUBLE_EQ(loop.evaluate(-0.25).percent, 0.75);

    SplineCurve lane(testtracks::windingLane(), false);
    expectNear(lane.evaluate(-0.5).position, lane.evaluate(0.0).position, 1e-6f);
    expectNear(lane.evaluate(3.0).position, testtracks::windingLane().back().position, 1e-3f);
    EXPECT_DOUBLE_EQ(lane.evaluate(-0.5).percent, 0.0);
}

TEST(SplineCurve, RepeatedPointsAreDroppedAndTooFewPointsAreAContentError) {
    auto loop = testtracks::wobblyLoop();
    auto closedTwice = loop;
    // Makes two kinds of repeat: the last point equal to the first, which a closed curve already
    // joins, and the fourth point twice in a row.
    closedTwice.push_back(loop.front());
    closedTwice.insert(closedTwice.begin() + 3, closedTwice[3]);
    EXPECT_DOUBLE_EQ(SplineCurve(closedTwice, true).length(), SplineCurve(loop, true).length());
    // A segment of zero length could divide by zero and spread NaN into positions, which the
    // length check alone might miss.
    EXPECT_FALSE(std::isnan(SplineCurve(closedTwice, true).evaluate(0.5).position.x));

    // Two equal points collapse into one, too few even for an open curve. Two distinct points are
    // enough for an open curve but not for a closed one.
    EXPECT_THROW(SplineCurve(Points{{{0, 0, 0}}, {{0, 0, 0}}}, false), engine::ContentError);
    EXPECT_THROW(SplineCurve(Points{{{0, 0, 0}}, {{0, 0, 5}}}, true), engine::ContentError);
    EXPECT_NO_THROW(SplineCurve(Points{{{0, 0, 0}}, {{0, 0, 5}}}, false));
}

TEST(SplineCurve, ProjectionFindsTheNearestPointWhateverTheHint) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-70.0f, 70.0f), height(-5.0f, 15.0f), anyPercent(-0.2f, 1.2f);
    for (bool closed : {false, true}) {
        SplineCurve curve(closed ? testtracks::wobblyLoop() : testtracks::windingLane(), closed);
        for (int i = 0; i < 25; ++i) {
            const glm::vec3 q(across(random), height(random), across(random) + (closed ? 0.0f : 60.0f));
            const double truth = testtracks::bruteForceDistance(curve, q);
            for (std::optional<double> hint : {std::optional<double>(), std::optional<double>(anyPercent(random))}) {
                const TrackSample found = curve.project(q, hint);
                EXPECT_LT(glm::distance(found.position, q), truth + 1e-3)
                    << (closed ? "closed" : "open") << " query " << i;
                expectNear(curve.evaluate(found.percent).position, found.position, 1e-3f);
                EXPECT_GE(found.percent, 0.0);
                EXPECT_LT(found.percent, closed ? 1.0 : 1.0 + 1e-12);
            }
        }
    }
}

}  // namespace
