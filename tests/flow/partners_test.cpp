#include <gtest/gtest.h>

#include <string>

#include <climits>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/particles.h"
#include "platform/engine/ui.h"
#include "presentation/CameraSplineMover.h"
#include "race/CarSplineMover.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

using NewCarController::GameManager;
using NewCarController::UIManager;

// The store is declared before the world, so it is in place when the world is constructed and is
// destroyed only after the world is gone.
class PartnersTest : public ::testing::Test {
protected:
    engine::TextLabel& label(const char* name) { return world.createObject(name).addComponent<engine::TextLabel>(); }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
};

TEST_F(PartnersTest, AdvertBadgeShowsOnlyWhileTheStockIsUsedUp) {
    auto& manager = world.createObject("manager").addComponent<GameManager>();
    engine::Object& nitro = world.createObject("nitro ad");
    engine::Object& shield = world.createObject("shield ad");
    manager.adIconForNitro = nitro;
    manager.adIconForShield = shield;
    struct Case {
        int count;
        bool isNitro;
        bool nitroShown;
        bool shieldShown;
    };
    nitro.setActive(false);
    shield.setActive(false);
    for (const Case c : {Case{0, true, true, false}, Case{-1, false, true, true}, Case{1, true, false, true},
                         Case{3, false, false, false}}) {
        manager.CheckToActivateAdIcon(c.count, c.isNitro);
        EXPECT_EQ(nitro.activeSelf(), c.nitroShown) << c.count;
        EXPECT_EQ(shield.activeSelf(), c.shieldShown) << c.count;
    }
}

TEST_F(PartnersTest, RanksByProgressAndThePlayersLeadWinsATie) {
    auto& manager = world.createObject("manager").addComponent<GameManager>();
    std::vector<CarSplineMover*> cars;
    for (float progress : {0.3f, 0.5f, 0.302f, 0.1f}) {
        auto& car = world.createObject("car").addComponent<CarSplineMover>();
        car.percentageOfTrackDone = progress;
        manager.carSplineMovers.emplace_back(car);
        cars.push_back(&car);
    }
    cars[0]->isPlayer = true;
    // The test adds the lead of 0.002 by hand, so the player stands at 0.302 against 0.3 for car
    // 2. The order is then 0.5, 0.302, 0.3, 0.1, which makes the player second.
    cars[0]->percentageOfTrackDone = 0.3f + 0.002f;  // the player's lead at the same point as car 2
    cars[2]->percentageOfTrackDone = 0.3f;
    EXPECT_EQ(manager.calculateRank(), 2);
    EXPECT_EQ(cars[1]->myRank, 1);
    EXPECT_EQ(cars[2]->myRank, 3);
    EXPECT_EQ(cars[3]->myRank, 4);
    // calculateRank reorders carSplineMovers itself, so the leader is at the front afterwards. The
    // local cars vector keeps the order of creation, and the checks above index that one.
    EXPECT_EQ(manager.carSplineMovers.front().ptr(), cars[1]);
}

// In a boss race laps come first: a car a lap ahead leads wherever it is on the lap.
TEST_F(PartnersTest, BossRacesRankByLapsThenProgress) {
    auto& manager = world.createObject("manager").addComponent<GameManager>();
    struct Car {
        int laps;
        float progress;
        bool player;
    };
    std::vector<CarSplineMover*> cars;
    for (const Car c : {Car{1, 0.1f, true}, Car{0, 0.9f, false}, Car{0, 0.05f, false}, Car{1, 0.3f, false}}) {
        auto& car = world.createObject("car").addComponent<CarSplineMover>();
        car.currentLaps = c.laps;
        car.percentageOfTrackDone = c.progress;
        car.isPlayer = c.player;
        manager.carSplineMovers.emplace_back(car);
        cars.push_back(&car);
    }
    EXPECT_EQ(manager.calculateRank(), 3) << "on one lap's progress alone";
    manager.isBossLevel = true;
    EXPECT_EQ(manager.calculateRank(), 2);
    EXPECT_EQ(cars[3]->myRank, 1);
    EXPECT_EQ(cars[1]->myRank, 3) << "far round its first lap, but a lap behind";
    EXPECT_EQ(cars[2]->myRank, 4);
}

TEST(LevelTemplates, PastTheLastTheIndexStepsBackByFiveAndSmallListsWrap) {
    struct Case {
        std::int64_t index;
        std::size_t count;
        std::size_t expected;
    };
    for (const Case c : {Case{0, 12, 0}, Case{11, 12, 11}, Case{12, 12, 7}, Case{15, 12, 10}, Case{17, 12, 7},
                         Case{INT_MAX, 12, 7 + (INT_MAX - 7) % 5}, Case{-3, 12, 0}, Case{6, 6, 1}, Case{10, 6, 5},
                         Case{3, 3, 0}, Case{7, 5, 2}}) {
        EXPECT_EQ(NewCarController::levelTemplateFor(c.index, c.count), c.expected) << c.index << " of " << c.count;
        if (c.count > 5 && c.index >= 0) {
            EXPECT_EQ(c.expected % 5, static_cast<std::size_t>(c.index % 5)) << "boss levels stay boss levels";
        }
    }
    EXPECT_THROW(NewCarController::levelTemplateFor(0, 0), engine::ContentError);
}

TEST(DebugLevelField, TakesWholeDecimalNumbersFromZeroOnly) {
    using NewCarController::parseLevelIndex;
    EXPECT_EQ(parseLevelIndex("0"), 0);
    EXPECT_EQ(parseLevelIndex("12"), 12);
    EXPECT_EQ(parseLevelIndex("2147483647"), INT_MAX);
    // The whole text has to be digits and the value has to fit an int: 2147483648 is one past the
    // largest, and a leading space, a sign or a trailing letter is enough to refuse it.
    for (const char* bad : {"", "-1", "2147483648", "1.5", "7a", " 3", "+", "abc"})
        EXPECT_FALSE(parseLevelIndex(bad).has_value()) << bad;
}

TEST_F(PartnersTest, TheDebugLevelFieldSavesAWholeNumberAndAnythingElseAsTheFirstLevel) {
    auto& manager = world.createObject("manager").addComponent<GameManager>();
    auto& field = world.createObject("level field").addComponent<engine::InputField>();
    manager.levelInputField = field;
    struct Case {
        const char* text;
        int saved;
        bool warned;
    };
    for (const Case c : {Case{"7", 7, false}, Case{"-3", 0, true}, Case{"seven", 0, true}, Case{"", 0, false}}) {
        SCOPED_TRACE(c.text);
        GameData::SetCurrentLevelIndex(99);
        engine::log::clear();
        field.setText(c.text);
        manager.DummyLoadlevel();
        EXPECT_EQ(GameData::GetCurrentLevelIndex(), c.saved);
        bool warned = false;
        for (const engine::LogLine& line : engine::log::lines())
            warned = warned || line.text == "Input text is not a valid integer.";
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(PartnersTest, ADoubleRewardClaimNeverTakesCashAway) {
    auto& ui = world.createObject("hud").addComponent<UIManager>();
    GameData::SetCurrentCash(600);
    GameData::tempDoubleRewardsCash = -400;  // 500 spent, 100 won
    // The claim drops a negative pending amount instead of adding it, and still clears it, so it
    // cannot be counted by a later claim.
    ui.OnDoubleRewards();
    EXPECT_EQ(GameData::GetCurrentCash(), 600);
    EXPECT_EQ(GameData::tempDoubleRewardsCash, 0);
}

TEST_F(PartnersTest, StartWithoutThePlayersControlKeepsTheMenu) {
    auto& ui = world.createObject("hud").addComponent<UIManager>();
    ui.gameMenuPage = world.createObject("menu");
    ui.Player = world.createObject("car without control");
    ui.StartGame();
    EXPECT_TRUE(ui.gameMenuPage->activeSelf());
}

TEST_F(PartnersTest, LapTextCountsToTwo) {
    auto& ui = world.createObject("hud").addComponent<UIManager>();
    ui.currentLapsElapsed = label("laps");
    ui.lapSideHeading = "LAP";
    ui.setLapsElapsed(1);
    EXPECT_EQ(ui.currentLapsElapsed->text(), "LAP 1/2");
}

struct FinishCase {
    int rank;
    int coins;
    const char* status;
    const char* next;
    int reward;
};

class FinishPanelTest : public PartnersTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishPanelTest, ShowsRankAndPaysTheRewardThroughTheCoins) {
    const FinishCase c = GetParam();
    UIManager* ui = nullptr;
    world.build([&] {
        auto& hud = world.createObject("hud").addComponent<UIManager>();
        hud.cashPanel = world.createObject("cash panel");
        hud.levelFinishPanel = world.createObject("finish panel");
        hud.levelFinishPanel->setActive(false);
        hud.rankImage = world.createObject("badge").addComponent<engine::Image>();
        hud.rankSprites = {"first", "second", "third", "fourth"};
        hud.winStatusText = label("status");
        hud.LevelFinishNextButtonText = label("next");
        hud.rewardCoinsText = label("reward");
        hud.cashTexts.emplace_back(label("cash"));
        hud.targetCurencyImage = world.createObject("cash icon");
        hud.targetCurencyImage->transform().setPosition({500.0f, 900.0f, 0.0f});
        for (int i = 0; i < c.coins; ++i) {
            engine::Object& coin = world.createObject("coin");
            coin.setActive(false);
            hud.dummyCurrencyImages.emplace_back(coin);
        }
        ui = &hud;
    });
    GameData::SetCurrentCash(0);
    GameData::tempDoubleRewardsCash = 0;
    world.frame(1.0f / 60.0f);

    ui->ActicvateFinishPanel(c.rank);
    EXPECT_TRUE(ui->levelFinishPanel->activeSelf());
    // A rank past the badges keeps the image as it was and still pays.
    const std::size_t badge = static_cast<std::size_t>(c.rank - 1);
    EXPECT_EQ(ui->rankImage->sprite, badge < ui->rankSprites.size() ? ui->rankSprites[badge] : "");
    EXPECT_EQ(ui->winStatusText->text(), c.status);
    EXPECT_EQ(ui->LevelFinishNextButtonText->text(), c.next);
    EXPECT_EQ(ui->rewardCoinsText->text(), std::to_string(c.reward));

    EXPECT_EQ(GameData::GetCurrentCash(), c.reward) << "the reward is saved before any coin flies";
    // The coins count it up; without coins it shows at once.
    EXPECT_EQ(ui->cashTexts[0]->text(), c.coins ? "0" : std::to_string(c.reward));

    const int share = c.coins ? c.reward / c.coins : 0;
    const int remainder = c.reward - share * c.coins;
    // Scatter and launches take 0.05 s per coin each; the remainder lands after the last launch,
    // before the first coin arrives a second after its launch.
    world.run(0.1f * c.coins + 0.05f);
    EXPECT_EQ(ui->cashTexts[0]->text(), std::to_string(remainder));
    world.run(1.5f);
    EXPECT_EQ(GameData::GetCurrentCash(), c.reward);
    EXPECT_EQ(GameData::tempDoubleRewardsCash, c.reward);
    EXPECT_EQ(ui->cashTexts[0]->text(), std::to_string(c.reward));
    for (const auto& coin : ui->dummyCurrencyImages) EXPECT_FALSE(coin->activeSelf());
}

TEST_F(PartnersTest, AWinOnTheLargestCashKeepsIt) {
    auto& ui = world.createObject("hud").addComponent<UIManager>();
    ui.cashTexts.emplace_back(label("cash"));
    GameData::SetCurrentCash(INT_MAX);
    world.frame(1.0f / 60.0f);
    ui.ActicvateFinishPanel(1);
    world.run(1.0f);
    EXPECT_EQ(GameData::GetCurrentCash(), INT_MAX);
    EXPECT_EQ(ui.cashTexts[0]->text(), std::to_string(INT_MAX));
}

INSTANTIATE_TEST_SUITE_P(Ranks, FinishPanelTest,
                         ::testing::Values(FinishCase{1, 8, "Finished", "NEXT", 100},
                                           FinishCase{2, 1, "Finished", "NEXT", 100},
                                           FinishCase{3, 8, "Failed", "RETRY", 20},
                                           FinishCase{4, 0, "Failed", "RETRY", 20},
                                           FinishCase{5, 8, "Failed", "RETRY", 20}));

TEST_F(PartnersTest, CameraStreaksFollowSpeedAndStopAtTheFinish) {
    engine::Object& rig = world.createObject("rig");
    auto& camera = rig.addComponent<CameraSplineMover>();
    auto& streaks = world.createObject("streaks").addComponent<engine::ParticleSystem>();
    camera.particleCameraSpeed = streaks;
    // The rate is 1.5 for each unit of speed above 15, held between 0 and 45: 30 gives 15 x 1.5 =
    // 22.5, 45 reaches the upper limit and 90 stays there.
    for (auto [speed, rate] : {std::pair{10.0f, 0.0f}, {15.0f, 0.0f}, {30.0f, 22.5f}, {45.0f, 45.0f}, {90.0f, 45.0f}}) {
        camera.EmitCameraSpeedParticles(speed);
        EXPECT_FLOAT_EQ(streaks.rateOverTime(), rate) << speed;
    }
    streaks.play();
    camera.stopSpeedParticles();
    EXPECT_FALSE(streaks.isEmitting());
}

TEST_F(PartnersTest, CameraBindsThePlayerAndGlidesOverTheFinishAfterwards) {
    engine::Object& player = world.createObject("player");
    player.setTag("Player");
    auto& car = player.addComponent<CarSplineMover>();
    car.setEnabled(false);  // only the camera's target here: a car without a follower cannot drive
    engine::Object& finish = world.createObject("finish");
    finish.setTag("Finish");
    finish.transform().setPosition({0.0f, 0.0f, 100.0f});
    auto& camera = world.createObject("rig").addComponent<CameraSplineMover>();
    camera.finalHeight = 10.0f;
    camera.finalCamSpeed = 2.0f;

    // Nothing hands the camera its player or its finish, so both tagged objects must exist before
    // this call. It links camera and car in both directions and takes finalPos from the finish,
    // raised by finalHeight: 0 + 10 at z = 100.
    camera.loadPlayerInCamera();
    EXPECT_EQ(camera.carMover.ptr(), &car);
    EXPECT_EQ(car.cameraMover.ptr(), &camera);
    EXPECT_EQ(camera.finalPos, glm::vec3(0.0f, 10.0f, 100.0f));

    // A long frame lands the rig on the car; a crash leaves the chase as it is.
    player.transform().setPosition({3.0f, 0.0f, 20.0f});
    camera.Crush();
    world.frame(1.0f / 10.0f);
    EXPECT_EQ(camera.transform().position(), glm::vec3(3.0f, 0.0f, 20.0f));

    // With following off, the rig heads for finalPos and no longer takes its rotation from the
    // car. The player is turned by 90 degrees first, so a rig that still copied the car would fail
    // the last check.
    camera.isFollowing = false;
    const glm::quat held = camera.transform().rotation();
    player.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    world.run(5.0f);
    EXPECT_NEAR(glm::distance(camera.transform().position(), camera.finalPos), 0.0f, 0.01f);
    EXPECT_EQ(camera.transform().rotation(), held);
}

}  // namespace
