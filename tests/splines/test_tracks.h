#pragma once
// Small tracks the spline tests share: uneven point spacing on purpose, so that
// a percent which followed the points instead of the distance would show.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/splines.h"

namespace testtracks {

// Along +Z from 0 to 30, points bunched at the start and spread at the end.
inline std::vector<SplinePoint> unevenStraight() {
    return {{{0, 0, 0}}, {{0, 0, 0.5f}}, {{0, 0, 1}}, {{0, 0, 5}}, {{0, 0, 6}}, {{0, 0, 20}}, {{0, 0, 30}}};
}

// An open S-bend with hills, about 120 m down +Z.
inline std::vector<SplinePoint> windingLane() {
    return {{{0, 0, 0}},   {{2, 0, 8}},    {{10, 2, 20}},  {{25, 4, 30}},   {{30, 3, 45}},
            {{20, 0, 60}}, {{-5, -1, 70}}, {{-25, 1, 85}}, {{-20, 2, 100}}, {{0, 0, 120}}};
}

// A closed loop of radius about 50 with uneven angles, bumps and one banked bend.
inline std::vector<SplinePoint> wobblyLoop() {
    const float angles[] = {0, 20, 30, 75, 110, 125, 170, 200, 215, 260, 290, 300, 330, 345};
    const float radii[] = {50, 52, 47, 55, 50, 45, 50, 58, 52, 50, 44, 49, 53, 50};
    std::vector<SplinePoint> points;
    for (int i = 0; i < 14; ++i) {
        const float a = angles[i] * 3.14159265f / 180.0f;
        SplinePoint p;
        p.position = {radii[i] * std::sin(a), 3.0f * std::sin(2.0f * a), radii[i] * std::cos(a)};
        if (i == 4 || i == 5) p.up = {0.3f, 1.0f, 0.0f};
        points.push_back(p);
    }
    return points;
}

// The nearest distance from a point to a curve (any type with `length()` and
// `evaluate(percent).position`), found by walking it in 2 cm steps.
template <typename Curve>
double bruteForceDistance(const Curve& curve, const glm::vec3& point) {
    const double step = 0.02 / curve.length();
    double best = 1e30;
    for (double p = 0.0; p <= 1.0; p += step)
        best = std::min(best, double(glm::distance(curve.evaluate(p).position, point)));
    return best;
}

}  // namespace testtracks
