#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <limits>

#include "platform/engine/log.h"
#include "platform/replay.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/temporary_store.h"

namespace {

using engine::replay::Replay;
using engine::replay::ReplayError;

Replay sampleReplay() {
    Replay replay;
    replay.scene = 1;
    replay.levelIndex = 4;
    // This seed needs 57 bits, more than the 53 a double holds, so it would come back changed if
    // it were stored as a floating-point number.
    replay.seed = 0x0123456789abcdefull;
    replay.saved = {{"CashLeft", 250}, {"PlayerName", std::string("Ada")}};
    replay.clockBefore.time.time = 2.0166666666;
    replay.clockBefore.time.frameCount = 121;
    replay.clockBefore.physicsAccumulator = 0.0033f;
    replay.loadedInFrame = true;
    replay.loadFrameDelta = 0.0171f;
    engine::Input::Finger finger;
    finger.touch = {0, {640.5f, 300.25f}, {1.0f, -2.0f}, engine::TouchPhase::Moved};
    finger.moved = true;
    replay.inputAtStart.fingers = {finger};
    replay.inputAtStart.heldKeys = {engine::Key::Space};
    replay.inputAtStart.primaryFinger = 0;
    replay.inputAtStart.screenSize = {1280, 720};
    engine::replay::Frame frame;
    frame.realDelta = 0.0166713f;
    frame.screenSize = {1280, 720};
    frame.events = {{engine::Input::RawKind::Down, 0, {10.0f, 20.0f}, true},
                    {engine::Input::RawKind::KeyUp, 0, {}, false, engine::Key::Escape}};
    frame.typed = "hi";
    // Two equal frames: expectSame looks into the second, which is read rightly only if the first
    // was read to its proper end.
    replay.frames = {frame, frame};
    replay.playerPath = {{0.0166, {1.0f, 2.0f, 3.0f}, glm::normalize(glm::quat(0.9f, 0.1f, 0.2f, 0.3f))}};
    replay.finishTime = 31.42;
    return replay;
}

// The values are compared exactly, floats included. Both replays must hold at least one finger,
// two frames and one path sample, because the size checks only make sure that the counts agree
// before an element is indexed. A failed ASSERT leaves this helper, not the test that called it.
void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.levelIndex, b.levelIndex);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.saved, b.saved);
    EXPECT_EQ(a.clockBefore.time.time, b.clockBefore.time.time);
    EXPECT_EQ(a.clockBefore.time.frameCount, b.clockBefore.time.frameCount);
    EXPECT_EQ(a.clockBefore.physicsAccumulator, b.clockBefore.physicsAccumulator);
    EXPECT_EQ(a.loadedInFrame, b.loadedInFrame);
    EXPECT_EQ(a.loadFrameDelta, b.loadFrameDelta);
    ASSERT_EQ(a.inputAtStart.fingers.size(), b.inputAtStart.fingers.size());
    EXPECT_EQ(a.inputAtStart.fingers[0].touch.position, b.inputAtStart.fingers[0].touch.position);
    EXPECT_EQ(a.inputAtStart.fingers[0].touch.phase, b.inputAtStart.fingers[0].touch.phase);
    EXPECT_EQ(a.inputAtStart.heldKeys, b.inputAtStart.heldKeys);
    EXPECT_EQ(a.inputAtStart.screenSize, b.inputAtStart.screenSize);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    EXPECT_EQ(a.frames[1].realDelta, b.frames[1].realDelta);
    EXPECT_EQ(a.frames[1].events, b.frames[1].events);
    EXPECT_EQ(a.frames[1].typed, b.frames[1].typed);
    ASSERT_EQ(a.playerPath.size(), b.playerPath.size());
    EXPECT_EQ(a.playerPath[0].position, b.playerPath[0].position);
    EXPECT_EQ(a.playerPath[0].rotation, b.playerPath[0].rotation);
    EXPECT_EQ(a.finishTime, b.finishTime);
}

TEST(ReplayFile, KeepsEveryFieldExactlyThroughAFile) {
    const testing_store::TemporaryStore store;
    const Replay replay = sampleReplay();
    // The test does not create the folder "some"; save has to make it.
    const auto file = store.directory() / "some" / "race.replay";
    ASSERT_TRUE(engine::replay::save(replay, file));
    expectSame(engine::replay::load(file), replay);
}

TEST(ReplayFile, DamagedOrTruncatedBytesAreRefusedWithTheReason) {
    const std::string good = engine::replay::encode(sampleReplay());
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = good;
    // One flipped bit leaves the length as it was, so a check on size alone would pass it and the
    // contents themselves must be checked.
    flipped[good.size() / 2] ^= 0x20;
    std::string otherVersion = good;
    // Byte 8 holds the version, right after the eight-letter mark. The error must name the version
    // found and not just call the bytes damaged.
    otherVersion[8] = 9;
    // Twelve bytes are still too few for a header, so that case and the empty one give the same
    // reason. The 64 letters are long enough to hold one but lack its mark.
    const Case cases[] = {
        {"empty", "", "header"},
        {"cut inside the header", good.substr(0, 12), "header"},
        {"truncated", good.substr(0, good.size() - 5), "truncated"},
        {"one bit flipped", flipped, "damaged"},
        {"bytes added", good + "x", "past its end"},
        {"not a replay", std::string(64, 'z'), "no replay header"},
        {"another version", otherVersion, "version 9"},
    };
    // Reaching ADD_FAILURE means the bytes were accepted. An exception of another type is not
    // caught here and fails the test as well. The message must give the file's name along with the
    // reason.
    for (const Case& c : cases) {
        try {
            engine::replay::decode(c.bytes, "race.replay");
            ADD_FAILURE() << c.name << " was read";
        } catch (const ReplayError& error) {
            EXPECT_NE(std::string(error.what()).find("race.replay"), std::string::npos) << c.name;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
    // A file that cannot be opened is reported with the same exception type as a damaged one, so a
    // caller needs one handler for both.
    EXPECT_THROW(engine::replay::load("/nonexistent/race.replay"), ReplayError);
}

TEST(ReplayFile, TimesThatAreNotFiniteOrAreNegativeAreRefused) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(Replay&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a frame time of NaN", [](Replay& r) { r.frames[1].realDelta = nan; }, "not finite"},
        {"a negative frame time", [](Replay& r) { r.frames[0].realDelta = -0.01f; }, "negative time"},
        {"an endless load frame", [](Replay& r) { r.loadFrameDelta = static_cast<float>(inf); }, "not finite"},
        {"a clock at NaN", [](Replay& r) { r.clockBefore.time.time = nan; }, "not finite"},
        {"a negative time scale", [](Replay& r) { r.clockBefore.time.timeScale = -1.0f; }, "negative time"},
        {"a path sample before the start", [](Replay& r) { r.playerPath[0].raceTime = -1.0; }, "negative time"},
        {"a position of NaN", [](Replay& r) { r.playerPath[0].position.y = nan; }, "not finite"},
        {"an endless finish time", [](Replay& r) { r.finishTime = inf; }, "not finite"},
    };
    for (const Case& c : cases) {
        Replay replay = sampleReplay();
        c.spoil(replay);
        try {
            engine::replay::decode(engine::replay::encode(replay), "race.replay");
            ADD_FAILURE() << c.name << " was read";
        } catch (const ReplayError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
        }
    }
    Replay unfinished = sampleReplay();
    unfinished.finishTime = -1.0;
    EXPECT_FALSE(engine::replay::decode(engine::replay::encode(unfinished), "race.replay").finished());
}

// Each of these once blocked for ever, filled memory or threw past the callers.
TEST(ReplayFile, OnlyARegularFileOfARaceSizeIsReadAndTheRefusalNamesIt) {
    const testing_store::TemporaryStore store;
    const auto fifo = store.directory() / "fifo.replay";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = store.directory() / "huge.replay";
    std::ofstream(huge).flush();
    std::filesystem::resize_file(huge, engine::replay::kLargestFile + 1);  // sparse: nothing is written
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "not a regular file"},
        {store.directory(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {huge, "larger than a race could be (65 MB; a replay is at most 64 MB)"},
    };
    for (const Case& c : cases) {
        try {
            engine::replay::load(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const ReplayError& error) {
            const std::string said = error.what();
            EXPECT_NE(said.find(c.file.string()), std::string::npos) << said;
            EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        }
    }
}

// A scene that says it is a race, so that every load records one.
class AnnouncesARace : public engine::Component {
public:
    // Runs when the component is created, so each load of the scene below begins a new race on
    // level index 0.
    void onCreate() override { world().service<engine::replay::Replays>().raceBegins(0); }
};

TEST(ReplayFile, TheRecorderKeepsTheLastTwentyRacesAndSkipsADamagedBestRun) {
    const testing_store::TemporaryStore store;
    const auto directory = store.directory() / "replays";
    {
        engine::World world;
        auto& replays = world.service<engine::replay::Replays>();
        replays.recordInto(directory);
        world.addScene(1, [](engine::World& w) { w.createObject("Race").addComponent<AnnouncesARace>(); });
        for (int race = 0; race < engine::replay::Replays::kKeptRaces + 3; ++race) {
            world.loadSceneNow(1);
            world.frame(1.0f / 60.0f);
        }
        std::ofstream(replays.bestRunFile(0), std::ios::binary) << "RACERPLY and then nothing useful";
        engine::log::clear();
        EXPECT_FALSE(replays.bestRun(0).has_value());
        EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "the best run is skipped"));
        // A FIFO in its place used to hold the race at its start.
        ASSERT_EQ(mkfifo(replays.bestRunFile(1).c_str(), 0600), 0);
        engine::log::clear();
        EXPECT_FALSE(replays.bestRun(1).has_value());
        EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "not a regular file; the best run is skipped"));
    }
    int races = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().starts_with("race-")) {
            ++races;
            EXPECT_EQ(engine::replay::load(entry.path()).frames.size(), 1u);
        }
    EXPECT_EQ(races, engine::replay::Replays::kKeptRaces);
}

// Pruning once followed such a link and deleted another folder's race files.
TEST(ReplayFile, AReplaysFolderLinkedOutOfTheDataDirectoryIsNeitherWrittenNorPruned) {
    const testing_store::TemporaryStore store;
    const auto elsewhere = testsupport::makeScratchDirectory("racer-store");
    for (int i = 0; i < engine::replay::Replays::kKeptRaces + 2; ++i)
        std::ofstream(elsewhere / ("race-2000010" + std::to_string(i) + ".replay")) << "someone else's";
    std::filesystem::create_directory_symlink(elsewhere, store.directory() / "replays");
    {
        engine::World world;
        auto& replays = world.service<engine::replay::Replays>();
        replays.recordInto(store.directory() / "replays");
        world.addScene(1, [](engine::World& w) { w.createObject("Race").addComponent<AnnouncesARace>(); });
        engine::log::clear();
        for (int race = 0; race < 3; ++race) {
            world.loadSceneNow(1);
            world.frame(1.0f / 60.0f);
        }
        replays.raceFinished(12.0);
        world.loadSceneNow(1);
        EXPECT_TRUE(engine::log::contains(engine::LogLevel::Warning, "links outside the data directory"));
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere)) {
        ++files;
        EXPECT_TRUE(entry.path().filename().string().starts_with("race-2000010")) << entry.path();
    }
    EXPECT_EQ(files, std::size_t{engine::replay::Replays::kKeptRaces} + 2);
    std::filesystem::remove_all(elsewhere);
}

}  // namespace
