#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "garage/GameData.h"
#include "garage/UpgradeCarButton.h"
#include "garage/UpgradeCarClass.h"
#include "garage/Upgrades.h"
#include "garage/UpgradesBarIndicator.h"
#include "platform/engine.h"
#include "platform/engine/store.h"
#include "platform/engine/ui.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

extern char** environ;

namespace {

// Goes before every numeric price, so a price of 20 is expected as this text followed by 20. The
// word MAX is shown without it.
constexpr const char* kCash = "<sprite name=\"cash\">";

// The upgrade screen with its three buttons, hidden until a test opens it; the scene's side is recorded.
class UpgradesTest : public ::testing::Test {
protected:
    // The screen object is made inactive before its component is added, and no frame runs here.
    // Progress that a test saves between this constructor and open() is therefore what the buttons
    // show first.
    UpgradesTest() {
        world.build([&] {
            screenObject = &world.createObject("Upgrades");
            screenObject->setActive(false);
            screen = &screenObject->addComponent<UpgradeCarClass>();
            screen->carIconSprites = {"car 1", "car 2", "car 3", "car 4"};
            screen->carsInContent = 4;
            showroom = &world.createObject("Showroom");
            // Starts hidden so that a test can see the opening screen turn it on.
            showroom->setActive(false);
            screen->CarRenderer = showroom;
            // This order fixes the indices behind handling(), power() and maxSpeed(); change them
            // together.
            for (auto type :
                 {CarUpgradeButtonType::Handling, CarUpgradeButtonType::Power, CarUpgradeButtonType::MaxSpeed}) {
                auto& button =
                    world.createObject("Upgrade", &screenObject->transform()).addComponent<UpgradeCarButton>();
                button.myButtonUpgradeType = type;
                button.cashIcon = kCash;
                button.carUpgradeLevelIndicator = world.createObject("Bar").addComponent<engine::Image>();
                button.currentCostOfUpgrade = world.createObject("Price").addComponent<engine::TextLabel>();
                button.currentLevelIndicator = world.createObject("Level").addComponent<engine::TextLabel>();
                screen->upgradeCarButtons.emplace_back(button);
                buttons.push_back(&button);
            }
            screen->scene.playNoCashPopup = [this] { ++noCashPopups; };
            // Unlike the other callbacks, this one changes saved data: it adds the signed amount
            // it is given to the cash. The cash checks in the tests therefore depend on what the
            // screen passes here.
            screen->scene.updateCashTexts = [](int added) {
                GameData::SetCurrentCash(GameData::GetCurrentCash() + added);
            };
            screen->scene.showNewCarUnlocked = [this](const std::string& icon) { newCarIcons.push_back(icon); };
            screen->scene.dressPlayerCars = [this](int body, int paint, int wheel) {
                dressed.push_back({body, paint, wheel});
            };
        });
    }

    // The frame after activation is needed for the buttons to fill their labels from the saved
    // progress.
    void open() {
        screenObject->setActive(true);
        world.frame(testsupport::kFrame);
    }
    // Hiding and showing again makes the buttons refresh, which changes both the label form and
    // the price rule compared with the state right after a purchase.
    void reopen() {
        screenObject->setActive(false);
        open();
    }
    UpgradeCarButton& handling() { return *buttons[0]; }
    UpgradeCarButton& power() { return *buttons[1]; }
    UpgradeCarButton& maxSpeed() { return *buttons[2]; }

    // Compares the whole text, so the difference between "LVL 1" after a refresh and "LVL.1" after
    // a purchase matters.
    static void expectShows(UpgradeCarButton& button, const std::string& level, const std::string& price, float fill) {
        EXPECT_EQ(button.currentLevelIndicator->text(), level);
        EXPECT_EQ(button.currentCostOfUpgrade->text(), price);
        EXPECT_FLOAT_EQ(button.carUpgradeLevelIndicator->fillAmount(), fill);
    }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    engine::Object* screenObject = nullptr;
    engine::Object* showroom = nullptr;
    UpgradeCarClass* screen = nullptr;
    std::vector<UpgradeCarButton*> buttons;
    int noCashPopups = 0;
    std::vector<std::string> newCarIcons;
    // One entry for each call, in the order body, paint, wheel.
    std::vector<std::array<int, 3>> dressed;
};

TEST_F(UpgradesTest, PricesAndLevelsOnAFreshSave) {
    open();
    EXPECT_EQ(UpgradeCarClass::instance.ptr(), screen);
    EXPECT_TRUE(showroom->activeSelf());
    for (UpgradeCarButton* button : buttons) expectShows(*button, "LVL 1", std::string(kCash) + "20", 0.0f);

    // One click and what must be true after it; the price is that of the next purchase, not the
    // one just paid.
    struct Step {
        UpgradeCarButton* button;
        int cashAfter;
        const char* level;
        int price;
        float fill;
    };
    GameData::SetCurrentCash(200);
    // The first purchase after a refresh pays 5 x L + 20, every further one 15 x L + 20.
    for (const Step& s : {Step{&handling(), 180, "LVL.1", 35, 0.5f}, Step{&handling(), 145, "LVL.2", 50, 1.0f},
                          Step{&power(), 125, "LVL.1", 35, 0.5f}}) {
        // Handling costs 20 at level 0, leaving 180, and then asks 15 x 1 + 20 = 35. That leaves
        // 145 and the next price is 15 x 2 + 20 = 50. Power has its own level and again starts at
        // 20, leaving 125. A tier holds two levels at first, so one purchase fills half the bar.
        SCOPED_TRACE(s.cashAfter);
        s.button->upgradeButtonClicked();
        EXPECT_EQ(GameData::GetCurrentCash(), s.cashAfter);
        expectShows(*s.button, s.level, std::string(kCash) + std::to_string(s.price), s.fill);
    }
    EXPECT_EQ(GameData::GetHandlingStatus(), 2);
    EXPECT_EQ(GameData::GetPowerStatus(), 1);
    EXPECT_EQ(GameData::GetMaxSpeedStatus(), 0);

    // A full upgrade clicked with cash enough charges nothing; the tier is not complete yet.
    handling().upgradeButtonClicked();
    EXPECT_EQ(GameData::GetCurrentCash(), 125);
    EXPECT_EQ(GameData::GetHandlingStatus(), 2);

    reopen();
    // A refreshed label counts from 1, so status 2 reads "LVL 3", and its price drops from 50 to 5
    // x 2 + 20 = 30. Power at status 1 reads "LVL 2" and costs 25.
    expectShows(handling(), "LVL 3", std::string(kCash) + "30", 1.0f);
    expectShows(power(), "LVL 2", std::string(kCash) + "25", 0.5f);
    EXPECT_EQ(noCashPopups, 0);
    EXPECT_TRUE(newCarIcons.empty());
}

TEST_F(UpgradesTest, WithoutCashNothingIsBoughtAndThePopupShowsEvenOnAFullUpgrade) {
    // One less than the lowest price of 20, so no button can sell. Handling is already full, yet
    // its click must also raise the popup, because lack of cash is reported before fullness
    // counts.
    GameData::SetCurrentCash(19);
    GameData::SetHandlingStatus(2);
    open();
    for (UpgradeCarButton* button : buttons) button->upgradeButtonClicked();
    EXPECT_EQ(noCashPopups, 3);
    EXPECT_EQ(GameData::GetCurrentCash(), 19);
    EXPECT_EQ(GameData::GetHandlingStatus(), 2);
    EXPECT_EQ(GameData::GetPowerStatus(), 0);
    expectShows(power(), "LVL 1", std::string(kCash) + "20", 0.0f);
}

TEST_F(UpgradesTest, CompletingTheTierUnlocksTheNextCarAndStartsANewTier) {
    GameData::SetHandlingStatus(2);
    GameData::SetPowerStatus(2);
    GameData::SetMaxSpeedStatus(1);
    GameData::SetCurrentCash(100);
    open();
    // The only level still open in this tier costs 5 x 1 + 20 = 25, which turns 100 into 75, and
    // buying it triggers the unlock within the same click.
    maxSpeed().upgradeButtonClicked();

    EXPECT_EQ(GameData::GetCurrentCash(), 75);
    EXPECT_EQ(GameData::GetCarBodyUnlocks(), 2);
    EXPECT_EQ(GameData::GetWheelBodyUnlocks(), 2);
    EXPECT_EQ(GameData::GetSkinUnlocks(), 2);
    EXPECT_EQ(GameData::GetHandlingStatus() + GameData::GetPowerStatus() + GameData::GetMaxSpeedStatus(), 0);
    EXPECT_EQ(GameData::GetMaxUpgradeLevels(), 6);
    // Unlocks are counts while worn parts are ids from 0: with two bodies unlocked, the newest has
    // id 1 and its icon is "car 2".
    EXPECT_EQ(GameData::GetCurrentCarIndex(), 1);
    EXPECT_EQ(GameData::GetCurrentMaterialIndex(), 1);
    EXPECT_EQ(GameData::GetCurrentWheelIndex(), 1);
    EXPECT_EQ(newCarIcons, std::vector<std::string>{"car 2"});
    EXPECT_EQ(dressed, (std::vector<std::array<int, 3>>{{1, 1, 1}}));
    // There is no reopen() before this check, so the unlock itself has to refresh all three
    // buttons.
    for (UpgradeCarButton* button : buttons) expectShows(*button, "LVL 1", std::string(kCash) + "20", 0.0f);

    // The second tier takes 3 x 6 purchases.
    GameData::SetCurrentCash(10000);
    // Taking the buttons in turn raises them evenly, and the tier completes only on the eighteenth
    // click. One button costs at most 20 + 35 + 50 + 65 + 80 + 95 = 345, so the cash cannot run
    // out.
    for (int purchase = 0; purchase < 18; ++purchase) buttons[purchase % 3]->upgradeButtonClicked();
    EXPECT_EQ(GameData::GetCarBodyUnlocks(), 3);
    EXPECT_EQ(GameData::GetMaxUpgradeLevels(), 10);
    EXPECT_EQ(newCarIcons.back(), "car 3");
}

// At the last car the content can dress, the buttons read MAX and take nothing.
TEST_F(UpgradesTest, AtTheLastCarTheButtonsReadMaxAndTakeNoCash) {
    GameData::SetCarBodyUnlocks(3);
    GameData::SetHandlingStatus(6);
    GameData::SetPowerStatus(6);
    GameData::SetMaxSpeedStatus(5);
    GameData::SetMaxUpgradeLevels(6);
    GameData::SetCurrentCash(500);
    open();
    maxSpeed().upgradeButtonClicked();  // unlocks car 3 of ids 0..3, the last
    EXPECT_EQ(GameData::GetCarBodyUnlocks(), 4);
    ASSERT_EQ(newCarIcons, std::vector<std::string>{"car 4"});
    for (UpgradeCarButton* button : buttons) expectShows(*button, "MAX", "MAX", 1.0f);

    const int cash = GameData::GetCurrentCash();
    // Clicks are tried with no cash and then with plenty: the first must not raise the popup and
    // the second must not charge anything.
    GameData::SetCurrentCash(0);
    for (UpgradeCarButton* button : buttons) button->upgradeButtonClicked();
    GameData::SetCurrentCash(cash);
    for (UpgradeCarButton* button : buttons) button->upgradeButtonClicked();
    reopen();
    for (UpgradeCarButton* button : buttons) expectShows(*button, "MAX", "MAX", 1.0f);
    EXPECT_EQ(GameData::GetCurrentCash(), cash);
    EXPECT_EQ(noCashPopups, 0);
    EXPECT_EQ(GameData::GetCarBodyUnlocks(), 4);
    EXPECT_EQ(GameData::GetHandlingStatus(), 0);
    EXPECT_EQ(newCarIcons.size(), 1u);

    // Fewer icons than cars also ends the chain: no unlock without its popup icon.
    screen->carIconSprites.resize(2);
    // Two cars are unlocked, so the next would have id 2, but only icons 0 and 1 remain. The
    // button reads MAX although carsInContent still says 4.
    GameData::SetCarBodyUnlocks(2);
    reopen();
    expectShows(power(), "MAX", "MAX", 1.0f);
}

TEST_F(UpgradesTest, TheBarsShowWhatTheRefreshedButtonsShow) {
    GameData::SetPowerStatus(1);
    GameData::SetMaxUpgradeLevels(6);
    open();
    for (UpgradeCarButton* button : buttons) {
        // The bar works out its text and fill from the saved data by itself, so this comparison
        // keeps the two displays in step. Power at 1 of 6 must read "LVL 2" and be one sixth full
        // in both.
        auto& bar = world.createObject("Bar").addComponent<UpgradesBarIndicator>();
        bar.targetUpgradeType = button->myButtonUpgradeType;
        bar.barFillIndicator = world.createObject("Fill").addComponent<engine::Image>();
        bar.currentUpgradeIndicator = world.createObject("Text").addComponent<engine::TextLabel>();
        bar.carsOffered = 4;
        bar.upgradeFillIndicator();
        EXPECT_EQ(bar.currentUpgradeIndicator->text(), button->currentLevelIndicator->text());
        EXPECT_FLOAT_EQ(bar.barFillIndicator->fillAmount(), button->carUpgradeLevelIndicator->fillAmount());
        GameData::SetCarBodyUnlocks(4);
        bar.upgradeFillIndicator();
        EXPECT_EQ(bar.currentUpgradeIndicator->text(), "MAX");
        // Put back for the next round, whose bar is compared with a button last refreshed when one
        // car was unlocked.
        GameData::SetCarBodyUnlocks(1);
    }
}

// Any saved number, as an edited or damaged save may hold it: prices, levels
// and the tier check stay inside an int (UBSan halts otherwise), and a
// purchase never pays the player.
TEST_F(UpgradesTest, ExtremeSavedValuesNeverOverflowNorMakeAPurchasePay) {
    for (const GameData::Key& key : GameData::kIntegerKeys) {
        for (int value : {INT_MAX, INT_MIN, -1, 1 << 30}) {
            SCOPED_TRACE(std::string(key.name) + " = " + std::to_string(value));
            for (const GameData::Key& reset : GameData::kIntegerKeys) GameData::Set(reset, reset.defaultValue);
            GameData::Set(key, value);
            if (key.name != GameData::kCash.name) GameData::SetCurrentCash(INT_MAX);
            reopen();
            for (int click = 0; click < 4; ++click) {
                for (UpgradeCarButton* button : buttons) {
                    const int cashBefore = GameData::GetCurrentCash();
                    button->upgradeButtonClicked();
                    EXPECT_LE(GameData::GetCurrentCash(), cashBefore);
                    EXPECT_GE(button->currentCost, 20);
                }
            }
        }
    }
}

// --- a kill inside the unlock -------------------------------------------------

struct SavedProgress {
    int unlocks[3];
    int levels[3];
    int fullLevel;
    int worn[3];
    bool operator==(const SavedProgress&) const = default;
};

SavedProgress readProgress() {
    return {{GameData::GetCarBodyUnlocks(), GameData::GetWheelBodyUnlocks(), GameData::GetSkinUnlocks()},
            {GameData::GetHandlingStatus(), GameData::GetPowerStatus(), GameData::GetMaxSpeedStatus()},
            GameData::GetMaxUpgradeLevels(),
            {GameData::GetCurrentCarIndex(), GameData::GetCurrentMaterialIndex(), GameData::GetCurrentWheelIndex()}};
}

// The two states a kill may leave: the tier fully bought with the first car, and the same save
// after its unlock. A mixture, such as two bodies unlocked with levels still at 2, equals neither.
constexpr SavedProgress kTierBought{{1, 1, 1}, {2, 2, 2}, 2, {0, 0, 0}};
constexpr SavedProgress kCarUnlocked{{2, 2, 2}, {0, 0, 0}, 6, {1, 1, 1}};

void saveTierBought() {
    // The reset has to be one batch as well, because the child can be killed here too and a
    // half-written reset would look like a broken unlock.
    engine::store().batch([] {
        GameData::SetCarBodyUnlocks(1);
        GameData::SetWheelBodyUnlocks(1);
        GameData::SetSkinUnlocks(1);
        GameData::SetHandlingStatus(2);
        GameData::SetPowerStatus(2);
        GameData::SetMaxSpeedStatus(2);
        GameData::SetMaxUpgradeLevels(2);
        GameData::SetCurrentCarIndex(0);
        GameData::SetCurrentMaterialIndex(0);
        GameData::SetCurrentWheelIndex(0);
    });
}

// Unlocks the first car over and over until it is killed.
TEST(UpgradesChildProcess, DISABLED_UnlocksUntilKilled) {
    // This loop has no end, hence the DISABLED_ prefix: googletest leaves such tests out of a
    // normal run, and the parent starts this one by name.
    for (;;) {
        saveTierBought();
        saveNextCarUnlock();
    }
}

TEST(UpgradesKill, AKilledUnlockLeavesTheWholeUnlockOrNoneOfIt) {
    testing_store::TemporaryStore temporary;
    saveTierBought();
    int unlockedSeen = 0;
    for (int round = 0; round < 8; ++round) {
        engine::closeStore();
        const pid_t child = testing_store::startTestInChildProcess("UpgradesChildProcess.DISABLED_UnlocksUntilKilled",
                                                                   temporary.directory());
        ASSERT_GT(child, 0);
        // Kills land at different moments of the loop: the process start takes about as long as a few rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + 37 * round));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        temporary.reopen();
        const SavedProgress saved = readProgress();
        EXPECT_TRUE(saved == kTierBought || saved == kCarUnlocked) << "round " << round;
        unlockedSeen += saved == kCarUnlocked;
    }
    RecordProperty("UnlockedStatesSeen", unlockedSeen);
}

}  // namespace
