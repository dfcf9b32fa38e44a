#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "garage/GameData.h"
#include "garage/GaragePanel.h"
#include "garage/SkinItem.h"
#include "garage/Upgrades.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

// Buttons per tab; the helpers below also use it as their loop limit.
constexpr int kButtons = 10;

// The garage with its three tabs of ten buttons, hidden until a test opens it; re-dressing is recorded.
class GarageTest : public ::testing::Test {
protected:
    GarageTest() {
        world.build([&] {
            panelObject = &world.createObject("Garage");
            // Switched off before the panel is added, so that the tabs and the callback are filled
            // in before the first opening.
            panelObject->setActive(false);
            panel = &panelObject->addComponent<GaragePanel>();
            // The order must match the TabSelectType values, because tab() and the selectTab calls
            // use the enum value as the position in tabData.
            const std::pair<TabSelectType, CarUpgradeType> tabs[] = {
                {TabSelectType::CarBody, CarUpgradeType::CarBody},
                {TabSelectType::WheelBody, CarUpgradeType::Wheel},
                {TabSelectType::SkinTexture, CarUpgradeType::Paint}};
            for (auto [tabType, part] : tabs) {
                GaragePanel::TabData tab;
                tab.tabType = tabType;
                tab.selectedTab = world.createObject("Highlight", &panelObject->transform());
                tab.buttonsView = world.createObject("Buttons", &panelObject->transform());
                for (int i = 0; i < kButtons; ++i) {
                    auto& item = world.createObject("Item", &tab.buttonsView->transform()).addComponent<SkinItem>();
                    item.upgradeType = part;
                    item.icon_ = world.createObject("Icon", &item.transform()).addComponent<engine::Image>();
                    item.selectedObjects = world.createObject("Chosen", &item.transform());
                    item.unSelectedObjects = world.createObject("Not Chosen", &item.transform());
                    tab.selectableSkinButtons.emplace_back(item);
                    // A distinct text for each position, so a test can tell that button 3 was
                    // given icon 3.
                    tab.icons.push_back("icon " + std::to_string(i));
                }
                // The tab is moved in once it is complete; the local one is not used again.
                panel->tabData.push_back(std::move(tab));
            }
            panel->updateCar = [this](CarUpgradeType type, int id) { changes.emplace_back(type, id); };
        });
    }

    // Opening takes a frame as well, so work the panel leaves until the next update is done before
    // a test looks.
    void open() {
        panelObject->setActive(true);
        world.frame(testsupport::kFrame);
    }
    void close() {
        panelObject->setActive(false);
        world.frame(testsupport::kFrame);
    }
    GaragePanel::TabData& tab(TabSelectType type) { return panel->tabData[static_cast<std::size_t>(type)]; }
    SkinItem& button(TabSelectType type, int i) {
        // Unlike tab(), the position comes from a plain int, which must lie in 0 to kButtons - 1.
        return tab(type).selectableSkinButtons[static_cast<std::size_t>(i)].get();
    }
    // Lists the positions visible on screen. Buttons of a closed tab do not count, so a test
    // selects the tab first.
    std::vector<int> shownButtons(TabSelectType type) {
        std::vector<int> shown;
        for (int i = 0; i < kButtons; ++i)
            if (button(type, i).object().activeInHierarchy()) shown.push_back(i);
        return shown;
    }
    // Looks at each button's own state, so it also works for a tab that is closed. On the way it
    // checks that exactly one of the two marker objects is on.
    std::vector<int> markedButtons(TabSelectType type) {
        std::vector<int> marked;
        for (int i = 0; i < kButtons; ++i) {
            const bool chosen = button(type, i).selectedObjects->activeSelf();
            EXPECT_NE(chosen, button(type, i).unSelectedObjects->activeSelf());
            if (chosen) marked.push_back(i);
        }
        return marked;
    }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    engine::Object* panelObject = nullptr;
    GaragePanel* panel = nullptr;
    // The reported part and id of each change, in the order the calls arrive.
    std::vector<std::pair<CarUpgradeType, int>> changes;
};

constexpr TabSelectType kTabs[] = {TabSelectType::CarBody, TabSelectType::WheelBody, TabSelectType::SkinTexture};

TEST_F(GarageTest, AFreshSaveShowsTheFirstItemOfEachTabMarked) {
    open();
    EXPECT_EQ(GaragePanel::instance.ptr(), panel);
    EXPECT_TRUE(tab(TabSelectType::CarBody).buttonsView->activeSelf()) << "the garage opens on the bodies";
    for (TabSelectType type : kTabs) {
        SCOPED_TRACE(static_cast<int>(type));
        // Each tab is opened before its buttons are read, as those of the other tabs are hidden.
        panel->selectTab(static_cast<int>(type));
        // A fresh save has an unlock count of 1 per part, which shows button 0 alone.
        EXPECT_EQ(shownButtons(type), std::vector<int>{0});
        EXPECT_EQ(markedButtons(type), std::vector<int>{0});
        EXPECT_EQ(button(type, 3).icon_->sprite, "icon 3");
        EXPECT_EQ(button(type, 3).id, 3);
    }
}

TEST_F(GarageTest, OpeningATabHidesTheOthersButtonsAndHighlight) {
    open();
    panel->selectTab(static_cast<int>(TabSelectType::WheelBody));
    EXPECT_FALSE(tab(TabSelectType::CarBody).selectedTab->activeSelf());
    EXPECT_FALSE(tab(TabSelectType::CarBody).buttonsView->activeSelf());
    // Hiding the parent view is enough to hide the buttons under it.
    EXPECT_TRUE(shownButtons(TabSelectType::CarBody).empty());
    EXPECT_TRUE(tab(TabSelectType::WheelBody).selectedTab->activeSelf());
    EXPECT_TRUE(tab(TabSelectType::WheelBody).buttonsView->activeSelf());
}

// Opened once, closed, then a car unlocked on the upgrade screen: the next opening shows and marks the new car.
TEST_F(GarageTest, AfterACarUnlockEachTabShowsTheNewItemMarked) {
    open();
    // Closed before the unlock is saved, so the new item can only come from what the second
    // opening reads.
    close();
    saveNextCarUnlock();
    open();
    for (TabSelectType type : kTabs) {
        SCOPED_TRACE(static_cast<int>(type));
        panel->selectTab(static_cast<int>(type));
        // One unlock raises each count from 1 to 2, showing buttons 0 and 1, and the new item 1 is
        // also the one worn.
        EXPECT_EQ(shownButtons(type), (std::vector<int>{0, 1}));
        EXPECT_EQ(markedButtons(type), std::vector<int>{1});
    }
}

TEST_F(GarageTest, ATapWearsTheItemAndMovesOnlyItsTabsMark) {
    saveNextCarUnlock();  // body, wheel and paint 1 worn
    open();
    panel->selectTab(static_cast<int>(TabSelectType::SkinTexture));
    // Only the paint index goes from 1 to 0; body and wheel stay at 1 in the save and in their
    // marks.
    button(TabSelectType::SkinTexture, 0).SelectThis();
    EXPECT_EQ(GameData::GetCurrentMaterialIndex(), 0);
    EXPECT_EQ(GameData::GetCurrentCarIndex(), 1);
    EXPECT_EQ(GameData::GetCurrentWheelIndex(), 1);
    EXPECT_EQ(markedButtons(TabSelectType::SkinTexture), std::vector<int>{0});
    EXPECT_EQ(markedButtons(TabSelectType::CarBody), std::vector<int>{1});
    EXPECT_EQ(markedButtons(TabSelectType::WheelBody), std::vector<int>{1});

    panel->selectTab(static_cast<int>(TabSelectType::WheelBody));
    button(TabSelectType::WheelBody, 0).SelectThis();
    EXPECT_EQ(GameData::GetCurrentWheelIndex(), 0);
    // Exactly two entries, one per tap: opening the garage and changing tabs must not report a
    // change.
    EXPECT_EQ(changes,
              (std::vector<std::pair<CarUpgradeType, int>>{{CarUpgradeType::Paint, 0}, {CarUpgradeType::Wheel, 0}}));
}

TEST_F(GarageTest, ACountPastTheButtonsShowsTheButtonsThereAre) {
    // The count of 40 is limited by the ten buttons built, so all ten show and no position beyond
    // them is used.
    GameData::SetCarBodyUnlocks(40);
    open();
    EXPECT_EQ(shownButtons(TabSelectType::CarBody).size(), static_cast<std::size_t>(kButtons));
}

}  // namespace
