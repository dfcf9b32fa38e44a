#include "content/ShowroomPage.h"

#include "content/Showroom.h"
#include "content/Widgets.h"

namespace content {

namespace {

constexpr glm::vec4 kPanel{0.07f, 0.1f, 0.2f, 1.0f};

// A panel spanning a band of the screen, in fractions of it.
engine::Object& band(engine::World& world, const std::string& name, engine::Object& parent, float bottom, float top) {
    engine::Image& panel = widgets::image(world, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, "");
    panel.place({0.0f, bottom}, {1.0f, top}, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel.color = kPanel;
    return panel.object();
}

}  // namespace

ShowroomPage buildShowroomPage(engine::World& world, const std::string& name, engine::Object& parent,
                               const std::string& title, std::function<void()> onBack) {
    ShowroomPage result;
    engine::Object& page = widgets::page(world, name, parent);
    result.page = &page;
    // Presses anywhere on the page stay on it, the showroom window included: none reaches the menu's start area.
    widgets::cover(world, name + " Cover", page, glm::vec4(0.0f));
    const float windowBottom = kShowroomWindow.y, windowTop = kShowroomWindow.y + kShowroomWindow.w;
    result.lower = &band(world, name + " Lower Panel", page, 0.0f, windowBottom);
    result.upper = &band(world, name + " Upper Panel", page, windowTop, 1.0f);
    // Thin gold edges frame the window.
    for (float edge : {windowBottom, windowTop}) {
        engine::Image& frame = widgets::image(world, name + " Frame", page, {0.5f, edge}, {0.0f, 0.0f}, "");
        frame.place({0.0f, edge}, {1.0f, edge}, {0.0f, 0.0f}, {0.0f, 6.0f});
        frame.color = widgets::kGold;
    }
    widgets::styled(widgets::label(world, name + " Title", page, {0.5f, 0.93f}, title), 96.0f, widgets::kGold)
        .place({0.5f, 0.93f}, {0.5f, 0.93f}, {0.0f, 0.0f}, {700.0f, 120.0f});
    widgets::pinned(widgets::actionButton(world, name + " Back", page, {0.0f, 1.0f}, {130.0f, 130.0f}, "home", "BACK",
                                          std::move(onBack)),
                    glm::vec2{0.0f, 1.0f}, {110.0f, -120.0f});
    page.setActive(false);
    return result;
}

}  // namespace content
