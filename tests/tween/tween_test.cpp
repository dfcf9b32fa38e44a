#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/tween.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kFrame = 1 / 60.f;

class TweenTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
    engine::Object& coin = world.createObject("coin");
};

TEST_F(TweenTest, MoveReachesItsTargetAtItsDurationAndCallsBackOnce) {
    int completions = 0;
    tween::move(coin, {10, 0, 0}, 1.0f).setOnComplete([&] { ++completions; });
    world.frames(30);
    const float halfway = coin.transform().position().x;
    EXPECT_GT(halfway, 5.0f) << "ease-out covers more than half the way in half the time";
    EXPECT_LT(halfway, 10.0f);
    world.frames(29);
    EXPECT_LT(coin.transform().position().x, 10.0f);
    EXPECT_EQ(completions, 0);
    world.frames(1);
    EXPECT_EQ(coin.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    world.frames(10);
    EXPECT_EQ(completions, 1);
}

// Started from a component's frame update, as the game's routines do: the
// frame it starts in takes no time off it.
class Launcher : public engine::Component {
public:
    int completions = 0;
    void onFrame(float) override {
        if (launched) return;
        launched = true;
        tween::move(object(), {0, 4, 0}, 1.0f).setOnComplete([this] { ++completions; });
    }
    bool launched = false;
};

TEST_F(TweenTest, ATweenStartedInsideAFrameStillTakesItsWholeDuration) {
    auto& launcher = coin.addComponent<Launcher>();
    world.frames(60);  // the launch frame, then 59 more
    EXPECT_EQ(launcher.completions, 0);
    world.frames(1);
    EXPECT_EQ(launcher.completions, 1);
    EXPECT_EQ(coin.transform().position(), glm::vec3(0, 4, 0));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    int completions = 0;
    tween::scale(coin, 0.5f, 1.5f).setOnComplete([&] { ++completions; });
    world.frames(10);
    const glm::vec3 frozen = coin.transform().localScale();
    world.time().timeScale = 0.0f;
    world.frames(200);
    EXPECT_EQ(coin.transform().localScale(), frozen);
    EXPECT_EQ(completions, 0);
    world.time().timeScale = 1.0f;
    world.frames(80);
    EXPECT_EQ(coin.transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsSilently) {
    int completions = 0;
    tween::move(coin, {10, 0, 0}, 1.0f).setOnComplete([&] { ++completions; });
    world.frames(10);
    world.destroy(coin);
    world.frames(100);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.service<tween::Tweens>().runningCount(), 0u);
}

TEST_F(TweenTest, AnimationRestartsByIdFiresOnPlayAndPausesWhileDisabled) {
    auto& pulse = coin.addComponent<tween::TweenAnimation>();
    pulse.id = "coinHit";
    pulse.property = tween::Property::Scale;
    pulse.endValue = glm::vec3(2.0f);
    pulse.duration = 0.5f;
    pulse.autoPlay = false;
    int plays = 0, completions = 0;
    pulse.onPlay.push_back([&] { ++plays; });
    pulse.onComplete.push_back([&] { ++completions; });

    world.frames(5);
    EXPECT_EQ(coin.transform().localScale(), glm::vec3(1.0f)) << "not played yet";
    pulse.restartById("other");
    EXPECT_EQ(plays, 0);
    pulse.restartById("coinHit");
    EXPECT_EQ(plays, 1);
    world.frames(10);
    pulse.setEnabled(false);
    const glm::vec3 paused = coin.transform().localScale();
    world.frames(60);
    EXPECT_EQ(coin.transform().localScale(), paused);
    pulse.setEnabled(true);
    world.frames(20);
    EXPECT_EQ(coin.transform().localScale(), glm::vec3(2.0f));
    EXPECT_EQ(completions, 1);

    pulse.restartById("coinHit");  // back to the start, and play again
    EXPECT_EQ(coin.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(plays, 2);
}

}  // namespace
