// A race pauses when the game goes out of sight (a browser tab in the
// background); on the menu page, or after the finish, nothing changes.
#include <gtest/gtest.h>

#include "tests/support/race_fixture.h"

namespace {

class BackgroundPause : public content_tests::RaceFixture {
protected:
    void SetUp() override { build(); }
    void TearDown() override { world.application().inBackground = false; }
    // The frame the backend runs as the game goes out of sight.
    void goToBackground() {
        world.application().inBackground = true;
        world.frame(testsupport::kFrame);
    }
    bool paused() { return scene.ui->settingsP->activeInHierarchy(); }
};

TEST_F(BackgroundPause, ARunningRacePausesAndStaysPausedWhenBack) {
    startRace();
    world.run(1.0f);
    ASSERT_TRUE(scene.gameManager->gameStarted);
    ASSERT_FALSE(paused());
    goToBackground();
    EXPECT_TRUE(paused());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    world.application().inBackground = false;
    world.run(0.5f);
    EXPECT_TRUE(paused()) << "back in sight, the race waits on the pause panel";
    scene.ui->ResumeGame();
    goToBackground();
    EXPECT_TRUE(paused()) << "it pauses again the next time";
}

TEST_F(BackgroundPause, TheMenuPageIsLeftAsItIs) {
    goToBackground();
    EXPECT_FALSE(paused());
    EXPECT_TRUE(scene.ui->gameMenuPage->activeInHierarchy());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
