#include "garage/GraphicsQuality.h"

#include <algorithm>
#include <array>

#include "platform/engine/render.h"

namespace graphics_quality {

namespace {
// A render scale just under 1 saves little shading and makes the aberration
// pass filter its reads, which costs more than it saves: High keeps the full
// scale and gives up texture detail and particles instead. Below it the
// aberration goes, so the smaller scene reaches the screen by a plain copy; at
// Low that copy, a full-screen pass, took more than a third of the frame's
// processor time blended, and unblended it takes about half of that.
constexpr std::array<Level, kLowest + 1> kLevels{{
    {0, 1.0f, true, 1.0f, true},
    {1, 1.0f, true, 0.75f, true},
    {2, 0.75f, true, 0.5f, false},
    {3, 0.5f, false, 0.3f, false},
}};
}  // namespace

int clamped(int index) { return std::clamp(index, kHighest, kLowest); }

Level level(int index) { return kLevels[static_cast<std::size_t>(clamped(index))]; }

void apply(int index) {
    const Level chosen = level(index);
    engine::RenderService& render = engine::render();
    render.setTextureQualityLevel(chosen.textureMipLimit);
    render.renderScale = chosen.renderScale;
    render.smoothUpscale = chosen.smoothUpscale;
    render.particleDensity = chosen.particleDensity;
    render.postProcessing = chosen.chromaticAberration;
}

}  // namespace graphics_quality
