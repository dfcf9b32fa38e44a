// The shop and the settings are panels over the road: every button on them
// clicks before it acts, and a finger on a panel stays off the race behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "garage/SettingsPanel.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "tests/support/race_fixture.h"

namespace {

using NewCarController::GameManager;

class PanelPages : public content_tests::RaceFixture {
protected:
    engine::Object& named(const std::string& name) { return engine::require(world.findByName(name), name.c_str()); }
    // The button of that name on the screen: the settings' own object shares the menu button's name.
    void press(const std::string& name) {
        for (engine::Button* button : world.findAll<engine::Button>())
            if (button->object().name() == name && button->object().activeInHierarchy()) return button->click();
        FAIL() << "no button " << name << " on the screen";
    }
    long clicks() {
        const SettingsPanel& settings = *SettingsPanel::instance;
        const auto& voices = settings.buttonSFXAS->oneShots();
        return std::count_if(voices.begin(), voices.end(),
                             [&](const engine::AudioVoice& voice) { return voice.clip == settings.buttonClickSFX; });
    }
};

TEST_F(PanelPages, ButtonsClickAndTheBackingKeepsTheFingerFromTheRace) {
    build();
    world.run(0.8f);  // the black screen lifts
    struct Panel {
        std::string opener, page;
        std::vector<std::string> buttons;  // the last one closes the page
    };
    const std::vector<Panel> panels{{"Shop", "Shop Page", {"Buy Nitro", "Shop Back"}},
                                    {"Settings", "Settings Page", {"Quality LOW", "Settings Back"}}};
    for (const Panel& panel : panels) {
        press(panel.opener);
        ASSERT_TRUE(named(panel.page).activeSelf());
        world.holdFinger();
        world.run(0.5f);
        world.liftFinger();
        world.frame(testsupport::kFrame);
        EXPECT_FALSE(GameManager::instance->gameStarted) << "a finger on the " << panel.page << " drives nothing";

        for (const std::string& button : panel.buttons) {
            const long before = clicks();
            press(button);
            EXPECT_EQ(clicks(), before + 1) << button << " clicks";
        }
        EXPECT_FALSE(named(panel.page).activeSelf()) << "its back button closes the " << panel.page;
    }

    startRace();
    world.run(0.5f);
    EXPECT_TRUE(GameManager::instance->gameStarted) << "the same finger on the menu starts the race";
}

}  // namespace
