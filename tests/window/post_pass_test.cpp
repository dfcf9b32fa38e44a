// The speed smear's pass is left out while it would move no read to another pixel.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include "engine/backend/gl/post_pass.h"

namespace {

TEST(SpeedSmear, ShiftAtTheCornersInPixels) {
    struct Case {
        float intensity;
        glm::ivec2 screen;
        float pixels;
    };
    // Full speed on a landscape window, the same on a portrait one (its long side counts), the threshold of half a
    // pixel, and a negative intensity, which smears nothing.
    for (const Case& c : {Case{0.65f, {1280, 720}, 20.8f}, Case{0.65f, {720, 1280}, 20.8f},
                          Case{0.5f / 32.0f, {1280, 720}, 0.5f}, Case{-1.0f, {1280, 720}, 0.0f}}) {
        EXPECT_NEAR(engine::opengl::largestAberrationShift(c.intensity, c.screen), c.pixels, 1e-4f) << c.intensity;
    }
}

}  // namespace
#endif
