/*
 * Builds small widget trees under a canvas and checks which widgets lie under a pixel position,
 * topmost first, and where their rectangles land. The fixture sets a 1080 by 1920 screen and its
 * helper centres widgets on their parents; the tests then query the event system by point and
 * compare object names. Layout is reused within a frame, so the tests that move or reparent a
 * widget run a frame before they look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace {

using engine::Image;
using engine::Widget;

// A canvas at its reference resolution (one canvas unit = one pixel).
class HitTest : public ::testing::Test {
protected:
    HitTest() {
        world.service<engine::Input>().setScreenSize(1080, 1920);
        canvasObject = &world.createObject("Canvas");
        canvas = &canvasObject->addComponent<engine::Canvas>();
    }

    template <class T = Image>
    T& element(const char* name, engine::Object& parent, glm::vec2 at, glm::vec2 size) {
        auto& w = world.createObject(name, &parent.transform()).addComponent<T>();
        // Both anchors sit at the parent's middle, so `at` is the distance from the parent's
        // centre to the widget's: {200, 0} under the canvas lands at (740, 960).
        w.place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        return w;
    }

    std::vector<std::string> namesAt(glm::vec2 point) {
        std::vector<std::string> names;
        // The order of raycastAll is kept, so comparing the whole vector checks the stacking as
        // well as the membership. Widgets are told apart by name alone, so names within a test
        // must differ.
        for (Widget* w : world.service<engine::EventSystem>().raycastAll(point)) names.push_back(w->object().name());
        return names;
    }

    engine::World world;
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(HitTest, FindsEveryActiveTargetUnderThePointWhateverItsDepth) {
    // Screen centre is (540, 960).
    auto& panel = element("panel", *canvasObject, {0, 0}, {400, 400});
    element("inner", panel.object(), {0, 0}, {100, 100});
    // Spans x 1090 to 1190, beyond both the panel (340 to 740) and the 1080-pixel screen.
    element("outside parent", panel.object(), {600, 0}, {100, 100});  // no clipping: still hit
    auto& hidden = element("hidden parent", *canvasObject, {-300, 0}, {200, 200});
    element("child of hidden", hidden.object(), {0, 0}, {50, 50});
    // Only the parent is switched off, yet the empty result expected at x 240 covers the child
    // too.
    hidden.object().setActive(false);
    element("disabled", *canvasObject, {0, 500}, {100, 100}).setEnabled(false);
    // Spans x -460 to 1540 and y -540 to 2460, so it lies under every point below and would show
    // up in each result if plain widgets took hits.
    element<Widget>("container", *canvasObject, {0, 0}, {2000, 3000});  // draws nothing, takes no hits
    auto& label = element<engine::TextLabel>("label", *canvasObject, {0, -500}, {200, 100});
    // The label stays active and enabled; this flag alone must keep it out of the result at y 460.
    label.raycastTarget = false;

    struct Case {
        glm::vec2 point;
        std::vector<std::string> hits;  // topmost first
    };
    // At 180 right of centre the point is past the inner square, which reaches 50, but within the
    // panel, which reaches 200.
    const std::vector<Case> cases{
        {{540, 960}, {"inner", "panel"}},
        {{540 + 180, 960}, {"panel"}},
        {{540 + 600, 960}, {"outside parent"}},
        {{540 - 300, 960}, {}},
        {{540, 960 + 500}, {}},
        {{540, 960 - 500}, {}},
        {{10, 10}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(namesAt(c.point), c.hits) << c.point.x << "," << c.point.y;

    EXPECT_TRUE(engine::isPointerOverUI({540, 960}));
    EXPECT_FALSE(engine::isPointerOverUI({10, 10}));
    hidden.object().setActive(true);
    // No frame runs between the reactivation and this query, so the change must show at once. The
    // child comes before its parent because it is stacked above it.
    EXPECT_EQ(namesAt({540 - 300, 960}), (std::vector<std::string>{"child of hidden", "hidden parent"}));
}

TEST_F(HitTest, HigherCanvasSortOrderIsTopmost) {
    auto& over = world.createObject("Overlay").addComponent<engine::Canvas>();
    over.sortOrder = 5;
    element("top", over.object(), {0, 0}, {100, 100});
    // Created after "top", so listing the newest widget first would give the wrong order; the
    // canvas sort order has to decide.
    element("bottom", *canvasObject, {0, 0}, {100, 100});
    EXPECT_EQ(namesAt({540, 960}), (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(HitTest, CornerAnchorsHoldTheirOffsetWhenTheScreenChanges) {
    auto& badge = world.createObject("badge", &canvasObject->transform()).addComponent<Image>();
    // The last pair puts the pivot at the badge's maximum corner, so that corner, not the centre,
    // stays 50 units in from the canvas corner.
    badge.place({1, 1}, {1, 1}, {-50, -50}, {100, 100}, {1, 1});

    world.service<engine::Input>().setScreenSize(540, 960);  // half the reference: scale 0.5
    engine::ScreenRect rect = badge.screenRect();
    EXPECT_FLOAT_EQ(rect.max.x, 540 - 25);
    EXPECT_FLOAT_EQ(rect.max.y, 960 - 25);
    // The offset and the size both scale: (50 + 100) * 0.5 = 75 pixels in from the edge.
    EXPECT_FLOAT_EQ(rect.min.x, 540 - 75);

    world.service<engine::Input>().setScreenSize(1080, 2400);  // taller phone
    // The screen's proportions no longer match the reference, so the expected values use the
    // canvas's own factor instead of assuming how width and height are weighed.
    const float scale = canvas->scaleFactor();
    rect = badge.screenRect();
    EXPECT_NEAR(rect.max.x, 1080 - 50 * scale, 1e-3);
    EXPECT_NEAR(rect.max.y, 2400 - 50 * scale, 1e-3);
    EXPECT_NEAR(rect.size().x, 100 * scale, 1e-3);
}

TEST_F(HitTest, MovingAWidgetsObjectMovesTheWidget) {
    auto& coin = element("coin", *canvasObject, {0, 0}, {40, 40});
    coin.transform().setPosition({100, 200, 0});  // world position is screen pixels
    world.frame(1 / 60.f);
    EXPECT_EQ(coin.screenRect().center(), glm::vec2(100, 200));
    // The position written to the transform comes back as an offset from the canvas centre, here
    // (-440, -760), so both ways of placing a widget agree.
    EXPECT_EQ(coin.anchoredPosition(), glm::vec2(100 - 540, 200 - 960));
    EXPECT_EQ(namesAt({100, 200}), std::vector<std::string>{"coin"});
}

// A layout once read is reused until the frame ends: a widget moved after
// that is found, and drawn, at its new place once the frame is over.
TEST_F(HitTest, AWidgetMovedAfterTheLayoutWasReadIsThereAfterTheFrame) {
    auto& coin = element("coin", *canvasObject, {0, 0}, {40, 40});
    world.frame(1 / 60.f);
    // This query is what makes the layout be read before the move; without it the test would not
    // exercise the reuse.
    ASSERT_EQ(namesAt({540, 960}), std::vector<std::string>{"coin"});

    coin.setAnchoredPosition({200, 0});
    world.frame(1 / 60.f);
    EXPECT_EQ(namesAt({540, 960}), std::vector<std::string>{});
    EXPECT_EQ(namesAt({540 + 200, 960}), std::vector<std::string>{"coin"});
    const auto& drawn = world.service<engine::EventSystem>().drawList();
    // Must be an ASSERT: the next line indexes the first entry, which an empty list would not
    // have.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect.center(), glm::vec2(540 + 200, 960));
}

// A stretched widget takes its parent's size, so it shows which parent the
// layout measured it against, before and after it moves to another.
TEST_F(HitTest, AStretchedWidgetFillsTheParentItWasLastMovedTo) {
    // Both parents are plain widgets, which take no hits, so "fill" is the one name that can
    // appear.
    auto& small = element<Widget>("small", *canvasObject, {0, 0}, {200, 200});
    auto& large = element<Widget>("large", *canvasObject, {0, 0}, {600, 600});
    auto& fill = world.createObject("fill", &small.transform()).addComponent<Image>();
    fill.stretch();
    // 250 right of centre lies outside the small parent, which reaches 100, and inside the large
    // one, which reaches 300.
    const glm::vec2 insideLargeOnly{540 + 250, 960};
    world.frame(1 / 60.f);
    EXPECT_EQ(namesAt({540 + 90, 960}), std::vector<std::string>{"fill"});
    EXPECT_EQ(namesAt(insideLargeOnly), std::vector<std::string>{});

    fill.transform().setParent(&large.transform(), false);
    world.frame(1 / 60.f);
    EXPECT_EQ(namesAt(insideLargeOnly), std::vector<std::string>{"fill"});
    EXPECT_EQ(fill.screenRect().size(), glm::vec2(600, 600));
}

}  // namespace
