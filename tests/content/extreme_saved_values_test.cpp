// Every saved integer at the edge of what a save can hold, through a whole
// race and the purchases after it. The sanitizer build halts on a signed
// overflow or a conversion out of range, so finishing is the main check.
#include <climits>

#include "garage/GameData.h"
#include "platform/engine/ui.h"
#include "tests/support/race_fixture.h"

namespace content_tests {
namespace {

class ExtremeSavedValues : public RaceFixture, public ::testing::WithParamInterface<int> {};

void pressEveryBuyButton(engine::World& world) {
    for (engine::Button* button : world.findAll<engine::Button>(true)) {
        const std::string& name = button->object().name();
        const bool buys =
            name.rfind("Buy ", 0) == 0 || (name.size() > 4 && name.compare(name.size() - 4, 4, " Buy") == 0);
        if (buys) button->click();
    }
}

TEST_P(ExtremeSavedValues, AWholeRaceAndThePurchasesAfterItRunOnAnySavedNumber) {
    for (const GameData::Key& key : GameData::kIntegerKeys) GameData::Set(key, GetParam());
    build();
    world.run(0.6f);
    startRace();
    ASSERT_TRUE(world.runUntil(60.0f, [&] { return scene.gameManager->gameEnded; })) << "the player never finished";
    world.run(3.0f);  // the coin flight and its payout

    const int cashBefore = GameData::GetCurrentCash();
    pressEveryBuyButton(world);
    EXPECT_LE(GameData::GetCurrentCash(), cashBefore) << "a purchase paid the player";
}

INSTANTIATE_TEST_SUITE_P(Edges, ExtremeSavedValues, ::testing::Values(INT_MAX, INT_MIN, -1, 1 << 30));

}  // namespace
}  // namespace content_tests
