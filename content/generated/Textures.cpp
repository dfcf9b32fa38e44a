#include "content/generated/Textures.h"

#include "content/generated/Noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::generated {

namespace {

// Two octaves of tiling noise at texel (x, y) of a square texture `size` wide.
float fractal(int x, int y, int size, int cells, int seed) {
    const float u = static_cast<float>(x) / static_cast<float>(size),
                v = static_cast<float>(y) / static_cast<float>(size);
    return 0.65f * valueNoise(u * cells, v * cells, cells, seed) +
           0.35f * valueNoise(u * cells * 4, v * cells * 4, cells * 4, seed + 1);
}

// Clamping comes first because colours may exceed 1; adding 0.5 rounds to nearest, so 0.5 gives
// 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

engine::TexturePtr paint(const char* name, int size, const std::function<glm::vec3(int, int)>& texel) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = texture->height = size;
    texture->pixels.resize(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec3 c = texel(x, y);
            std::uint8_t* p = &texture->pixels[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
    return texture;
}

}  // namespace

engine::TexturePtr grassTexture() {
    return paint("grass", 128, [](int x, int y) {
        const float n = fractal(x, y, 128, 4, 21);
        const float blade = latticeHash(x, y, 22);
        // Single texels with a high or low hash become light or dark specks over the smooth noise.
        const float g = 0.72f + 0.3f * n + (blade > 0.9f ? 0.12f : 0.0f) - (blade < 0.08f ? 0.12f : 0.0f);
        return glm::vec3(g * 0.95f, g, g * 0.9f);
    });
}

glm::vec3 averageColour(const engine::Texture& texture) {
    glm::dvec3 sum(0.0);
    const std::size_t count = texture.pixels.size() / 4;
    for (std::size_t i = 0; i < count; ++i)
        sum += glm::dvec3(texture.pixels[i * 4], texture.pixels[i * 4 + 1], texture.pixels[i * 4 + 2]);
    // Alpha is ignored, and a texture without pixels gives white.
    return count ? glm::vec3(sum / (255.0 * static_cast<double>(count))) : glm::vec3(1.0f);
}

engine::TexturePtr crateTexture() {
    return paint("crate", 64, [](int x, int y) {
        const bool frame = x < 6 || x >= 58 || y < 6 || y >= 58;
        const bool diagonal = std::abs(x - y) < 4;
        const bool seam = (y % 13) == 0;
        const float grain =
            0.85f + 0.15f * valueNoise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.06f, 32, 31);
        const glm::vec3 wood(1.0f, 0.93f, 0.85f);  // the crate material gives the colour
        if (frame || diagonal) return wood * grain * 0.75f;
        return wood * grain * (seam ? 0.6f : 1.0f);
    });
}

}  // namespace content::generated
