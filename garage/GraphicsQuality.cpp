#include "garage/GraphicsQuality.h"

#include <algorithm>
#include <array>

#include "platform/engine/render.h"

namespace graphics_quality {

namespace {
constexpr std::array<Level, kLowest + 1> kLevels{{
    {0, 1.0f, 1.0f, true},
    {1, 0.85f, 0.75f, true},
    {2, 0.7f, 0.5f, true},
    {3, 0.5f, 0.3f, false},
}};
}  // namespace

int clamped(int index) { return std::clamp(index, kHighest, kLowest); }

Level level(int index) { return kLevels[static_cast<std::size_t>(clamped(index))]; }

void apply(int index) {
    const Level chosen = level(index);
    engine::RenderService& render = engine::render();
    render.setTextureQualityLevel(chosen.textureMipLimit);
    render.renderScale = chosen.renderScale;
    render.particleDensity = chosen.particleDensity;
    render.postProcessing = chosen.chromaticAberration;
}

}  // namespace graphics_quality
