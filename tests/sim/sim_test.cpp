#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/sim/options.h"
#include "content/GameScenes.h"
#include "flow/GameManager.h"
#include "flow/RaceClockText.h"
#include "flow/RaceRecording.h"
#include "garage/GameData.h"
#include "platform/engine/ui.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/temporary_store.h"

namespace {

using sim_tests::Positions;

// Positions are appended through a reference the hook keeps, so the vector must outlive the call
// and should start empty. Frames without cars add nothing, so its size can be smaller than the
// frame count.
sim::Result race(std::uint64_t seed, Positions& positions, long frames = 1200) {
    sim::Race race;
    race.seed = seed;
    race.script = sim_tests::script();
    race.frames = frames;
    race.afterFrame = sim_tests::recordPositions(positions);
    return sim::simulate(std::move(race));
}

TEST(Simulator, TheSameSeedAndScriptGiveTheSameRaceBitForBit) {
    Positions first, second, otherSeed;
    const sim::Result a = race(7, first);
    const sim::Result b = race(7, second);
    race(8, otherSeed);

    EXPECT_EQ(sim::toJson(a).dump(), sim::toJson(b).dump());
    // An assertion that stops the test, because front() and back() below need a filled vector.
    // More than half of the 1200 frames must have had cars, or two nearly empty runs could pass as
    // equal.
    ASSERT_GT(first.size(), 600u);
    EXPECT_EQ(first, second) << "positions are compared exactly";
    // The race did happen, and the seed reaches it: the AI cars draw from it.
    EXPECT_NE(first.front(), first.back());
    EXPECT_NE(first, otherSeed);
}

TEST(Simulator, ARecordedRaceAfterAnEarlierOneReplaysIdenticallyOnAFreshWorld) {
    // As in the window: a first race is left half-way (scene reloaded), and the second is the one replayed,
    // so nothing the first one left behind (physics, clock, input) may leak into the replay.
    Positions recordedRun;
    sim::Race first;
    first.seed = 3;
    // The second race needs its own start tap and held finger.
    first.script = sim_tests::script(std::string(sim_tests::kDriveScript) +
                                     "12.0 up\n12.5 down 0.5 0.4\n12.6 up\n13.0 down 0.5 0.4\n");
    // Has to run well past the reload at frame 700: about 800 frames are left for the second race,
    // enough for the check of more than 700 recorded frames.
    first.frames = 1500;
    long frame = 0;
    bool reloaded = false;
    first.afterFrame = [&](engine::World& world) {
        // Frame 700 asks for the reload and frame 701 still belongs to the old scene, so neither
        // is collected. Collecting starts at frame 702, which keeps the first race's cars out of
        // the comparison.
        if (++frame == 700) {
            world.loadScene(content::kRaceScene);  // at the end of the next frame
            reloaded = true;
        } else if (reloaded && frame > 701) {
            // A new hook is made on each call, but all of them append to the same vector, so the
            // frames stay in order.
            sim_tests::recordPositions(recordedRun)(world);
        }
    };
    const sim::Result recorded = sim::simulate(std::move(first));
    ASSERT_TRUE(recorded.recorded.has_value());
    ASSERT_GT(recorded.recorded->frames.size(), 700u);
    EXPECT_EQ(recorded.recorded->seed, 3u);

    Positions replayedRun;
    sim::Race replay;
    // Goes through the encoded form and back, so anything the encoding lost would show up as a
    // difference. No seed, script or frame count is set on this race.
    replay.replay = engine::replay::decode(engine::replay::encode(*recorded.recorded), "recorded race");
    replay.afterFrame = sim_tests::recordPositions(replayedRun);
    const sim::Result replayed = sim::simulate(std::move(replay));

    EXPECT_TRUE(replayed.replayed);
    // The streamed part is evaluated only when the check fails, which is when the optional holds a
    // value, so the dereference never meets an empty one.
    EXPECT_FALSE(replayed.replayDrift.has_value()) << "drifted at path sample " << *replayed.replayDrift;
    // Must stop the test on a mismatch, since the loop below uses one index for both runs.
    ASSERT_EQ(replayedRun.size(), recordedRun.size());
    EXPECT_NE(recordedRun.front(), recordedRun.back()) << "the second race should have been driven";
    // Exactly; the first frame that differs is named.
    for (std::size_t f = 0; f < recordedRun.size(); ++f)
        if (replayedRun[f] != recordedRun[f]) {
            for (std::size_t c = 0; c < recordedRun[f].size(); ++c)
                if (replayedRun[f][c] != recordedRun[f][c])
                    ADD_FAILURE() << "frame " << f << " car " << c << ": " << replayedRun[f][c].x << ","
                                  << replayedRun[f][c].y << "," << replayedRun[f][c].z << " recorded "
                                  << recordedRun[f][c].x << "," << recordedRun[f][c].y << "," << recordedRun[f][c].z;
            // Once one frame differs the later ones are likely to differ too, so only the first is
            // reported, with each car that is off.
            break;
        }
    // Only the cars are compared: the recorded run also contains the abandoned first race, so the
    // two results need not match as a whole.
    EXPECT_EQ(sim::toJson(replayed)["cars"], sim::toJson(recorded)["cars"]);
}

// What the replay badge says after a frame, beside the race time then; empty while it is hidden.
struct BadgeSeen {
    std::string text;
    double raceTime = 0.0;
};

std::function<void(engine::World&)> watchBadge(std::vector<BadgeSeen>& into) {
    return [&into](engine::World& world) {
        const engine::Object* badge = world.findByName("Replay Badge");
        const auto* text = world.findByName("Replay Text");
        const auto* race = NewCarController::RaceRecording::instance.ptr();
        if (!badge || !text || !race) return;
        into.push_back(
            {badge->activeInHierarchy() ? text->getComponent<engine::TextLabel>()->text() : "", race->raceTime()});
    };
}

TEST(Simulator, ARaceStartedAfterTimeInTheMenuReplaysFromTheSameStartWithTheReplayBadge) {
    sim::Race session;
    session.seed = 5;
    session.script = sim_tests::script("5.0 down 0.5 0.4\n");  // three seconds of menu first
    session.frames = 800;
    std::vector<BadgeSeen> whileRacing;
    session.afterFrame = watchBadge(whileRacing);
    const sim::Result recorded = sim::simulate(std::move(session));
    ASSERT_TRUE(recorded.raceStartFrame.has_value()) << "the race never left the menu";
    EXPECT_GT(*recorded.raceStartFrame, 150u) << "the menu's frames come first";
    for (const BadgeSeen& seen : whileRacing) ASSERT_EQ(seen.text, "") << "the badge shows only in a replay";

    sim::Race replay;
    replay.replay = engine::replay::decode(engine::replay::encode(*recorded.recorded), "recorded race");
    std::vector<BadgeSeen> whilePlaying;
    replay.afterFrame = watchBadge(whilePlaying);
    const sim::Result replayed = sim::simulate(std::move(replay));

    EXPECT_FALSE(replayed.replayDrift.has_value()) << "drifted at path sample " << *replayed.replayDrift;
    EXPECT_EQ(replayed.raceStartFrame, recorded.raceStartFrame);
    EXPECT_EQ(sim::toJson(replayed)["cars"], sim::toJson(recorded)["cars"]);
    EXPECT_EQ(sim::toJson(replayed)["replay"]["raceStartFrame"], *recorded.raceStartFrame);
    ASSERT_GT(whilePlaying.size(), 2u);
    // The badge follows the race clock: this frame's time, or the last one's when it wrote before the clock moved.
    const BadgeSeen& last = whilePlaying.back();
    const double before = whilePlaying[whilePlaying.size() - 2].raceTime;
    EXPECT_GT(last.raceTime, 5.0);
    EXPECT_TRUE(last.text == "REPLAY " + NewCarController::raceClockText(last.raceTime) ||
                last.text == "REPLAY " + NewCarController::raceClockText(before))
        << last.text << " at " << last.raceTime;
}

TEST(Simulator, OptionsTakeBothSpellingsAndRefuseBadValues) {
    const sim::Options options =
        sim::parseOptions({"--level", "2", "--seed=18446744073709551615", "--frames=90", "--data-dir", "d"});
    EXPECT_EQ(options.level, 2);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.dataDir, "d");
    const sim::Options driven = sim::parseOptions({"--driver", "steer", "--reaction=0.2"});
    EXPECT_EQ(driven.driver, "steer");
    EXPECT_FLOAT_EQ(driven.reaction, 0.2f);

    EXPECT_EQ(sim::parseOptions({"--frames", "216000"}).frames, 216000);
    EXPECT_EQ(sim::parseOptions({"--packs", "3", "--driver", "expert"}).packs, 3);

    const std::vector<std::vector<std::string>> bad = {
        {"--level", "0"},
        {"--level", "1.5"},
        {"--seed", "-1"},
        {"--frames", "nan"},
        {"--frames"},
        {"--level=x"},
        {"--speed", "2"},
        {"--data-dir="},
        {"--seed", "1e3"},
        {"--replay", "r", "--level", "1"},
        {"--replay", ""},
        {"--script="},
        {"--help=1"},
        {"--frames", "216001"},
        {"--driver", "fast"},
        {"--reaction", "-0.1"},
        {"--reaction", "nan"},
        {"--driver", "hold", "--script", "s"},
        {"--packs", "-1"},
        {"--packs", "100"},
        {"--packs", "2", "--data-dir", "d"},
        {"--packs", "2", "--replay", "r"},
    };
    for (const auto& args : bad) EXPECT_THROW(sim::parseOptions(args), sim::UsageError) << args[0];
}

const sim::CarResult& playerOf(const sim::Result& result) {
    for (const sim::CarResult& car : result.cars)
        if (car.player) return car;
    throw std::runtime_error("no player car in the report");
}

sim::Result drivenRace(int level, const std::string& driver, std::uint64_t seed) {
    sim::Race race;
    race.level = level;
    race.seed = seed;
    race.driver = sim::DriverSettings{driver, 0.35f, seed};
    return sim::simulate(std::move(race));
}

// The game lets a player finish behind two opponents, so the race goes on to the line; only a driver
// left far behind the whole field is stopped.
TEST(Simulator, ADrivenRaceRunsToTheLineBehindTheOpponentsAndStopsOnlyFarBehindTheField) {
    const sim::Result late = drivenRace(5, "steer", 15);  // crashes once and comes in last
    ASSERT_TRUE(late.finished);
    EXPECT_FALSE(late.stoppedLast);
    const sim::CarResult& driver = playerOf(late);
    EXPECT_EQ(driver.rank, 4);
    for (const sim::CarResult& car : late.cars) {
        ASSERT_TRUE(car.finishTime.has_value()) << car.name;
        if (!car.player) {
            EXPECT_LT(*car.finishTime, *driver.finishTime) << car.name;
        }
    }

    const sim::Result stuck = drivenRace(1, "hold", 1);
    EXPECT_FALSE(stuck.finished);
    EXPECT_TRUE(stuck.stoppedLast);
    double lastHome = 0.0;
    for (const sim::CarResult& car : stuck.cars)
        if (!car.player) {
            ASSERT_TRUE(car.finishTime.has_value()) << car.name;
            lastHome = std::max(lastHome, *car.finishTime);
        }
    EXPECT_GT(stuck.raceSeconds, lastHome + sim::kBehindTheField);
    EXPECT_LT(stuck.raceSeconds, lastHome + sim::kBehindTheField + 0.1);
}

TEST(Simulator, PacksStockedAtTheStartCanBeFiredAndTheReportSaysWhere) {
    struct Seen {
        int shieldsAtStart = -1;
        int shieldsAtEnd = -1;
    };
    const auto raceWithAShieldPressed = [](std::optional<int> packs, Seen& seen) {
        sim::Race race;
        race.level = 1;
        race.packs = packs;
        race.script = sim_tests::script();
        race.frames = 60 * 10;
        long frame = 0;
        race.afterFrame = [&seen, &frame](engine::World&) {
            // The shield button's own call, five seconds into the race.
            if (++frame == 60 * 8) NewCarController::GameManager::instance->activateShield();
            if (seen.shieldsAtStart < 0) seen.shieldsAtStart = GameData::GetCurrentShields();
            seen.shieldsAtEnd = GameData::GetCurrentShields();
        };
        return sim::simulate(std::move(race));
    };
    Seen stockedSeen;
    const sim::Result stocked = raceWithAShieldPressed(2, stockedSeen);
    EXPECT_EQ(stockedSeen.shieldsAtStart, 2);
    EXPECT_EQ(stockedSeen.shieldsAtEnd, 1);
    ASSERT_EQ(stocked.packsFired.size(), 1u);
    EXPECT_EQ(stocked.packsFired[0].kind, "shield");
    EXPECT_GT(stocked.packsFired[0].at, 0.05);
    EXPECT_NEAR(stocked.packsFired[0].raceTime, 5.0, 1.0);
    EXPECT_EQ(sim::toJson(stocked)["packsFired"][0]["kind"], "shield");

    Seen freshSeen;
    EXPECT_TRUE(raceWithAShieldPressed(std::nullopt, freshSeen).packsFired.empty()) << "a fresh save owns no packs";
    EXPECT_EQ(freshSeen.shieldsAtEnd, 0);

    // Packs go into the simulator's own fresh save, never into one on disk.
    const testing_store::TemporaryStore store;
    sim::Race onDisk;
    onDisk.dataDir = store.directory().string();
    onDisk.packs = 3;
    EXPECT_THROW(sim::simulate(std::move(onDisk)), std::invalid_argument);
}

// Every shipped level can be steered through at the expert's reaction, so a pack fired there is a misjudged
// danger: on a loop's seam, where the car waits and its projection flips to the lane's far end (a leap along
// the lane), and beside a block the car passes with less than the room it likes but without touching.
TEST(Simulator, TheExpertKeepsItsPacksWhereItCanSteer) {
    struct Case {
        int level;
        long frames;
    };
    for (const Case c : {Case{11, 60 * 6}, Case{7, 60 * 50}}) {
        sim::Race race;
        race.level = c.level;
        race.packs = 3;
        race.driver = sim::DriverSettings{"expert", 0.35f, 1};
        race.frames = c.frames;
        const sim::Result result = sim::simulate(std::move(race));
        for (const sim::PackFired& pack : result.packsFired)
            ADD_FAILURE() << "level " << c.level << ": " << pack.kind << " fired at " << pack.at << " after "
                          << pack.raceTime << " s";
    }
}

TEST(Simulator, ALevelPastTheLastFileCyclesTheFilesAsTheGameDoes) {
    sim::Race past;
    past.level = 13;
    past.frames = 240;
    const sim::Result result = sim::simulate(std::move(past));
    EXPECT_EQ(result.level, 13);
    EXPECT_EQ(result.savedLevel, 13);
    EXPECT_EQ(result.cars.size(), 4u);
}

TEST(Simulator, AReportKeepsLogLinesThatAreNotUtf8WithTheBadBytesReplaced) {
    sim::Result result;
    result.log = {"saved in /tmp/d\xff\xfe", "fine"};
    const nlohmann::json report = nlohmann::json::parse(sim::reportText(result));
    EXPECT_EQ(report["log"][0], "saved in /tmp/d\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(report["log"][1], "fine");
}

TEST(Simulator, TheCommandLineSaysWhatIsWrongAndExitsWithTwo) {
    const testing_store::TemporaryStore store;
    const std::string sim = std::string(RACER_BINARY_DIR) + "/racer-sim";
    const auto script = store.directory() / "bad.script";
    std::ofstream(script) << "1.0 wiggle 0.5 0.5\n";
    const auto replay = store.directory() / "bad.replay";
    std::ofstream(replay) << "not a replay at all, but long enough to have a header";
    engine::replay::Replay notARace;
    notARace.scene = 99;
    const auto elsewhere = store.directory() / "elsewhere.replay";
    ASSERT_TRUE(engine::replay::save(notARace, elsewhere));
    const auto err = store.directory() / "err.txt";
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {"--frames 0", "--frames takes a whole number"},
        {"--bogus", "unknown option"},
        {"--script " + script.string(), "unknown action 'wiggle'"},
        {"--script /nonexistent.script", "the input script /nonexistent.script"},
        {"--replay " + replay.string(), "not a readable replay"},
        {"--replay " + store.directory().string(), store.directory().string() + ": not a regular file"},
        {"--frames 99999999", "at most 216000"},
        {"--replay " + elsewhere.string(), elsewhere.string() + ": its scene 99 is not a race"},
    };
    for (const Case& c : cases) {
        const int status = std::system((sim + " " + c.args + " >/dev/null 2>" + err.string()).c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.args;
        std::ifstream in(err);
        const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(said.find(c.message), std::string::npos) << c.args << ": " << said;
    }
}

}  // namespace
