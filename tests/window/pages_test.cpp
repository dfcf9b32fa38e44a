// The game's pages in a real window: the menu after the start-up card, the
// race page once a finger holds, the pause panel, and the finish panel of a
// short race, each checked where its parts should show.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/Levels.h"
#include "tests/window/game_window.h"

namespace {

using namespace game_window;

// Interface orange and yellow (buttons, nitro, progress), unlike road, grass and sky.
bool warm(int r, int g, int b) { return r > 200 && b < 130 && r > g; }

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: scripts/test.sh runs these under Xvfb";
        scratch.emplace();
    }
    // The game at 800x450 with this script, its screenshot taken after `seconds`.
    Picture shoot(const std::string& name, const std::string& script, double seconds,
                  const std::string& environment = "") {
        const fs::path dir = scratch->path;
        const fs::path data = dir / name;
        fs::create_directories(data);
        std::ofstream(dir / (name + ".txt")) << script;
        const fs::path shot = dir / (name + ".png");
        const RunResult run = runGame(environment,
                                      "--data-dir '" + data.string() + "' --window 800x450 --script '" +
                                          (dir / (name + ".txt")).string() + "' --screenshot '" + shot.string() +
                                          "' --after " + std::to_string(seconds),
                                      dir / (name + ".log"));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // One store, the one asked for: nothing saved at exit may open the default one.
        std::size_t stores = 0;
        for (std::size_t at = run.output.find("saved data:"); at != std::string::npos;
             at = run.output.find("saved data:", at + 1))
            ++stores;
        EXPECT_EQ(stores, 1u) << run.output;
        if (const char* keep = std::getenv("RACER_KEEP_SHOTS"))
            fs::copy_file(shot, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
        return load(shot);
    }
    std::optional<ScratchDirectory> scratch;
};

TEST_F(Pages, MenuRacePauseAndFinishShowWhereTheyShould) {
    // The start-up card lasts two seconds; the race scene's cover lifts half a second later.
    const Picture menu = shoot("menu", "", 3.2);
    ASSERT_GT(menu.width, 0);
    EXPECT_GT(menu.share(0.35f, 0.08f, 0.65f, 0.22f, gold), 0.05) << "the title over the road";
    EXPECT_GT(menu.share(0.1f, 0.85f, 0.9f, 0.98f, roadGrey), 0.4) << "the road behind the menu";

    // Four seconds in, the bar shows a good part of level 1 driven even on a busy machine's frames.
    const Picture race = shoot("race", "2.6 down 0.5 0.45\n", 6.6);
    ASSERT_GT(race.width, 0);
    EXPECT_LT(race.share(0.35f, 0.08f, 0.65f, 0.22f, gold), 0.01) << "the menu has gone";
    EXPECT_GT(race.share(0.04f, 0.83f, 0.16f, 0.99f, warm), 0.1) << "the nitro button";
    EXPECT_GT(race.share(0.3f, 0.02f, 0.7f, 0.08f, warm), 0.005) << "the progress bar has begun to fill";

    const Picture paused = shoot("pause", "2.6 down 0.5 0.45\n3.6 up\n4.0 down 0.92 0.95\n4.1 up\n", 4.8);
    ASSERT_GT(paused.width, 0);
    EXPECT_GT(paused.share(0.38f, 0.34f, 0.62f, 0.46f, white), 0.05) << "PAUSED";
    EXPECT_LT(paused.brightness(0.0f, 0.5f, 1.0f, 1.0f), race.brightness(0.0f, 0.5f, 1.0f, 1.0f) * 0.8)
        << "the cover darkens the race";

    // Short levels under the shipped names, so the race ends in a few seconds.
    const fs::path levels = scratch->path / "levels";
    fs::create_directories(levels);
    for (const std::string& file : content::levelFileNames())
        std::ofstream(levels / file) << R"({ "name": "Short", "road": { "width": 24, "points": [[0,0,0], [0,0,200]] },
            "lanes": [ { "offset": -7.5 }, { "offset": -2.5, "player": true }, { "offset": 2.5 }, { "offset": 7.5 } ],
            "checkpoints": [0.1, 0.5], "finish": 0.9 })";
    const Picture finish = shoot("finish", "2.6 down 0.5 0.45\n", 13.0, "RACER_LEVELS_DIR='" + levels.string() + "'");
    ASSERT_GT(finish.width, 0);
    EXPECT_GT(finish.share(0.38f, 0.05f, 0.62f, 0.18f, gold), 0.05) << "the result over the finish panel";
    EXPECT_GT(finish.share(0.42f, 0.82f, 0.58f, 0.94f, warm), 0.3) << "the NEXT button";
}

}  // namespace
#endif
