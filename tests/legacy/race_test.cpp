// A legacy race from the menu to the finish, headless.
#include "tests/legacy/legacy_fixture.h"

namespace legacy_test {
namespace {

TEST_F(LegacyRace, FromTheMenuToTheFinish) {
    load();
    EXPECT_TRUE(panelShown(legacy_rules::MainMenu));
    EXPECT_EQ(LevelManager::Agent->levelPrefabComp->object().name().rfind("Level 1 ", 0), 0u);
    EXPECT_EQ(ui().LevelText.front()->text(), "LEVEL 1");
    ASSERT_EQ(GameManager::instance->carControllers.size(), 2u);
    EXPECT_TRUE(physics(player()).isPlayer);
    EXPECT_TRUE(ai().compareTag("AI"));
    // The cars start on the level's marked spawn points, the player's car on the player's.
    const auto& spots = LevelManager::Agent->levelPrefabComp->carSpawnPoints;
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_TRUE(spots[0]->isPlayer);
    EXPECT_FALSE(spots[1]->isPlayer);
    EXPECT_LT(glm::distance(player().transform().position(), spots[0]->transform().position()), 1.0f);
    EXPECT_LT(glm::distance(ai().transform().position(), spots[1]->transform().position()), 1.0f);

    holdFinger();
    // The menu stays up until the player passes 80 km/h.
    ASSERT_TRUE(runUntil(10.0f, [&] { return physics(player()).speedKmh() > 60.0f; }));
    EXPECT_TRUE(panelShown(legacy_rules::MainMenu));
    EXPECT_FALSE(ai().getComponent<carcontrol::DriveControl>()->hasControl());
    ASSERT_TRUE(runUntil(10.0f, [&] { return panelShown(legacy_rules::Gameplay); }));
    EXPECT_GT(physics(player()).speedKmh(), 80.0f);
    EXPECT_TRUE(ai().getComponent<carcontrol::DriveControl>()->hasControl());

    run(1.0f);
    GameManager& game = GameManager::instance.get();
    EXPECT_EQ(game.rankUIText->text(), std::to_string(game.CurrentRank + 1));
    EXPECT_EQ(game.CurrentSpeed->text(), std::to_string(static_cast<int>(physics(player()).speedKmh())));
    EXPECT_FLOAT_EQ(game.levelFill->fillAmount(), static_cast<float>(physics(player()).trackSample().percent));

    ASSERT_TRUE(runUntil(90.0f, [&] { return ui().Levelfinished; }));
    EXPECT_TRUE(panelShown(legacy_rules::LevelFinish));
    EXPECT_FALSE(panelShown(legacy_rules::Gameplay));
    EXPECT_GT(physics(player()).trackSample().percent, 0.9);
    EXPECT_FALSE(world->findFirst<carcontrol::ChaseCamera>()->follow);
    const int rank = GameManager::instance->CurrentRank;
    EXPECT_EQ(GameManager::instance->TrophyImage->sprite, "rank " + std::to_string(rank + 1));
    run(3.0f);
    EXPECT_LT(std::abs(physics(player()).speedKmh()), 1.0f);  // stopped at the line
}

}  // namespace
}  // namespace legacy_test
