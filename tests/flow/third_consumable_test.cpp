// A consumable the game does not have, added from its row alone: the race
// scene, the shop, the keys, spending and the advertisement's grant all walk
// the table of kinds, so the new kind works without a line of game code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/LevelFile.h"
#include "content/LevelTemplate.h"
#include "content/RaceScene.h"
#include "engine/ads/scripted_ad.h"
#include "flow/GameManager.h"
#include "garage/GameData.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "race/ConsumableKinds.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

using NewCarController::GameManager;

constexpr GameData::Key kMagnets{"Magnets", 0};
constexpr GameData::Key kMagnetHintSeen{"HintNoMagnetSeen", 0};

// What the kind's effect was asked to do.
struct MagnetEffect {
    int starts = 0;
    bool running = false;
    engine::Image* countdown = nullptr;
};

ConsumableKind magnetRow(MagnetEffect& effect) {
    return {
        .name = "Magnet",
        .stock = kMagnets,
        .emptyHintSeen = kMagnetHintSeen,
        .packSize = 2,
        .packPrice = 30,
        .seconds = 1.0f,
        .sprite = "coin",
        .timerColour = {1.0f, 1.0f, 1.0f, 1.0f},
        .key = engine::Key::M,
        .gamepadButton = engine::GamepadButton::B,
        .start =
            [&effect](NewCarUserControl&, engine::Image* countdown) {
                effect.starts += 1;
                effect.running = true;
                effect.countdown = countdown;
            },
        .running = [&effect](const NewCarUserControl&) { return effect.running; },
    };
}

const std::string kLongSprint =
    R"({ "name": "Long", "road": { "width": 24, "points": [[0,0,0], [0,0,600], [0,0,1200]] },
    "lanes": [ { "offset": 0, "player": true } ], "checkpoints": [0.1, 0.5], "finish": 0.9 })";

class ThirdConsumable : public ::testing::Test {
protected:
    ThirdConsumable() {
        consumableKinds().push_back(magnetRow(effect));
        magnet = static_cast<Consumable>(consumableKinds().size() - 1);
        levels.push_back(content::levelTemplate(content::parseLevel(kLongSprint, "test")));
        world.addScene(GameManager::kRaceScene, [this](engine::World& w) { content::buildRaceScene(w, levels); });
    }
    ~ThirdConsumable() override { consumableKinds().pop_back(); }

    void openRaceScene() {
        world.loadSceneNow(GameManager::kRaceScene);
        world.frame(testsupport::kFrame);
    }
    engine::Object& named(const char* name) { return engine::require(world.findByName(name), name); }
    void press(const char* name) { named(name).getComponent<engine::Button>()->click(); }
    std::string text(const char* name) { return named(name).getComponent<engine::TextLabel>()->plainText(); }
    bool badgeShown() { return named("Magnet Ad").activeSelf(); }
    void tapKey(engine::Key key) {
        engine::input().keyDown(key);
        world.frame(testsupport::kFrame);
        engine::input().keyUp(key);
        world.frame(testsupport::kFrame);
    }

    MagnetEffect effect;
    Consumable magnet{};
    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    std::vector<engine::Template> levels;
};

TEST_F(ThirdConsumable, IsBoughtCountedSpentAndGrantedLikeTheGamesOwn) {
    GameData::SetCurrentCash(100);
    openRaceScene();
    EXPECT_EQ(text("Magnet Count"), "0");
    EXPECT_TRUE(badgeShown()) << "an empty stock wears the advert badge";

    press("Shop");
    EXPECT_EQ(text("Magnet Reward"), "2");
    EXPECT_NE(text("Magnet Price").find("30"), std::string::npos);
    press("Buy Magnet");
    EXPECT_EQ(GameData::Get(kMagnets), 2);
    EXPECT_EQ(GameData::GetCurrentCash(), 70);
    EXPECT_EQ(text("Magnet Held"), "2");
    EXPECT_EQ(text("Magnet Count"), "2");
    EXPECT_FALSE(badgeShown());
    press("Shop Back");

    world.holdFinger();
    world.run(0.2f);
    ASSERT_TRUE(GameManager::instance->gameStarted);
    press("Magnet");
    EXPECT_EQ(effect.starts, 1);
    EXPECT_EQ(effect.countdown, named("Magnet Timer").getComponent<engine::Image>()) << "its own ring counts down";
    EXPECT_EQ(GameData::Get(kMagnets), 1);
    EXPECT_EQ(text("Magnet Count"), "1");
    press("Magnet");
    EXPECT_EQ(effect.starts, 1) << "a running effect takes no second unit";
    EXPECT_EQ(GameData::Get(kMagnets), 1);

    effect.running = false;
    tapKey(engine::Key::M);
    EXPECT_EQ(effect.starts, 2) << "its key spends one too";
    EXPECT_EQ(GameData::Get(kMagnets), 0);
    EXPECT_EQ(GameData::GetCurrentNitroBoosts(), 0) << "and nothing of the other kinds";
    EXPECT_EQ(GameData::GetCurrentShields(), 0);

    // With none left a press offers the advertisement, whose reward is spent at once.
    effect.running = false;
    world.service<ads::RewardedAds>().useProvider(std::make_unique<ads::ScriptedAd>(2));
    press("Magnet");
    EXPECT_EQ(world.time().timeScale, 0.0f) << "the advertisement pauses the race";
    EXPECT_EQ(text("Pack Hint Text"), "NO MAGNET LEFT: WATCH AN AD FOR 1 OR BUY 2 IN THE SHOP")
        << "and the hint says where packs are";
    world.run(0.1f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(effect.starts, 3);
    EXPECT_EQ(GameData::Get(kMagnets), 0);
    EXPECT_EQ(text("Magnet Count"), "0");
}

}  // namespace
