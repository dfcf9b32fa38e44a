#include "content/GaragePage.h"

#include <algorithm>
#include <string>

#include "content/ShowroomPage.h"
#include "content/Widgets.h"
#include "content/generated/CarModels.h"
#include "content/generated/GarageIcons.h"
#include "content/generated/Paints.h"
#include "garage/GaragePanel.h"
#include "garage/SkinItem.h"
#include "garage/UpgradesBarIndicator.h"

namespace content {

namespace {

using namespace widgets;

constexpr int kColumns = 5;
// Two full rows of kColumns. skinButton() knows just two row heights, so an eleventh item would
// land on top of the sixth.
constexpr int kItemsPerTab = 10;

struct Tab {
    TabSelectType type;
    CarUpgradeType part;  // what the tab's buttons change: the two lists do not share their numbers
    const char* caption;
    std::string (*icon)(int id);
    float x;
};

SkinItem& skinButton(engine::World& world, engine::Object& view, const std::string& name, int index,
                     CarUpgradeType part) {
    // Places the button at the centre of its cell, as a fraction of the view. Index 7 gives column
    // 2 and row 1, so x is 2.5 / 5 = 0.5 and y is 0.26, the lower row.
    const int column = index % kColumns, row = index / kColumns;
    const glm::vec2 at{(static_cast<float>(column) + 0.5f) / kColumns, row == 0 ? 0.74f : 0.26f};
    engine::Button& press = button(world, name, view, at, {175.0f, 175.0f}, "");
    // The button's own image is made fully transparent, so that the icon and the chosen frame are
    // what shows.
    press.getComponent<engine::Image>()->color = glm::vec4(0.0f);
    auto& item = press.object().addComponent<SkinItem>();
    item.upgradeType = part;
    item.icon_ = image(world, name + " Icon", press.object(), {0.5f, 0.5f}, {160.0f, 160.0f}, "");
    item.selectedObjects =
        image(world, name + " Chosen", press.object(), {0.5f, 0.5f}, {185.0f, 185.0f}, generated::kChosenFrameSprite)
            .object();
    // Nothing extra marks an item not worn; the object is there for a look of its own.
    item.unSelectedObjects = node(world, name + " Not Chosen", press.object(), {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::Ref<SkinItem> chosen = item;
    press.onClick.push_back([chosen] { chosen->SelectThis(); });
    return item;
}

GaragePanel::TabData tab(engine::World& world, engine::Object& page, GaragePanel& panel, const Tab& layout) {
    GaragePanel::TabData data;
    data.tabType = layout.type;
    engine::Ref<GaragePanel> garage = panel;
    const int tabType = static_cast<int>(layout.type);
    engine::Button& header = actionButton(
        world, std::string(layout.caption) + " Tab", page, {layout.x, 0.365f}, {300.0f, 124.0f}, "pill", layout.caption,
        [garage, tabType] { garage->selectTab(tabType); }, true);
    data.selectedTab = image(world, std::string(layout.caption) + " Tab Highlight", header.object(), {0.5f, 0.1f},
                             {240.0f, 12.0f}, "progress")
                           .object();
    engine::Object& view = node(world, std::string(layout.caption) + " Items", page, {0.5f, 0.16f}, {1000.0f, 420.0f});
    // As tall as the band under the tabs, as wide as five buttons.
    view.getComponent<engine::Widget>()->place({0.5f, 0.02f}, {0.5f, 0.3f}, {0.0f, 0.0f}, {1000.0f, 0.0f});
    data.buttonsView = view;
    for (int i = 0; i < kItemsPerTab; ++i) {
        data.selectableSkinButtons.emplace_back(
            skinButton(world, view, std::string(layout.caption) + " Item " + std::to_string(i + 1), i, layout.part));
        data.icons.push_back(layout.icon(i));
    }
    return data;
}

UpgradesBarIndicator& upgradeBar(engine::World& world, engine::Object& page, CarUpgradeButtonType type,
                                 const char* name, float y) {
    engine::Object& line = node(world, std::string(name) + " Bar", page, {0.36f, y}, {680.0f, 56.0f});
    auto& bar = line.addComponent<UpgradesBarIndicator>();
    bar.targetUpgradeType = type;
    // The smallest of the three counts, so the bar never reckons with more than every kind of part
    // can offer: counts of 10, 8 and 12 would give 8.
    bar.carsOffered = std::min({generated::kCarModelCount, generated::kWheelModelCount, generated::kPaintCount});
    styled(label(world, std::string(name) + " Bar Name", line, {0.17f, 0.5f}, name), 34.0f);
    image(world, std::string(name) + " Bar Track", line, {0.58f, 0.5f}, {300.0f, 26.0f}, "progress track");
    engine::Image& fill =
        image(world, std::string(name) + " Bar Fill", line, {0.58f, 0.5f}, {300.0f, 26.0f}, "progress");
    // Filling horizontally lets the indicator show a level as a share of the bar's width without
    // resizing the image.
    fill.fillMethod = engine::FillMethod::Horizontal;
    bar.barFillIndicator = fill;
    bar.currentUpgradeIndicator =
        styled(label(world, std::string(name) + " Bar Level", line, {0.92f, 0.5f}), 32.0f, kGold);
    return bar;
}

}  // namespace

GaragePage buildGaragePage(engine::World& world, engine::Object& parent, engine::Object& carRenderer,
                           std::function<void()> onBack) {
    generated::registerGarageIcons();
    const ShowroomPage frame = buildShowroomPage(world, "Garage Page", parent, "GARAGE", std::move(onBack));
    GaragePage result;
    result.page = frame.page;
    auto& panel = frame.page->addComponent<GaragePanel>();
    result.panel = &panel;
    panel.CarRenderer = carRenderer;
    for (const Tab& layout :
         {Tab{TabSelectType::CarBody, CarUpgradeType::CarBody, "BODY", generated::carIconSprite, 0.19f},
          Tab{TabSelectType::WheelBody, CarUpgradeType::Wheel, "WHEELS", generated::wheelIconSprite, 0.5f},
          Tab{TabSelectType::SkinTexture, CarUpgradeType::Paint, "PAINT", generated::paintIconSprite, 0.81f}})
        panel.tabData.push_back(tab(world, *frame.page, panel, layout));
    // At the top of the showroom window, on a band of its own so it reads over the scene.
    engine::Object& nameBand = node(world, "Garage Car Name", *frame.page, {0.5f, 0.615f}, {1040.0f, 100.0f});
    backing(world, "Garage Car Name Backing", nameBand, "").color = {0.05f, 0.07f, 0.12f, 0.7f};
    result.carName = &styled(label(world, "Garage Car Name Text", nameBand, {0.5f, 0.5f}), 36.0f, kGold);
    result.carName->place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-30.0f, -10.0f});
    panel.upgradesBarIndicators = {upgradeBar(world, *frame.page, CarUpgradeButtonType::Handling, "HANDLING", 0.8f),
                                   upgradeBar(world, *frame.page, CarUpgradeButtonType::Power, "POWER", 0.755f),
                                   upgradeBar(world, *frame.page, CarUpgradeButtonType::MaxSpeed, "TOP SPEED", 0.71f)};
    return result;
}

}  // namespace content
