// The game executable in a real window (Xvfb in the test command): a scripted
// drive ends in a screenshot whose sky, road and car hold plausible colours.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/game_window.h"

namespace {

using namespace game_window;

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: scripts/test.sh runs these under Xvfb";
        scratch.emplace();
        dir = scratch->path;
        // The start-up card shows for two seconds; then hold to race, and steer a little either way.
        std::ofstream(dir / "drive.txt") << "2.6 down 0.5 0.45\n"
                                            "3.5 drag 4.0 0.5 0.45 0.55 0.45\n"
                                            "4.0 drag 4.5 0.55 0.45 0.5 0.45\n";
    }
    std::optional<ScratchDirectory> scratch;
    fs::path dir;
};

struct DriveCase {
    const char* name;
    const char* window;
    const char* gl;
};

TEST_F(WindowRun, ScriptedDriveShowsSkyRoadAndCar) {
    // Landscape on desktop OpenGL, portrait on OpenGL ES: the same shaders and any aspect.
    for (const DriveCase& c : {DriveCase{"landscape", "800x450", "desktop"}, DriveCase{"portrait", "360x640", "es"}}) {
        SCOPED_TRACE(c.name);
        const fs::path shot = dir / (std::string(c.name) + ".png");
        const RunResult run = runGame("",
                                      std::string("--data-dir '") + dir.string() + "' --window " + c.window + " --gl " +
                                          c.gl + " --script '" + (dir / "drive.txt").string() + "' --screenshot '" +
                                          shot.string() + "' --after 5.5",
                                      dir / "output.txt");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Picture picture = load(shot);
        ASSERT_GT(picture.width, 0) << "no readable screenshot";
        const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
        EXPECT_EQ(size, c.window);
        EXPECT_GT(picture.share(0.25f, 0.08f, 0.75f, 0.2f, skyBlue), 0.8) << "the sky at the top";
        EXPECT_GT(picture.share(0.1f, 0.85f, 0.9f, 0.98f, roadGrey), 0.5) << "the road at the bottom";
        EXPECT_GT(picture.share(0.3f, 0.4f, 0.7f, 0.85f, carPaint), 0.005) << "the player's car ahead of the camera";
    }
}

// The frame-time floor: the road and the sky, and nothing the race adds (no grass, cars or interface).
TEST_F(WindowRun, ThePlainRoadShowsOnlyRoadAndSky) {
    const fs::path shot = dir / "plain.png";
    const RunResult run = runGame("",
                                  "--data-dir '" + dir.string() + "' --window 800x450 --plain-road --screenshot '" +
                                      shot.string() + "' --after 1.5",
                                  dir / "output.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = load(shot);
    ASSERT_GT(picture.width, 0) << "no readable screenshot";
    EXPECT_GT(picture.share(0.0f, 0.0f, 1.0f, 0.2f, skyBlue), 0.9) << "the sky at the top";
    EXPECT_GT(picture.share(0.2f, 0.85f, 0.8f, 1.0f, roadGrey), 0.8) << "the road below the camera";
    EXPECT_EQ(picture.share(0.0f, 0.0f, 1.0f, 1.0f, grass), 0.0) << "no verges or ground";
    EXPECT_EQ(picture.share(0.0f, 0.0f, 1.0f, 1.0f, gold), 0.0) << "no interface";
}

// The menu's showroom: a second camera draws the turning car into its own band
// of the screen, over its own background, and leaves the rest to the race camera.
TEST_F(WindowRun, TheMenuShowsTheShowroomCarInItsWindow) {
    const fs::path shot = dir / "menu.png";
    const RunResult run = runGame("",
                                  std::string("--data-dir '") + dir.string() + "' --window 360x640 --screenshot '" +
                                      shot.string() + "' --after 3",
                                  dir / "output.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = load(shot);
    ASSERT_GT(picture.width, 0) << "no readable screenshot";
    // A flat dark blue backdrop, unlike the sky, the road and the grass.
    const auto studio = [](int r, int g, int b) { return b > 50 && b < 90 && r < 45 && g < 55 && b > r + 25; };
    // The window spans 0.35 to 0.6 of the picture from the top; the race scene shows through it, round the car.
    EXPECT_LT(picture.share(0.0f, 0.37f, 0.12f, 0.42f, studio), 0.05) << "no flat backdrop hides the scene";
    EXPECT_GT(picture.share(0.3f, 0.4f, 0.7f, 0.58f, carPaint), 0.05) << "the showroom car";
    EXPECT_LT(picture.share(0.0f, 0.65f, 1.0f, 0.75f, studio), 0.05) << "the race camera's view under the window";
    EXPECT_GT(picture.share(0.02f, 0.11f, 0.5f, 0.16f, skyBlue), 0.5) << "the sky above it, beside the title";
}

// A race recorded after time in the menu: its replay opens on the race, badged, and Esc ends it early.
TEST_F(WindowRun, AReplayShowsTheRaceFromItsStartBadgedAndEscEndsIt) {
    const fs::path data = dir / "data";
    std::ofstream(dir / "late start.txt") << "4.0 down 0.5 0.45\n";
    const fs::path raced = dir / "raced.png";
    const RunResult race =
        runGame("",
                "--data-dir '" + data.string() + "' --window 800x450 --script '" + (dir / "late start.txt").string() +
                    "' --screenshot '" + raced.string() + "' --after 7",
                dir / "output.txt");
    ASSERT_EQ(race.exitCode, 0) << race.output;
    fs::path recorded;
    for (const auto& entry : fs::directory_iterator(data / "replays"))
        if (entry.path().filename().string().starts_with("race-")) recorded = entry.path();
    ASSERT_FALSE(recorded.empty()) << "no race was recorded";

    const fs::path shot = dir / "replay.png";
    const RunResult replay = runGame("",
                                     "--data-dir '" + data.string() + "' --replay '" + recorded.string() +
                                         "' --screenshot '" + shot.string() + "' --after 1",
                                     dir / "output.txt");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("replay shown from the race's start"), std::string::npos) << replay.output;
    const Picture picture = load(shot), live = load(raced);
    ASSERT_GT(picture.width, 0) << "no readable screenshot";
    // The badge's gold letters sit under the level, top left; the race itself has none there.
    EXPECT_GT(picture.share(0.02f, 0.2f, 0.18f, 0.26f, gold), 0.02) << "the REPLAY badge";
    EXPECT_LT(live.share(0.02f, 0.2f, 0.18f, 0.26f, gold), 0.005) << "a badge on the live race";
    EXPECT_LT(picture.share(0.35f, 0.08f, 0.65f, 0.2f, gold), 0.01)
        << "the menu's title: the replay opened on the menu";

    std::ofstream(dir / "escape.txt") << "0.3 key Escape\n";
    const fs::path never = dir / "never.png";
    const RunResult ended =
        runGame("",
                "--data-dir '" + data.string() + "' --replay '" + recorded.string() + "' --script '" +
                    (dir / "escape.txt").string() + "' --screenshot '" + never.string() + "' --after 2.5",
                dir / "output.txt");
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    EXPECT_NE(ended.output.find("the replay was ended by the player"), std::string::npos) << ended.output;
    EXPECT_FALSE(fs::exists(never)) << "the replay ran on past the Esc";
}

// A start that is refused writes nothing: the data directory stays as empty as it was.
TEST_F(WindowRun, ARefusedStartLeavesTheDataDirectoryEmpty) {
    struct Refusal {
        const char* why;
        std::string environment, arguments;
        int exitCode;
        const char* says;
    };
    const fs::path data = dir / "data";
    const std::string dataDir = " --data-dir '" + data.string() + "'";
    const std::vector<Refusal> refusals = {
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", dataDir, 3, "no display"},
        {"a bad window size", "", dataDir + " --window 12by9", 2, "usage: racer"},
        {"a render scale out of range", "", dataDir + " --render-scale 3", 2, "usage: racer"},
        {"level 0", "", dataDir + " --level 0", 2, "usage: racer"},
        {"an unknown option after a good one", "", dataDir + " --level 3 --bogus", 2, "usage: racer"},
        {"an unknown RACER_LOG", "RACER_LOG=loud", dataDir, 2, "RACER_LOG takes debug or info"},
        {"a replay that is not one", "", dataDir + " --replay '" + (dir / "drive.txt").string() + "'", 2, "replay"},
        {"a replay that is a folder", "", dataDir + " --replay '" + dir.string() + "'", 2, "not a regular file"},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.why);
        fs::create_directories(data);
        const RunResult run = runGame(c.environment, c.arguments, dir / "output.txt");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_empty(data)) << "something was written before the refusal";
        fs::remove_all(data);
    }
}

}  // namespace
#endif
