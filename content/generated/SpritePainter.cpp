#include "content/generated/SpritePainter.h"

#include <cstdint>
#include <memory>

#include <glm/gtc/constants.hpp>

namespace content::generated {

namespace sdf {

// Needs at least one point; a single one gives a round dot as wide as the stroke.
float stroke(glm::vec2 p, const std::vector<glm::vec2>& points, float width) {
    float d = glm::length(p - points.front());
    for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, segment(p, points[i - 1], points[i]));
    return d - width * 0.5f;
}

float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Crossings of a ray to the right tell inside from outside.
        const bool above = p.y >= v[i].y, below = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float arc(glm::vec2 p, float radius, float from, float to) {
    const float turn = 2.0f * glm::pi<float>();
    const auto wrap = [turn](float angle) { return angle - turn * std::floor(angle / turn); };
    // A full turn is caught first, since wrapping would make it 0. From 350 to 10 degrees,
    // wrapping -340 gives a span of 20.
    const float span = to - from >= turn ? turn : wrap(to - from);
    if (wrap(std::atan2(p.y, p.x) - from) <= span) return std::abs(glm::length(p) - radius);
    const glm::vec2 start = radius * glm::vec2(std::cos(from), std::sin(from));
    const glm::vec2 end = radius * glm::vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - start), glm::length(p - end));
}

}  // namespace sdf

SpritePainter::SpritePainter(int width, int height)
    : width_(width),
      height_(height),
      pixel_(2.0f / static_cast<float>(std::min(width, height))),
      extent_(glm::vec2(width, height) * (pixel_ * 0.5f)),
      premultiplied_(static_cast<std::size_t>(width * height), glm::vec4(0.0f)) {}

void SpritePainter::blend(int index, glm::vec4 colour, float coverage) {
    const float alpha = colour.a * coverage;
    glm::vec4& under = premultiplied_[static_cast<std::size_t>(index)];
    // Half-covered opaque red over an empty pixel stores (0.5, 0, 0, 0.5).
    under = glm::vec4(glm::vec3(colour) * alpha, alpha) + under * (1.0f - alpha);
}

engine::TexturePtr SpritePainter::finish(std::string name) const {
    const std::size_t count = premultiplied_.size();
    std::vector<glm::vec3> colour(count, glm::vec3(0.0f));
    std::vector<std::uint8_t> known(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec4 c = premultiplied_[i];
        // Alpha this low rounds to byte 0, so the pixel counts as empty, which also avoids
        // dividing by nearly nothing.
        if (c.a <= 1.0f / 512.0f) continue;
        colour[i] = glm::vec3(c) / c.a;
        known[i] = 1;
    }
    // Grow the colours outwards a few pixels: enough for the mipmap levels the interface reads.
    std::vector<std::uint8_t> next;
    for (int pass = 0; pass < 6; ++pass) {
        // New pixels are marked in a copy, so a pass grows by one pixel whatever the scan order.
        next = known;
        bool grew = false;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * width_ + x);
                if (known[i]) continue;
                glm::vec3 sum(0.0f);
                int found = 0;
                const auto take = [&](std::size_t j) {
                    if (!known[j]) return;
                    sum += colour[j];
                    ++found;
                };
                if (x > 0) take(i - 1);
                if (x + 1 < width_) take(i + 1);
                if (y > 0) take(i - static_cast<std::size_t>(width_));
                if (y + 1 < height_) take(i + static_cast<std::size_t>(width_));
                if (found == 0) continue;
                colour[i] = sum / static_cast<float>(found);
                next[i] = 1;
                grew = true;
            }
        known.swap(next);
        // Nothing grew: the image is either full or wholly empty.
        if (!grew) break;
    }

    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::move(name);
    texture->width = width_;
    texture->height = height_;
    texture->pixels.resize(count * 4);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* out = &texture->pixels[i * 4];
        out[0] = byte(colour[i].r);
        out[1] = byte(colour[i].g);
        out[2] = byte(colour[i].b);
        // Alpha comes from the painted pixels, so the grown colours stay invisible but keep black
        // out of filtered edges.
        out[3] = byte(premultiplied_[i].a);
    }
    return texture;
}

}  // namespace content::generated
