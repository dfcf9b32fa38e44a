// The game loop end to end, headless: the race scene loaded for the saved
// level, a race driven by a held finger, the finish panel's reward, and the
// ways out of a race that load the race scene again.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "engine/ads/scripted_ad.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

using NewCarController::GameManager;
using NewCarController::LevelManager;
using NewCarController::UIManager;

// A straight sprint: the player's lane alone, or with three AI lanes.
std::string sprint(const std::string& name, bool rivals, int length = 160) {
    // Alone on the road the player finishes first at any speed, so tests that need a sure win
    // leave the rivals out.
    const std::string lanes = rivals ? R"([ { "offset": -7.5 }, { "offset": -2.5, "player": true },
                                           { "offset": 2.5 }, { "offset": 7.5 } ])"
                                     : R"([ { "offset": 0, "player": true } ])";
    // The three points lie on one straight line, so the road is as long as the number passed in,
    // and the finish at 0.9 of 160 lies 144 along it.
    const std::string half = std::to_string(length / 2), end = std::to_string(length);
    return R"({ "name": ")" + name + R"(", "road": { "width": 24, "points": [[0,0,0], [0,0,)" + half + "], [0,0," +
           end + R"(]] },
                "lanes": )" +
           lanes + R"(, "checkpoints": [0.1, 0.5], "finish": 0.9 })";
}

// A small loop raced for two laps.
std::string loop(const std::string& name) {
    // Unlike the sprint this track names no finish: it is closed, and the race ends by the count
    // of laps. One rival races beside the player.
    return R"({ "name": ")" + name + R"(", "closed": true, "laps": 2,
                "road": { "width": 24, "points": [[0,0,0], [0,0,60], [40,0,100], [80,0,60], [80,0,0], [40,0,-40]] },
                "lanes": [ { "offset": -2.5, "player": true }, { "offset": 2.5 } ], "checkpoints": [0.0, 0.5] })";
}

// An advertisement that is loaded but cannot start.
class RefusingAd : public ads::AdProvider {
public:
    // Being ready lets the game get as far as opening the advertisement, and the refusal there is
    // what it has to cope with.
    bool ready() const override { return true; }
    bool open(engine::World&) override { return false; }
    bool closed(engine::World&, float) override { return true; }
};

// Runs whole races on a temporary save. A test first sets its levels and any saved values, then
// calls openRaceScene, because the scene is built from both. After that it drives with the finger
// and presses buttons by name.
class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // This value is static and would carry over from the test before.
        GameData::tempDoubleRewardsCash = 0;
        // The builder runs again on every load of the race scene, so it sees the levels as they
        // are at that moment and must not outlive the fixture.
        world.addScene(GameManager::kRaceScene, [this](engine::World& w) { content::buildRaceScene(w, levels); });
    }
    void useLevels(const std::vector<std::string>& jsons) {
        levels.clear();
        for (const std::string& json : jsons)
            levels.push_back(content::levelTemplate(content::parseLevel(json, "test")));
    }
    // The race scene for the saved level, through its first frame.
    void openRaceScene() {
        world.loadSceneNow(GameManager::kRaceScene);
        world.frame(testsupport::kFrame);
    }
    void useAds(std::unique_ptr<ads::AdProvider> provider) {
        world.service<ads::RewardedAds>().useProvider(std::move(provider));
    }
    // These look the instance up on each call, because a reload replaces the objects. A reference
    // kept from before a reload must not be used after it.
    GameManager& manager() { return GameManager::instance.get(); }
    UIManager& hud() { return UIManager::instance.get(); }
    CarSplineMover& player() { return manager().playerSplineMover.get(); }
    std::string spawnedLevel() {
        for (engine::Object* root : world.rootObjects())
            if (root->name().rfind("Level ", 0) == 0 && !root->getComponent<LevelManager>()) return root->name();
        return "";
    }
    void press(const char* name) {
        // The click goes straight to the button and not through a touch, so it leaves a held
        // finger as it is.
        engine::require(world.findByName(name), name).getComponent<engine::Button>()->click();
    }
    // Holds the finger until the player's race is over.
    void raceToTheFinish() {
        world.holdFinger();
        // A failed assertion leaves only this helper and the calling test goes on. The finger is
        // still down afterwards, and the caller has to lift it.
        ASSERT_TRUE(world.runUntil(40.0f, [&] { return manager().gameEnded; })) << "the player never finished";
    }
    // The reload asked for happens at the end of the next frame; the new race starts in the one after.
    void runIntoTheNextScene() { world.run(2 * testsupport::kFrame); }

    // Declared before the world, so it is destroyed after it: whatever the world saves while it is
    // torn down still goes to the temporary store.
    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    std::vector<engine::Template> levels;
};

TEST_F(GameLoop, FreshSaveWinsTheFirstLevelAndNextLoadsTheSecond) {
    useLevels({sprint("First", false), sprint("Second", false)});
    openRaceScene();
    EXPECT_EQ(spawnedLevel(), "Level First");
    EXPECT_TRUE(hud().gameMenuPage->activeInHierarchy());
    EXPECT_FALSE(hud().gamePlayPage->activeInHierarchy());
    EXPECT_EQ(hud().menuLevelIndicator->text(), "LEVEL 1");
    EXPECT_FALSE(hud().bossLevelBadge->activeInHierarchy());
    const int cashBefore = GameData::GetCurrentCash();

    // The press on the menu starts the race and the same held finger drives.
    raceToTheFinish();
    EXPECT_TRUE(manager().gameStarted);
    EXPECT_FALSE(hud().gameMenuPage->activeInHierarchy());
    EXPECT_TRUE(hud().levelFinishPanel->activeInHierarchy());
    EXPECT_EQ(player().myRank, 1);
    EXPECT_EQ(hud().LevelFinishNextButtonText->text(), "NEXT");
    // The save moves on at the finish, before Next is pressed, so the reload only has to read it.
    // Index 1 is shown to the player as LEVEL 2.
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 1);
    world.liftFinger();
    // The reward arrives with the flying coins, so the cash is compared only after they have had
    // time to land.
    world.run(2.0f);
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 100);

    press("Next");
    runIntoTheNextScene();
    EXPECT_EQ(spawnedLevel(), "Level Second");
    EXPECT_EQ(hud().currentLevelIndicator->text(), "LEVEL 2");
    EXPECT_TRUE(hud().gameMenuPage->activeInHierarchy()) << "each race begins on the menu page";
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 100) << "nothing is paid twice";
}

TEST_F(GameLoop, AQuickNextKeepsTheWholeRewardAndPaysItOnce) {
    useLevels({sprint("First", false), sprint("Second", false)});
    openRaceScene();
    const int cashBefore = GameData::GetCurrentCash();
    raceToTheFinish();
    world.liftFinger();
    world.frame(testsupport::kFrame);  // the coins have only begun to scatter
    // Next must pay what the coins have not yet delivered, since the reload takes them away with
    // the scene.
    press("Next");
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 100);
    runIntoTheNextScene();
    // Three more seconds in the new scene would bring to light a payment that came late a second
    // time.
    world.run(3.0f);
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 100);
    EXPECT_EQ(hud().cashTexts.front()->text(), std::to_string(cashBefore + 100));
}

TEST_F(GameLoop, TheFinishSavesTheRewardWithTheNextLevelBeforeAnyCoinLands) {
    useLevels({sprint("First", false), sprint("Second", false)});
    openRaceScene();
    const int cashBefore = GameData::GetCurrentCash();
    raceToTheFinish();
    // A game that ends now, in the coin flight, has been paid for the race it won.
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 100);
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 1);
    EXPECT_EQ(hud().cashTexts.front()->text(), std::to_string(cashBefore)) << "the coins count it up";
    world.liftFinger();
    world.run(2.0f);
    EXPECT_EQ(hud().cashTexts.front()->text(), std::to_string(cashBefore + 100));
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 100);
}

TEST_F(GameLoop, AWinOnADamagedLevelAdvancesFromTheLevelRaced) {
    useLevels({sprint("First", false), sprint("Second", false)});
    for (const int saved : {-1, INT_MIN}) {
        SCOPED_TRACE(saved);
        GameData::SetCurrentLevelIndex(saved);
        openRaceScene();
        EXPECT_EQ(spawnedLevel(), "Level First");
        raceToTheFinish();
        world.liftFinger();
        EXPECT_EQ(GameData::GetCurrentLevelIndex(), 1) << "the next level after level 1";
    }
}

TEST_F(GameLoop, ALossPaysTwentyAndRetryRacesTheSameLevel) {
    useLevels({sprint("First", true), sprint("Second", true)});
    openRaceScene();
    const int cashBefore = GameData::GetCurrentCash();
    world.holdFinger();
    world.frame(testsupport::kFrame);
    world.liftFinger();  // the race has started; the player stays on the line
    // Four seconds let the three rivals pull ahead, so the player, still on the line, ranks last
    // of four.
    world.run(4.0f);
    // The player never reaches the finish here, so the test reports it by hand through the car's
    // body.
    player().carPhysicalBody->object().getComponent<CarPhysicBody>()->levelFinishedCall();
    EXPECT_EQ(player().myRank, 4);
    EXPECT_EQ(hud().winStatusText->text(), "Failed");
    EXPECT_EQ(hud().LevelFinishNextButtonText->text(), "RETRY");
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), 0);

    press("Next");
    runIntoTheNextScene();
    EXPECT_EQ(spawnedLevel(), "Level First");
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 20);
}

TEST_F(GameLoop, ABossLevelRunsTwoLapsAndCountsThem) {
    std::vector<std::string> jsons;
    // Five sprints fill the indices 0 to 4 and put the loop at 5, the sixth level, which the game
    // treats as a boss race.
    for (int i = 0; i < 5; ++i) jsons.push_back(sprint("Sprint " + std::to_string(i), false));
    jsons.push_back(loop("Boss Loop"));
    useLevels(jsons);
    GameData::SetCurrentLevelIndex(5);
    openRaceScene();
    EXPECT_EQ(spawnedLevel(), "Level Boss Loop");
    EXPECT_TRUE(manager().isBossLevel);
    EXPECT_TRUE(hud().lapCounter->activeSelf());
    EXPECT_TRUE(hud().bossLevelBadge->activeInHierarchy()) << "the menu says it is a boss race";
    EXPECT_EQ(hud().currentLapsElapsed->text(), "LAP 0/2");

    world.holdFinger();
    ASSERT_TRUE(world.runUntil(40.0f, [&] { return player().currentLaps == 1; })) << "the first lap never ended";
    EXPECT_FALSE(manager().gameEnded) << "a boss race goes on past its first lap";
    EXPECT_EQ(hud().currentLapsElapsed->text(), "LAP 1/2");
    EXPECT_NEAR(hud().levelFillIndicator->fillAmount(), 0.5f, 0.05f) << "each lap fills half the bar";
    ASSERT_TRUE(world.runUntil(40.0f, [&] { return manager().gameEnded; })) << "the second lap never ended";
    EXPECT_EQ(hud().currentLapsElapsed->text(), "LAP 2/2");
    // Who wins is left open: rank 1 or 2 moves the save on to 6, and a lower rank would leave it
    // at 5.
    EXPECT_EQ(GameData::GetCurrentLevelIndex(), player().myRank <= 2 ? 6 : 5);
}

TEST_F(GameLoop, PastTheLastTemplateTheLevelStepsBackByFive) {
    std::vector<std::string> jsons;
    for (int i = 0; i < 7; ++i) jsons.push_back(sprint("Sprint " + std::to_string(i), false));
    useLevels(jsons);
    // Seven templates: the last five (2..6) cycle, and the label keeps the saved number.
    struct Case {
        int saved;
        const char* spawned;
        const char* label;
    };
    // Past the last template the index steps back by five until it fits: 7 becomes 2, 11 becomes
    // 6, and 12 goes through 7 to 2. Negative values fall to the first level and read LEVEL 1. The
    // largest int less 2 divides evenly by 5, so it lands on 2 as well, and its label is one more
    // than an int can hold, so the sum needs a wider type.
    for (const Case c : {Case{6, "Level Sprint 6", "LEVEL 7"}, Case{7, "Level Sprint 2", "LEVEL 8"},
                         Case{11, "Level Sprint 6", "LEVEL 12"}, Case{12, "Level Sprint 2", "LEVEL 13"},
                         Case{-1, "Level Sprint 0", "LEVEL 1"}, Case{INT_MIN, "Level Sprint 0", "LEVEL 1"},
                         Case{INT_MAX, "Level Sprint 2", "LEVEL 2147483648"}}) {
        SCOPED_TRACE(c.saved);
        GameData::SetCurrentLevelIndex(c.saved);
        // Damaged car, paint and wheel ids too: the race still builds, in the default parts.
        GameData::SetCurrentCarIndex(c.saved);
        GameData::SetCurrentMaterialIndex(c.saved);
        GameData::SetCurrentWheelIndex(c.saved);
        // Every case loads the scene again in the same world, so it also replaces the race of the
        // case before.
        openRaceScene();
        EXPECT_EQ(spawnedLevel(), c.spawned);
        EXPECT_EQ(hud().menuLevelIndicator->text(), c.label);
        EXPECT_EQ(GameData::GetCurrentLevelIndex(), c.saved) << "the save is left as it is";
        EXPECT_EQ(GameData::GetCurrentMaterialIndex(), c.saved);
        EXPECT_TRUE(manager().playerSplineMover) << "the player's car was built";
    }
}

TEST_F(GameLoop, TheDoubleRewardAddsTheRaceRewardAgainAndReloads) {
    useLevels({sprint("First", false), sprint("Second", false)});
    useAds(std::make_unique<ads::ScriptedAd>(3));
    openRaceScene();
    const int cashBefore = GameData::GetCurrentCash();
    raceToTheFinish();
    world.liftFinger();
    // Short enough that the coins are still in the air, so the offer cannot simply be read from
    // the cash gained so far.
    world.run(0.1f);
    engine::Object& offer = hud().doubleRewardButton.get();
    EXPECT_TRUE(offer.activeInHierarchy());
    EXPECT_EQ(hud().doubleRewardText->text(), "+100") << "the claim counts the reward still in flight";

    press("Double Reward");
    EXPECT_EQ(world.time().timeScale, 0.0f) << "the advertisement pauses the game";
    world.run(0.1f);  // it closes, pays and reloads
    runIntoTheNextScene();
    // 100 for the race and 100 for the claim, with the coins in flight neither lost nor paid
    // twice.
    EXPECT_EQ(GameData::GetCurrentCash(), cashBefore + 200);
    // The amount set aside must be back at zero, or a later claim could pay it again.
    EXPECT_EQ(GameData::tempDoubleRewardsCash, 0);
    EXPECT_EQ(spawnedLevel(), "Level Second");
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(GameLoop, AnAdvertisementThatCannotShowGrantsNothingAndLeavesTheGameRunning) {
    useLevels({sprint("First", false), sprint("Second", false)});
    useAds(std::make_unique<RefusingAd>());
    // With no packs in stock the press has to go by way of an advertisement.
    GameData::SetCurrentNitroBoosts(0);
    openRaceScene();
    world.holdFinger();
    world.run(0.5f);
    press("Nitro");
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 0);
    EXPECT_FALSE(player().myCarControl->isInBoost);

    ASSERT_TRUE(world.runUntil(40.0f, [&] { return manager().gameEnded; }));
    world.liftFinger();
    world.run(2.0f);
    // Taken after the coins have landed, so a difference later on could come only from the refused
    // claim.
    const int cash = GameData::GetCurrentCash();
    manager().OnDoubleRewards();
    world.run(0.2f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(GameData::GetCurrentCash(), cash);
    EXPECT_EQ(spawnedLevel(), "Level First") << "a refused claim does not leave the race";
}

TEST_F(GameLoop, NitroSpendsAPackOnceTheRaceRunsAndAnEmptyStockOffersTheCard) {
    // The long road keeps the race going through the first boost, the advertisement and the second
    // boost.
    useLevels({sprint("Long", false, 1200)});
    useAds(std::make_unique<ads::ScriptedAd>(2));
    // One pack, so a single press empties the stock and a later one must bring up the offer.
    GameData::SetCurrentNitroBoosts(1);
    openRaceScene();
    press("Nitro");
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 1) << "nothing is spent before the first drive";

    world.holdFinger();
    world.run(0.2f);
    press("Nitro");
    EXPECT_TRUE(player().myCarControl->isInBoost);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 0);
    EXPECT_EQ(hud().currentNitroBoosts->text(), "0");
    press("Nitro");
    EXPECT_EQ(world.time().timeScale, 1.0f) << "a running boost offers nothing";

    // The offer appears only when no boost is running, so the test waits for this one to end.
    ASSERT_TRUE(world.runUntil(6.0f, [&] { return !player().myCarControl->isInBoost; }));
    EXPECT_TRUE(manager().adIconForNitro->activeSelf()) << "the badge shows once the last pack is used up";
    press("Nitro");
    EXPECT_EQ(world.time().timeScale, 0.0f) << "the card pauses the race";
    world.run(0.1f);
    EXPECT_TRUE(player().myCarControl->isInBoost) << "the granted pack fires at once";
    // The granted pack is spent in the same go, so the stock reads zero again and not one.
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 0);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(GameLoop, KeysWaitWhileTheAdvertisementCoversTheRace) {
    useLevels({sprint("Long", false, 1200)});
    useAds(std::make_unique<ads::ScriptedAd>(30));
    GameData::Set(GameData::kShields, 1);
    openRaceScene();
    world.holdFinger();
    world.run(0.2f);
    press("Nitro");
    ASSERT_EQ(world.time().timeScale, 0.0f) << "the empty stock's card is up";
    for (engine::Key key : {engine::Key::P, engine::Key::S}) {
        engine::input().keyDown(key);
        world.frame(testsupport::kFrame);
        engine::input().keyUp(key);
        world.frame(testsupport::kFrame);
    }
    EXPECT_FALSE(hud().settingsP->activeSelf()) << "no pause panel opens under the card";
    EXPECT_EQ(GameData::Get(GameData::kShields), 1) << "no shield is spent under the card";
    world.run(1.0f);
    EXPECT_EQ(world.time().timeScale, 1.0f) << "the race runs on once the card closes";
    EXPECT_TRUE(player().myCarControl->isInBoost) << "with the granted nitro";
}

TEST_F(GameLoop, HomeOnThePausePanelLeavesTheRaceForTheMenu) {
    useLevels({sprint("First", false)});
    openRaceScene();
    world.holdFinger();
    world.run(0.5f);
    world.liftFinger();
    press("Pause");
    EXPECT_EQ(world.time().timeScale, 0.0f);
    press("Home");
    // The pause has stopped the game's time, yet the reload must still go through, and the new
    // scene must run at normal speed again.
    runIntoTheNextScene();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(hud().gameMenuPage->activeInHierarchy());
    EXPECT_FALSE(manager().gameStarted);
}

}  // namespace
