#include "content/UpgradesPage.h"

#include <algorithm>
#include <string>

#include "content/ShowroomPage.h"
#include "content/Widgets.h"
#include "content/generated/CarModels.h"
#include "content/generated/GarageIcons.h"
#include "content/generated/Paints.h"
#include "garage/UpgradeCarButton.h"
#include "garage/UpgradeCarClass.h"

namespace content {

namespace {

using namespace widgets;

constexpr const char* kCashIcon = "<sprite name=\"cash\">";

struct UpgradeRow {
    CarUpgradeButtonType type;
    const char* name;
    float y;  // above the bottom of the screen, canvas units
};

UpgradeCarButton& upgradeRow(engine::World& world, engine::Object& parent, const UpgradeRow& row) {
    // Rows pinned to the bottom edge: three fit under the showroom window even on a phone held sideways.
    engine::Object& line =
        pinned(node(world, std::string(row.name) + " Upgrade", parent, {0.5f, 0.0f}, {1000.0f, 140.0f}), {0.5f, 0.0f},
               {0.0f, row.y});
    backing(world, std::string(row.name) + " Backing", line, "pill").color = {1.0f, 1.0f, 1.0f, 0.35f};
    auto& upgrade = line.addComponent<UpgradeCarButton>();
    upgrade.myButtonUpgradeType = row.type;
    upgrade.cashIcon = kCashIcon;
    styled(label(world, std::string(row.name) + " Name", line, {0.17f, 0.66f}, row.name), 44.0f);
    upgrade.currentLevelIndicator =
        styled(label(world, std::string(row.name) + " Level", line, {0.17f, 0.3f}), 40.0f, kGold);
    image(world, std::string(row.name) + " Bar Track", line, {0.52f, 0.5f}, {360.0f, 34.0f}, "progress track");
    engine::Image& bar = image(world, std::string(row.name) + " Bar", line, {0.52f, 0.5f}, {360.0f, 34.0f}, "progress");
    bar.fillMethod = engine::FillMethod::Horizontal;
    upgrade.carUpgradeLevelIndicator = bar;
    engine::Ref<UpgradeCarButton> buy = upgrade;
    engine::Button& price = actionButton(world, std::string(row.name) + " Buy", line, {0.85f, 0.5f}, {270.0f, 124.0f},
                                         "button", "", [buy] { buy->upgradeButtonClicked(); });
    upgrade.currentCostOfUpgrade =
        styled(label(world, std::string(row.name) + " Price", price.object(), {0.5f, 0.55f}), 50.0f);
    return upgrade;
}

}  // namespace

UpgradesPage buildUpgradesPage(engine::World& world, engine::Object& parent, engine::Object& carRenderer,
                               std::function<void()> onBack) {
    generated::registerGarageIcons();
    const ShowroomPage frame = buildShowroomPage(world, "Upgrades Page", parent, "UPGRADES", std::move(onBack));
    UpgradesPage result;
    result.page = frame.page;
    auto& screen = frame.page->addComponent<UpgradeCarClass>();
    result.screen = &screen;
    screen.CarRenderer = carRenderer;
    screen.carsInContent = std::min({generated::kCarModelCount, generated::kWheelModelCount, generated::kPaintCount});
    for (int id = 0; id < generated::kCarModelCount; ++id)
        screen.carIconSprites.push_back(generated::carIconSprite(id));
    for (const UpgradeRow& row : {UpgradeRow{CarUpgradeButtonType::Handling, "HANDLING", 365.0f},
                                  UpgradeRow{CarUpgradeButtonType::Power, "POWER", 220.0f},
                                  UpgradeRow{CarUpgradeButtonType::MaxSpeed, "TOP SPEED", 75.0f}})
        screen.upgradeCarButtons.emplace_back(upgradeRow(world, *frame.page, row));
    return result;
}

}  // namespace content
