// Nearest-point queries on a full-size lane: a 3 km closed spline of 300
// control points, as every car's projector asks once a frame.
//
// The set-up also checks the answers against a scan of the whole spline in
// 1 mm steps and reports the worst miss as max_miss_mm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/splines.h"

namespace {

constexpr double kLapLength = 3000.0;

std::vector<SplinePoint> bumpyLoop(float scale) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-0.4f, 0.4f), wobble(-8.0f, 8.0f);
    std::vector<SplinePoint> points;
    for (int i = 0; i < 300; ++i) {
        const float a = (float(i) + jitter(random)) * 2.0f * 3.14159265f / 300.0f;
        const float r = 477.0f + 30.0f * std::sin(7.0f * a) + wobble(random);
        SplinePoint p;
        p.position = scale * glm::vec3(r * std::sin(a), 10.0f + 8.0f * std::sin(3.0f * a), r * std::cos(a));
        p.up = glm::normalize(glm::vec3(0.15f * std::sin(5.0f * a), 1.0f, 0.0f));  // some banking
        points.push_back(p);
    }
    return points;
}

// The shortest distance from a point to the spline over samples 1 mm apart.
// Distance to a point changes by at most the distance travelled, so a stretch
// whose 1 m samples are all more than 1 m farther than the best 1 m sample
// cannot hold a closer 1 mm sample; only the other stretches are scanned finely.
double scanDistance(const TrackSpline& spline, const glm::vec3& point) {
    const double length = spline.length();
    const int coarse = int(length);
    std::vector<double> coarseDistance(std::size_t(coarse) + 1);
    for (int i = 0; i <= coarse; ++i)
        coarseDistance[std::size_t(i)] = glm::distance(spline.evaluate(double(i) / length).position, point);
    const double coarseBest = *std::min_element(coarseDistance.begin(), coarseDistance.end());
    double best = coarseBest;
    for (int i = 0; i <= coarse; ++i) {
        if (coarseDistance[std::size_t(i)] > coarseBest + 1.0) continue;
        for (int mm = -500; mm <= 500; ++mm)
            best = std::min(best, double(glm::distance(spline.evaluate((i + mm * 1e-3) / length).position, point)));
    }
    return best;
}

struct Lap {
    engine::World world;
    TrackSpline* spline = nullptr;
    TrackProjector* projector = nullptr;
    std::vector<glm::vec3> carPath;  // a car on the lane beside, at 40 units per second and 60 frames per second
    double maxMissMetres = 0.0;
    int checked = 0;

    Lap() {
        spline = &world.createObject("Lane").addComponent<TrackSpline>();
        spline->setPoints(bumpyLoop(1.0f), true);
        spline->setPoints(bumpyLoop(float(kLapLength / spline->length())), true);
        projector = &world.createObject("Car").addComponent<TrackProjector>();
        projector->spline = *spline;
        for (double s = 0.0; s < spline->length(); s += 40.0 / 60.0) {
            const TrackSample at = spline->evaluate(s / spline->length());
            carPath.push_back(at.position + 3.5f * at.right() + 0.5f * at.up);
        }
        checkAgainstScan();
    }

    double miss(const TrackSample& found, const glm::vec3& point) const {
        return std::max(0.0, double(glm::distance(found.position, point)) - scanDistance(*spline, point));
    }

    void checkAgainstScan() {
        // Warm-started along the car's path, as in a race.
        for (std::size_t i = 0; i < carPath.size(); ++i) {
            projector->transform().setPosition(carPath[i]);
            projector->recompute();
            if (i % 90 == 0) record(miss(projector->result(), carPath[i]));
        }
        // Anywhere near or far from the track, with no hint and with a wrong one.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> wide(-650.0f, 650.0f), height(-30.0f, 50.0f), percent(0.0f, 1.0f),
            near(-25.0f, 25.0f);
        for (int i = 0; i < 40; ++i) {
            const glm::vec3 far(wide(random), height(random), wide(random));
            const glm::vec3 close =
                spline->evaluate(percent(random)).position + glm::vec3(near(random), near(random) * 0.3f, near(random));
            for (const glm::vec3& q : {far, close}) {
                record(miss(spline->project(q), q));
                record(miss(spline->project(q, percent(random)), q));
            }
        }
    }
    void record(double missMetres) {
        maxMissMetres = std::max(maxMissMetres, missMetres);
        ++checked;
    }
};

Lap& lap() {
    static Lap instance;
    return instance;
}

void report(benchmark::State& state) {
    state.counters["lap_m"] = lap().spline->length();
    state.counters["checked"] = lap().checked;
    state.counters["max_miss_mm"] = lap().maxMissMetres * 1000.0;
    if (lap().maxMissMetres > 0.01) state.SkipWithError("a projection missed the nearest point by more than 1 cm");
}

// The per-frame case: the car moved on a little since the last answer.
void BM_ProjectorFollowingACar(benchmark::State& state) {
    Lap& l = lap();
    std::size_t i = 0;
    for (auto _ : state) {
        l.projector->transform().setPosition(l.carPath[i]);
        l.projector->recompute();
        benchmark::DoNotOptimize(l.projector->result());
        if (++i == l.carPath.size()) i = 0;
    }
    report(state);
}
BENCHMARK(BM_ProjectorFollowingACar)->Repetitions(9)->ReportAggregatesOnly(true);

// No previous answer: a projector that was just pointed at another spline.
void BM_ProjectWithoutHint(benchmark::State& state) {
    Lap& l = lap();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.spline->project(l.carPath[i]));
        i = (i + 97) % l.carPath.size();
    }
    report(state);
}
BENCHMARK(BM_ProjectWithoutHint)->Repetitions(9)->ReportAggregatesOnly(true);

// A follower's per-frame placement.
void BM_Evaluate(benchmark::State& state) {
    Lap& l = lap();
    double percent = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.spline->evaluate(percent));
        percent += 0.000371;
        if (percent > 1.0) percent -= 1.0;
    }
}
BENCHMARK(BM_Evaluate);

}  // namespace
