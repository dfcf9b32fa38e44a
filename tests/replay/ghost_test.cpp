#include <gtest/gtest.h>

#include "flow/RaceRecording.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "presentation/GhostCar.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/temporary_store.h"

namespace {

using engine::replay::PathSample;

TEST(GhostCar, StandsOnRecordedPosesAndBlendsBetweenThem) {
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Times before the first sample or after the last take the end poses, as 0.0 and 9.0 show.
    // Between samples the position is blended: 2.75 lies three quarters of the way from x = 0 to x
    // = 4, so x = 3.
    const std::vector<PathSample> path = {
        {1.0, {0, 0, 0}, glm::quat(1, 0, 0, 0)}, {2.0, {0, 0, 10}, turned}, {3.0, {4, 0, 10}, turned}};
    struct Case {
        double at;
        glm::vec3 position;
    };
    const Case cases[] = {{0.0, {0, 0, 0}},  {1.0, {0, 0, 0}},   {1.5, {0, 0, 5}},
                          {2.0, {0, 0, 10}}, {2.75, {3, 0, 10}}, {9.0, {4, 0, 10}}};
    // One cursor is handed to each lookup in turn, so a lookup starts from where the last one left
    // it.
    std::size_t cursor = 0;
    for (const Case& c : cases) EXPECT_EQ(GhostCar::poseAt(path, c.at, cursor).position, c.position) << c.at;
    // Going back in time (a new race) finds its place again.
    EXPECT_EQ(GhostCar::poseAt(path, 1.5, cursor).position, glm::vec3(0, 0, 5));
    // Both neighbours of 2.5 have the same 90° turn, so the blend between them must keep it.
    EXPECT_NEAR(glm::angle(GhostCar::poseAt(path, 2.5, cursor).rotation), glm::radians(90.0f), 1e-5f);
}

// A best run on level 1 to race against: a straight line beside the start, sampled at every frame's race time
// for a minute (past the finish it claims, so that the ghost has poses for the whole race).
engine::replay::Replay bestRun(double finishTime) {
    // finishTime is only a label here: the path runs on at 12 m/s along z whatever time is
    // claimed.
    engine::replay::Replay best;
    best.levelIndex = 0;
    best.finishTime = finishTime;
    double t = 0.0;
    while (t <= 60.0) {
        // The step must stay a float widened to double. A step of 1.0 / 60.0 would drift from the
        // race clock, and the exact comparison of times in the next test would find no match.
        t += 1.0f / 60.0f;  // as the race clock counts: float frame times into a double
        best.playerPath.push_back({t, {3.0f, 0.5f, static_cast<float>(t) * 12.0f}, glm::quat(1, 0, 0, 0)});
    }
    return best;
}

TEST(GhostCar, DrivesTheBestRunExactlyAndTheFinishShowsTheTimeAgainstIt) {
    const testing_store::TemporaryStore store;
    const engine::replay::Replay best = bestRun(5.0);
    ASSERT_TRUE(engine::replay::save(best, store.directory() / "replays" / "best-level-1.replay"));

    sim::Race race;
    // Level 1 asks for steering to reach the finish.
    race.driver = sim::DriverSettings{"steer", 0.35f, 1};
    race.dataDir = store.directory().string();
    int followed = 0;
    std::string finishText;
    race.afterFrame = [&](engine::World&) {
        const GhostCar* ghost = GhostCar::instance.ptr();
        const auto* recording = NewCarController::RaceRecording::instance.ptr();
        if (!ghost || !recording || !recording->started() || !ghost->body()) return;
        ASSERT_TRUE(ghost->body()->activeInHierarchy());
        for (const PathSample& sample : best.playerPath)
            if (sample.raceTime == recording->raceTime()) {
                EXPECT_EQ(ghost->transform().position(), sample.position) << "at " << sample.raceTime;
                ++followed;
            }
        if (recording->finished() && finishText.empty())
            finishText = NewCarController::UIManager::instance->raceTimeText->text();
    };
    const sim::Result result = sim::simulate(std::move(race));
    ASSERT_TRUE(result.finished);
    EXPECT_GT(followed, 600) << "the ghost should have stood on the recorded poses frame after frame";
    EXPECT_NE(finishText.find("BEST 0:05.00  +"), std::string::npos) << finishText;
}

TEST(GhostCar, IsSeeThroughTouchesNothingAndChangesNothingInTheRace) {
    const testing_store::TemporaryStore store;
    ASSERT_TRUE(engine::replay::save(bestRun(30.0), store.directory() / "replays" / "best-level-1.replay"));
    const auto raceWith = [&](bool ghostShown, sim_tests::Positions& positions) {
        // The store is opened and the switch set before the race is simulated on the same
        // directory.
        engine::openStoreIn(store.directory());
        GameData::SetGhostShown(ghostShown);
        sim::Race race;
        race.script = sim_tests::script();
        race.dataDir = store.directory().string();
        race.frames = 900;
        bool checked = false;
        race.afterFrame = [&, recordPositions = sim_tests::recordPositions(positions)](engine::World& world) {
            recordPositions(world);
            const GhostCar* ghost = GhostCar::instance.ptr();
            // The body is looked at once, on the first frame it exists. If the ghost is switched
            // off this point is never passed, and checked stays false.
            if (checked || !ghost || !ghost->body()) return;
            checked = true;
            const engine::Object& body = *ghost->body();
            EXPECT_TRUE(body.getComponentsInChildren<engine::Collider>(true).empty());
            EXPECT_TRUE(body.getComponentsInChildren<CarSplineMover>(true).empty());
            const auto renderers = body.getComponentsInChildren<engine::MeshRenderer>(true);
            ASSERT_FALSE(renderers.empty());
            for (const auto* renderer : renderers) EXPECT_LT(renderer->material()->color.a, 1.0f);
        };
        const sim::Result result = sim::simulate(std::move(race));
        // This lambda returns a value, so an ASSERT, which does a plain return, would not compile
        // here.
        EXPECT_EQ(checked, ghostShown) << "the switch decides whether the ghost drives";
        return result;
    };
    sim_tests::Positions withGhost, withoutGhost;
    const sim::Result a = raceWith(true, withGhost);
    const sim::Result b = raceWith(false, withoutGhost);
    // The positions are compared for exact equality, so even a slight push from the ghost on
    // another car would show.
    EXPECT_EQ(withGhost, withoutGhost);
    EXPECT_EQ(sim::toJson(a)["cars"], sim::toJson(b)["cars"]);
}

}  // namespace
