#include "content/ShopPage.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>
#include <string>

#include "content/Widgets.h"
#include "flow/ShopButton.h"
#include "flow/UIManager.h"
#include "race/ConsumableKinds.h"

namespace content {

namespace {

using namespace widgets;
using NewCarController::ShopButton;

const glm::vec4 kCover{0.0f, 0.0f, 0.0f, 0.55f};

constexpr float kPanelWidth = 1040.0f;
constexpr float kCardWidth = 420.0f;
// Two cards sit this far apart (a share of the panel's width); more share the row.
constexpr float kCardStep = 0.46f;

// "NITRO ×3: more speed, smashes obstacles for 4 s", from the kind's row.
std::string description(const ConsumableKind& item) {
    std::string name(item.name);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const float seconds = item.seconds;
    std::ostringstream out;
    out << name << " \u00d7" << item.packSize << ": " << item.blurb << " for " << std::setprecision(2) << seconds
        << " s";
    return out.str();
}

// One card: what the pack does, its picture and size, what the player holds,
// and a price button that buys it.
engine::TextLabel& itemCard(engine::World& world, engine::Object& panel, glm::vec2 anchor, float width,
                            Consumable kind) {
    const ConsumableKind& item = consumableKind(kind);
    const std::string name(item.name);
    engine::Object& card = node(world, name + " Item", panel, anchor, {width, 560.0f});
    panelBacking(world, name + " Card", card, "pill", {0.16f, 0.22f, 0.38f, 1.0f});
    label(world, name + " Description", card, {0.5f, 0.895f}, description(item), 32.0f)
        .place({0.5f, 0.895f}, {0.5f, 0.895f}, {0.0f, 0.0f}, {width - 50.0f, 110.0f});
    image(world, name + " Icon", card, {0.5f, 0.67f}, {160.0f, 160.0f}, std::string(item.sprite));
    label(world, name + " Owned", card, {0.5f, 0.47f}, "OWNED", 28.0f);
    engine::TextLabel& held = label(world, name + " Held", card, {0.5f, 0.38f}, "", 40.0f);

    engine::Button& buy = panelButton(world, "Buy " + name, card, {0.5f, 0.14f}, {300.0f, 124.0f}, "button", "", {});
    auto& shop = buy.object().addComponent<ShopButton>();
    shop.reward = item.packSize;
    shop.price = item.packPrice;
    shop.cashIcon = "<sprite name=\"cash\">";
    shop.priceText = label(world, name + " Price", buy.object(), {0.5f, 0.52f}, "", 48.0f);
    shop.rewardText = label(world, name + " Reward", card, {0.78f, 0.62f}, "", 52.0f, kGold);
    // The texts come from the button itself, so the price shown is the price
    // charged.
    shop.SetData();
    engine::Ref<ShopButton> buyer = shop;
    buy.onClick.push_back([buyer, kind] { buyer->Buy(kind); });
    label(world, name + " Times", card, {0.62f, 0.62f}, "x", 40.0f, kGold);
    return held;
}

engine::Object& noCashPopup(engine::World& world, engine::Object& parent) {
    engine::Object& popup = node(world, "No Cash Popup", parent, {0.5f, 0.5f}, {760.0f, 170.0f});
    panelBacking(world, "No Cash Backing", popup, "pill", {0.78f, 0.16f, 0.16f, 1.0f});
    label(world, "No Cash Text", popup, {0.5f, 0.5f}, "NOT ENOUGH CASH", 60.0f);
    popup.setActive(false);
    return popup;
}

}  // namespace

engine::Object& buildShopPage(engine::World& world, engine::Object& parent, NewCarController::UIManager& ui) {
    engine::Object& page = world.createObject("Shop Page", &parent.transform());
    page.addComponent<engine::Widget>().stretch();
    panelBacking(world, "Shop Cover", page, "", kCover);

    engine::Object& panel = node(world, "Shop Panel", page, {0.5f, 0.5f}, {kPanelWidth, 1000.0f});
    panelBacking(world, "Shop Backing", panel, "panel");
    label(world, "Shop Title", panel, {0.5f, 0.9f}, "SHOP", 80.0f, kGold);

    engine::Object& cash = node(world, "Shop Cash", panel, {0.5f, 0.8f}, {300.0f, 80.0f});
    image(world, "Shop Cash Icon", cash, {0.15f, 0.5f}, {64.0f, 64.0f}, "cash");
    ui.cashTexts.emplace_back(label(world, "Shop Cash Amount", cash, {0.6f, 0.5f}, "", 44.0f));

    const float count = static_cast<float>(consumableKinds().size());
    const float step = std::min(kCardStep, 0.92f / count);
    const float width = std::min(kCardWidth, step * kPanelWidth - 40.0f);
    for (const Consumable kind : consumablesInPlay()) {
        const glm::vec2 anchor{0.5f + (static_cast<float>(kind) - (count - 1.0f) / 2.0f) * step, 0.46f};
        ui.consumable(kind).shopCount = itemCard(world, panel, anchor, width, kind);
    }

    engine::Ref<engine::Object> shown = page;
    panelButton(world, "Shop Back", panel, {0.5f, 0.08f}, {260.0f, 124.0f}, "button", "BACK",
                [shown] { shown->setActive(false); });

    if (!ui.noCashPopupObj) ui.noCashPopupObj = noCashPopup(world, parent);
    page.setActive(false);
    return page;
}

}  // namespace content
