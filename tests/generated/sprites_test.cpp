#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/generated/SpritePainter.h"
#include "content/generated/Sprites.h"
#include "flow/UIManager.h"
#include "platform/engine/sprites.h"
#include "platform/engine/ui.h"
#include "tests/support/race_fixture.h"

namespace {

using namespace content::generated;

// Pixels are four bytes each, row after row, with alpha last. In a picture 10 wide, pixel (3, 2)
// has its alpha at (2 * 10 + 3) * 4 + 3 = 95. Nothing checks the range, so x and y must lie inside
// the picture.
std::uint8_t alphaAt(const engine::Texture& t, int x, int y) {
    return t.pixels[static_cast<std::size_t>((y * t.width + x) * 4 + 3)];
}

class RaceHudSprites : public content_tests::RaceFixture {};

TEST_F(RaceHudSprites, EverySpriteTheHudNamesIsRegistered) {
    build();
    std::set<std::string> named;
    for (const engine::Image* image : world.findAll<engine::Image>(true))
        if (!image->sprite.empty()) named.insert(image->sprite);
    for (const engine::TextLabel* label : world.findAll<engine::TextLabel>(true))
        for (const engine::TextRun& run : label->runs())
            if (run.kind == engine::TextRun::Kind::Sprite) named.insert(run.sprite);
    auto* ui = world.findFirst<NewCarController::UIManager>(true);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->rankSprites.size(), 4u);
    named.insert(ui->rankSprites.begin(), ui->rankSprites.end());

    EXPECT_GT(named.size(), 10u) << "the HUD names its pictures";
    for (const std::string& name : named)
        EXPECT_NE(engine::findSprite(name), nullptr) << "no picture for '" << name << "'";
}

TEST(GeneratedSprites, EveryPictureHasItsSizeASoftEdgeAndClearCorners) {
    registerSprites();
    for (const SpriteDesign& design : spriteDesigns()) {
        SCOPED_TRACE(design.name);
        const engine::TexturePtr picture = engine::findSprite(design.name);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->width, design.width);
        ASSERT_EQ(picture->height, design.height);
        // Must hold before alphaAt indexes the pixels by width and height.
        ASSERT_EQ(picture->pixels.size(), static_cast<std::size_t>(design.width * design.height * 4));

        int solid = 0, partial = 0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                const int a = alphaAt(*picture, x, y);
                // Half covered or more counts as solid. A design of 60 by 60 needs more than 360
                // such pixels.
                solid += a >= 128 ? 1 : 0;
                partial += a > 0 && a < 255 ? 1 : 0;
            }
        // The thinnest design (the timer's ring) covers about a sixth of its square.
        EXPECT_GT(solid, design.width * design.height / 10) << "mostly blank";
        EXPECT_GT(partial, 0) << "hard, aliased edges";
        const int w = picture->width - 1, h = picture->height - 1;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}})
            EXPECT_EQ(alphaAt(*picture, x, y), 0) << "corner " << x << "," << y << " should be clear";
    }
}

TEST(GeneratedSprites, RegistryAnswersNoneForAnUnknownNameAndTakesTheLatestPicture) {
    EXPECT_EQ(engine::findSprite("no such sprite"), nullptr);
    EXPECT_EQ(engine::findSprite(""), nullptr);

    // Two separate objects, because the registry is checked by pointer: if it kept the earlier
    // picture, it would answer with first.
    auto first = std::make_shared<engine::Texture>();
    auto second = std::make_shared<engine::Texture>();
    engine::registerSprite("test sprite", first);
    engine::registerSprite("test sprite", second);
    EXPECT_EQ(engine::findSprite("test sprite"), second);
    const std::vector<std::string> names = engine::spriteNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test sprite"), 1);
}

// The painter skips or fills whole tiles from one distance; every pixel must still
// match the exact coverage of the shape, sharp or blurred, whatever tile it falls in.
TEST(GeneratedSprites, TiledPaintingMatchesTheExactCoverage) {
    struct Case {
        float radius, blur;
    };
    for (const Case c : {Case{0.37f, 0.0f}, Case{0.8f, 0.0f}, Case{0.5f, 0.3f}}) {
        SCOPED_TRACE(c.radius);
        const int size = 100;
        SpritePainter painter(size, size);
        painter.fill([c](glm::vec2 p) { return sdf::circle(p, c.radius); }, glm::vec4(1.0f), c.blur);
        const engine::TexturePtr picture = painter.finish("circle");
        // The picture spans -1 to 1, so each of its 100 pixels is 0.02 wide. A sharp shape still
        // gets an edge one pixel wide.
        const float pixel = 2.0f / size, edge = std::max(c.blur, pixel);
        float worst = 0.0f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Samples the pixel's centre. Rows run downwards while y points up, so row 0 lies
                // at y = 0.99.
                const glm::vec2 p(-1.0f + (x + 0.5f) * pixel, 1.0f - (y + 0.5f) * pixel);
                // Coverage is one half on the outline. With radius 0.5 and blur 0.3 it falls from
                // 1 at 0.35 from the centre to 0 at 0.65.
                const float expected = std::clamp(0.5f - sdf::circle(p, c.radius) / edge, 0.0f, 1.0f);
                worst = std::max(worst, std::abs(alphaAt(*picture, x, y) / 255.0f - expected));
            }
        // Allows one step of the 8-bit alpha, plus a little for float error.
        EXPECT_LT(worst, 1.0f / 255.0f + 1e-4f);
    }
}

}  // namespace
