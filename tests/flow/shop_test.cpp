#include <gtest/gtest.h>

#include <string>

#include "content/ShopPage.h"
#include "flow/GameManager.h"
#include "flow/ShopButton.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace {

using NewCarController::GameManager;
using NewCarController::ShopButton;
using NewCarController::UIManager;

// The shop page under a HUD, beside a race manager holding the advert badges.
class ShopScene {
public:
    ShopScene(int cash, int nitro = 0, int shields = 0) {
        // The amounts are saved before the world is built, so the components find them in place
        // when they start.
        GameData::SetCurrentCash(cash);
        GameData::SetCurrentNitroBoosts(nitro);
        GameData::SetCurrentShields(shields);
        world.build([&] {
            engine::Object& canvas = world.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            auto& race = world.createObject("Race Manager").addComponent<GameManager>();
            // One chained assignment gives the race manager and the scene the same badge object,
            // so the test can watch what the manager switches.
            race.adIconForNitro = nitroAd = world.createObject("Nitro Ad");
            race.adIconForShield = shieldAd = world.createObject("Shield Ad");
            engine::Object& hud = world.createObject("HUD", &canvas.transform());
            hud.addComponent<engine::Widget>().stretch();
            ui = hud.addComponent<UIManager>();
            page = content::buildShopPage(world, hud, ui.get());
        });
        // Only the badges are wanted of the race manager; its per-frame race work needs cars.
        GameManager::instance->setEnabled(false);
        // The flag picks the badge: true for nitro, false for shields. Each is set from its
        // starting count, and the tests expect a badge to show at a count of 0 or less.
        GameManager::instance->CheckToActivateAdIcon(nitro, true);
        GameManager::instance->CheckToActivateAdIcon(shields, false);
        world.frame(1.0f / 60.0f);
        page->setActive(true);
        // This total is a static that outlives a scene; without the reset, the second case of a
        // table would start at the -50 left by the first.
        GameData::tempDoubleRewardsCash = 0;
    }
    engine::Button& buyButton(const std::string& item) {
        for (engine::Button* button : world.findAll<engine::Button>(true))
            if (button->object().name() == "Buy " + item) return *button;
        // A missing button stops the test with its name in the message, as there is no object to
        // return a reference to.
        throw std::runtime_error("no button Buy " + item);
    }
    std::string text(const std::string& name) {
        for (engine::TextLabel* label : world.findAll<engine::TextLabel>(true))
            if (label->object().name() == name) return label->plainText();
        // A text no label is expected to hold, so a missing label fails the comparison and shows
        // why.
        return "<none>";
    }
    // Takes the parents into account: an object that is on under a hidden parent counts as not
    // shown.
    static bool shown(const engine::Ref<engine::Object>& object) { return object->activeInHierarchy(); }
    bool popupShown() { return shown(ui->noCashPopupObj); }

    testsupport::TestWorld world;
    engine::Ref<UIManager> ui;
    engine::Ref<engine::Object> page, nitroAd, shieldAd;
};

class ShopTest : public ::testing::Test {
protected:
    testing_store::TemporaryStore store;
};

// One row: the amounts before the click, the amounts after it, and whether the no-cash popup is
// expected.
struct Purchase {
    const char* name;
    const char* item;
    int cash, nitro, shields;
    int cashAfter, nitroAfter, shieldsAfter;
    bool refused;
};

TEST_F(ShopTest, APurchaseGivesThePackTakesThePriceAndHidesTheBadge) {
    // The price is 50 and a pack holds 3. With 120 cash and no shields, a purchase leaves 70 cash
    // and 3 shields; with 49 cash nothing changes and the popup shows.
    const Purchase cases[] = {
        {"exactly the price buys nitro", "Nitro", 50, 0, 0, 0, 3, 0, false},
        {"more than the price buys a shield", "Shield", 120, 1, 0, 70, 1, 3, false},
        {"one short of the price buys nothing", "Nitro", 49, 0, 2, 49, 0, 2, true},
        {"no cash buys no shield", "Shield", 0, 4, 0, 0, 4, 0, true},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScene shop(c.cash, c.nitro, c.shields);
        // Cleared after the scene is built, so the first line found below comes from the click.
        engine::log::clear();
        shop.buyButton(c.item).click();

        EXPECT_EQ(GameData::GetCurrentCash(), c.cashAfter);
        EXPECT_EQ(GameData::GetCurrentNitroBoosts(), c.nitroAfter);
        EXPECT_EQ(GameData::GetCurrentShields(), c.shieldsAfter);
        EXPECT_EQ(shop.text("Shop Cash Amount"), std::to_string(c.cashAfter));
        EXPECT_EQ(shop.text("Nitro Held"), std::to_string(c.nitroAfter));
        EXPECT_EQ(shop.text("Shield Held"), std::to_string(c.shieldsAfter));
        EXPECT_EQ(ShopScene::shown(shop.nitroAd), c.nitroAfter <= 0);
        EXPECT_EQ(ShopScene::shown(shop.shieldAd), c.shieldsAfter <= 0);
        EXPECT_EQ(shop.popupShown(), c.refused);
        // A purchase lowers the next double reward by its price.
        EXPECT_EQ(GameData::tempDoubleRewardsCash, c.refused ? 0 : -50);
        ASSERT_FALSE(engine::log::lines().empty());
        // The line holds the cash before the purchase and is expected for refused clicks too, such
        // as "cash 49 prize50".
        EXPECT_EQ(engine::log::lines().front().text, "cash " + std::to_string(c.cash) + " prize50");
    }
}

TEST_F(ShopTest, ThePriceShownIsThePriceCharged) {
    ShopScene shop(500);
    EXPECT_EQ(shop.text("Nitro Price"), "50");
    EXPECT_EQ(shop.text("Nitro Reward"), "3");
    // Each card says what the pack is and does, from the kind's row.
    EXPECT_EQ(shop.text("Nitro Description"), "NITRO \u00d73: more speed, smashes obstacles for 4 s");
    EXPECT_EQ(shop.text("Shield Description"), "SHIELD \u00d73: obstacles cannot hurt you for 4 s");
    ShopButton& shield = *shop.buyButton("Shield").getComponent<ShopButton>();
    shield.price = 80;
    shield.SetData();
    EXPECT_EQ(shop.text("Shield Price"), "80");
    shop.buyButton("Shield").click();
    EXPECT_EQ(GameData::GetCurrentCash(), 420);
}

TEST_F(ShopTest, TheNoCashPopupPlaysOnceAtATimeThenHides) {
    ShopScene shop(10);
    shop.buyButton("Nitro").click();
    EXPECT_TRUE(shop.ui->isAnimating);
    shop.buyButton("Nitro").click();  // ignored while it plays
    shop.world.frames(120);
    EXPECT_FALSE(shop.ui->isAnimating);
    EXPECT_FALSE(shop.popupShown());
}

TEST_F(ShopTest, TheCashItemAddsCashAndCountsTowardTheDoubleReward) {
    ShopScene shop(20);
    ShopButton& cashItem = shop.world.createObject("Cash Item").addComponent<ShopButton>();
    cashItem.reward = 500;
    // Called directly, since this item has no button. Cash goes from 20 to 520, and the
    // double-reward total rises by 500, where spending lowers it.
    cashItem.BuyCash();
    EXPECT_EQ(GameData::GetCurrentCash(), 520);
    EXPECT_EQ(GameData::tempDoubleRewardsCash, 500);
}

}  // namespace
