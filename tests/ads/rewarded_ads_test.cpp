#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/ads/reward_break.h"
#include "engine/ads/scripted_ad.h"
#include "engine/backend/headless/input_script.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "tests/support/test_world.h"

namespace {

class RewardedAdsTest : public ::testing::Test {
protected:
    ads::RewardedAds& service() { return world.service<ads::RewardedAds>(); }
    testsupport::TestWorld world;
};

TEST_F(RewardedAdsTest, CallbackRunsOnceOnTheLoopAfterTheAdCloses) {
    service().useProvider(std::make_unique<ads::ScriptedAd>(3));
    std::vector<bool> pauses;
    service().onPause = [&](bool paused) { pauses.push_back(paused); };
    int calls = 0;
    float timeScaleSeenByCallback = -1;
    ASSERT_TRUE(service().isLoaded());
    ASSERT_TRUE(service().show([&] {
        ++calls;
        timeScaleSeenByCallback = world.time().timeScale;
    }));
    EXPECT_EQ(calls, 0) << "never inside show";
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(service().isLoaded()) << "one at a time";
    EXPECT_FALSE(service().show([] {}));

    world.frames(2);
    EXPECT_EQ(calls, 0);
    world.frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeScaleSeenByCallback, 1.0f);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    world.frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(service().isLoaded());
}

TEST_F(RewardedAdsTest, AnAdThatNeverClosesNeverCallsBack) {
    service().useProvider(std::make_unique<ads::ScriptedAd>(std::nullopt));
    int calls = 0;
    ASSERT_TRUE(service().show([&] { ++calls; }));
    world.frames(600);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(service().showing());
}

TEST_F(RewardedAdsTest, NothingLoadedMeansNothingShown) {
    service().useProvider(std::make_unique<ads::ScriptedAd>(1, /*loaded=*/false));
    EXPECT_FALSE(service().isLoaded());
    int calls = 0;
    EXPECT_FALSE(service().show([&] { ++calls; }));
    world.frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(RewardedAdsTest, TheEnvironmentCanSwitchAdsOff) {
    ::setenv("RACER_ADS", "off", 1);
    EXPECT_EQ(ads::providerFromEnvironment(), nullptr);
    ::unsetenv("RACER_ADS");
    EXPECT_NE(ads::providerFromEnvironment(), nullptr);
}

TEST_F(RewardedAdsTest, RewardBreakClosesAfterItsRealSecondsDespiteThePause) {
    auto card = std::make_unique<ads::RewardBreak>(2.0f);
    ads::RewardBreak& provider = *card;
    service().useProvider(std::move(card));
    int calls = 0;
    ASSERT_TRUE(service().show([&] { ++calls; }));
    ASSERT_NE(provider.card(), nullptr);
    EXPECT_TRUE(engine::isPointerOverUI({5, 5})) << "the card covers the whole screen";
    world.frames(110);  // 1.83 s at time scale 0
    EXPECT_EQ(calls, 0);
    world.frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(provider.card(), nullptr);
    world.frames(1);
    EXPECT_FALSE(engine::isPointerOverUI({5, 5}));
}

TEST_F(RewardedAdsTest, RewardBreakClosesByItsButton) {
    auto card = std::make_unique<ads::RewardBreak>(30.0f);
    ads::RewardBreak& provider = *card;
    service().useProvider(std::move(card));
    int calls = 0;
    ASSERT_TRUE(service().show([&] { ++calls; }));
    world.frames(1);
    const glm::vec2 button = provider.closeButton()->getComponent<engine::Widget>()->screenRect().center();
    engine::headless::InputScript().tap(0, button).play(world.service<engine::Input>());
    world.frames(4);
    EXPECT_EQ(calls, 1);
}

}  // namespace
