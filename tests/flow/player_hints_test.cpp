// The hints a new player gets once: the lane hint on the first race and after
// its first crash, the empty-pack hint on a press with none in stock; each
// saved as seen, so a later launch shows it no more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "engine/ads/scripted_ad.h"
#include "flow/GameManager.h"
#include "flow/PlayerHints.h"
#include "garage/GameData.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CarState.h"
#include "race/NewCarUserControl.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

using NewCarController::FadingHint;
using NewCarController::GameManager;
using NewCarController::PlayerHints;

// A long straight with a crate on the player's lane: a player who holds on meets it, and meets it again after the
// respawn at the checkpoint behind it.
const std::string kCrateAhead =
    R"({ "name": "Crate", "road": { "width": 24, "points": [[0,0,0], [0,0,600], [0,0,1200]] },
    "lanes": [ { "offset": -4 }, { "offset": 4, "player": true } ], "checkpoints": [0.02, 0.6],
    "obstacles": [ { "at": 0.08, "offset": 4 } ], "finish": 0.95 })";

class PlayerHintsTest : public ::testing::Test {
protected:
    PlayerHintsTest() {
        levels.push_back(content::levelTemplate(content::parseLevel(kCrateAhead, "test")));
        // No advertisement pauses the race after an empty press, unless a test offers one.
        world.service<ads::RewardedAds>().useProvider(nullptr);
        world.addScene(GameManager::kRaceScene, [this](engine::World& w) { content::buildRaceScene(w, levels); });
    }

    // A new race scene, as NEXT or the next launch opens it, up to the first drive.
    void startRace() {
        world.liftFinger();
        world.loadSceneNow(GameManager::kRaceScene);
        world.run(0.6f);  // the black screen lifts
        ASSERT_FALSE(laneHintShown()) << "no hint over the menu";
        world.holdFinger();
        fingerAt_ = 0.5f;
        ASSERT_TRUE(world.runUntil(1.0f, [&] { return GameManager::instance->gameStarted; }));
        world.frame(testsupport::kFrame);
    }
    PlayerHints& hints() { return engine::require(world.findFirst<PlayerHints>(), "PlayerHints"); }
    CarSplineMover& car() { return GameManager::instance->playerSplineMover.get(); }
    engine::Object& named(const char* name) { return engine::require(world.findByName(name), name); }
    bool laneHintShown() { return named("Lane Hint").activeInHierarchy(); }
    bool packHintShown() { return named("Pack Hint").activeInHierarchy(); }
    std::string packHintText() { return named("Pack Hint Text").getComponent<engine::TextLabel>()->plainText(); }
    // Drags the held finger sideways by this share of the screen over a few frames, as a player does.
    void dragSideways(float share) {
        const glm::vec2 screen(engine::input().screenSize());
        const float from = fingerAt_;
        for (int i = 1; i <= 10; ++i) {
            fingerAt_ = from + share * static_cast<float>(i) / 10.0f;
            engine::input().touchMove(0, {screen.x * fingerAt_, screen.y * 0.5f});
            world.frame(testsupport::kFrame);
        }
    }
    bool crashed() { return car().currentCarState == CarState::Crushed; }
    void crashAndRespawn() {
        ASSERT_TRUE(world.runUntil(20.0f, [&] { return crashed(); })) << "the car never met the crate";
        world.frame(testsupport::kFrame);
        EXPECT_FALSE(laneHintShown()) << "a car thrown off has no lane to change";
        ASSERT_TRUE(world.runUntil(1.5f, [&] { return !crashed(); }));
        world.frame(testsupport::kFrame);
    }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    std::vector<engine::Template> levels;
    float fingerAt_ = 0.5f;  // across the screen, as a share of its width
};

TEST_F(PlayerHintsTest, TheLaneHintShowsOnAFreshSaveFadesAfterALaneChangeAndNeverComesBack) {
    startRace();
    ASSERT_TRUE(laneHintShown());
    EXPECT_EQ(named("Lane Hint Text").getComponent<engine::TextLabel>()->text(), "DRAG OR USE ← → TO CHANGE LANE");
    EXPECT_FALSE(engine::isPointerOverUI(named("Lane Hint").getComponent<engine::Widget>()->screenRect().center()))
        << "a finger on the hint still drives";

    dragSideways(0.02f);
    EXPECT_FALSE(hints().laneHint.fading()) << "a wobble is no lane change";
    dragSideways(-0.3f);
    ASSERT_GE(std::abs(car().turnDelta), PlayerHints::kLaneChangeMetres);
    EXPECT_TRUE(hints().laneHint.fading()) << "in the frame the car crossed";
    world.run(FadingHint::kFadeSeconds / 2.0f);
    EXPECT_GT(hints().laneHint.strength(), 0.2f);
    EXPECT_LT(hints().laneHint.strength(), 0.8f);
    EXPECT_EQ(GameData::Get(GameData::kHintLaneChangeSeen), 0) << "seen once it has faded";
    world.run(FadingHint::kFadeSeconds / 2.0f + 0.1f);
    EXPECT_FALSE(laneHintShown());
    EXPECT_EQ(GameData::Get(GameData::kHintLaneChangeSeen), 1);

    dragSideways(0.3f);  // back in line with the crate
    crashAndRespawn();
    EXPECT_FALSE(laneHintShown()) << "learnt: the crash brings it back no more";

    store.reopen();
    startRace();
    world.run(1.0f);
    EXPECT_FALSE(laneHintShown());
}

TEST_F(PlayerHintsTest, ANewPlayerWhoNeverSteersGetsItBackOnceAfterTheFirstCrashAndAgainNextRace) {
    startRace();
    ASSERT_TRUE(laneHintShown());
    crashAndRespawn();
    EXPECT_TRUE(laneHintShown()) << "back after the first crash";
    crashAndRespawn();
    world.run(0.5f);
    EXPECT_FALSE(laneHintShown()) << "only once after a crash";
    EXPECT_EQ(GameData::Get(GameData::kHintLaneChangeSeen), 0) << "never steered: not learnt";

    startRace();
    EXPECT_TRUE(laneHintShown()) << "the next race teaches it again";
}

TEST_F(PlayerHintsTest, AnEmptyPackPressExplainsThePackOnceForEachKind) {
    startRace();
    for (const Consumable kind : consumablesInPlay()) {
        const ConsumableKind& row = consumableKind(kind);
        SCOPED_TRACE(std::string(row.name));
        GameManager::instance->consumables.spendOrOffer(kind);
        ASSERT_TRUE(packHintShown());
        EXPECT_EQ(packHintText(), PlayerHints::emptyPackText(row));
        EXPECT_NE(packHintText().find("SHOP"), std::string::npos);
        world.run(PlayerHints::kPackHintSeconds + FadingHint::kFadeSeconds + 0.1f);
        EXPECT_FALSE(packHintShown());
        EXPECT_EQ(GameData::Get(row.emptyHintSeen), 1);

        GameManager::instance->consumables.spendOrOffer(kind);
        world.frame(testsupport::kFrame);
        EXPECT_FALSE(packHintShown()) << "told once";
    }
    EXPECT_EQ(PlayerHints::emptyPackText(consumableKind(Consumable::Nitro)),
              "NO NITRO LEFT: WATCH AN AD FOR 1 OR BUY 3 IN THE SHOP");
}

TEST_F(PlayerHintsTest, ThePackHintWaitsOutTheAdvertisementItsPressOffers) {
    // Open for longer than the hint's whole time.
    world.service<ads::RewardedAds>().useProvider(std::make_unique<ads::ScriptedAd>(300));
    startRace();
    GameManager::instance->consumables.spendOrOffer(Consumable::Shield);
    ASSERT_EQ(world.time().timeScale, 0.0f) << "the advertisement is up";
    EXPECT_TRUE(packHintShown());
    world.run(5.1f);
    ASSERT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(GameManager::instance->myPlayerCarControl->isInShield) << "the granted shield went up";
    world.run(PlayerHints::kPackHintSeconds - 0.5f);
    EXPECT_TRUE(packHintShown()) << "the hint's time runs in the race, not under the advertisement";
    world.run(1.0f + FadingHint::kFadeSeconds);
    EXPECT_FALSE(packHintShown());
    EXPECT_EQ(GameData::Get(GameData::kHintNoShieldSeen), 1);
}

TEST_F(PlayerHintsTest, APackHintTakenOffByAnotherKindsHintComesAgain) {
    startRace();
    GameManager::instance->consumables.spendOrOffer(Consumable::Nitro);
    world.run(0.5f);
    GameManager::instance->consumables.spendOrOffer(Consumable::Shield);
    EXPECT_EQ(packHintText(), PlayerHints::emptyPackText(consumableKind(Consumable::Shield)));
    world.run(PlayerHints::kPackHintSeconds + FadingHint::kFadeSeconds + 0.1f);
    EXPECT_EQ(GameData::Get(GameData::kHintNoShieldSeen), 1);
    EXPECT_EQ(GameData::Get(GameData::kHintNoNitroSeen), 0) << "the nitro's had no time of its own";

    GameManager::instance->consumables.spendOrOffer(Consumable::Nitro);
    EXPECT_TRUE(packHintShown());
}

TEST_F(PlayerHintsTest, TheFinishTakesTheHintsOffAndALaneChangeJustBeforeItStillCounts) {
    startRace();
    GameManager::instance->consumables.spendOrOffer(Consumable::Nitro);
    dragSideways(-0.3f);
    ASSERT_TRUE(hints().laneHint.fading());
    car().carPhysicalBody->object().getComponent<CarPhysicBody>()->levelFinishedCall();
    world.frame(testsupport::kFrame);
    ASSERT_TRUE(GameManager::instance->gameEnded);
    EXPECT_FALSE(laneHintShown());
    EXPECT_FALSE(packHintShown());
    EXPECT_EQ(GameData::Get(GameData::kHintLaneChangeSeen), 1);
}

}  // namespace
