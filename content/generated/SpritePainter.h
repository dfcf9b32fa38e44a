#pragma once
// Paints interface pictures from signed distances: each layer is a shape
// (negative inside, in units of half the picture's shorter side, y up, origin
// at the centre) and a colour, laid over what is there with one pixel of
// anti-aliasing, so edges stay clean at any size the canvas draws them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render.h"

namespace content::generated {

namespace sdf {

inline float circle(glm::vec2 p, float radius) { return glm::length(p) - radius; }

inline float box(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// The line through the points, `width` thick with round ends and joints.
float stroke(glm::vec2 p, const std::vector<glm::vec2>& points, float width);

// A closed polygon (any simple one, points in either order).
float polygon(glm::vec2 p, const std::vector<glm::vec2>& points);

// Distance to the circular arc from angle `from` counter-clockwise to `to` (radians).
float arc(glm::vec2 p, float radius, float from, float to);

inline float unite(float a, float b) { return std::min(a, b); }
inline float cut(float a, float b) { return std::max(a, -b); }
inline float ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }

}  // namespace sdf

class SpritePainter {
public:
    SpritePainter(int width, int height);

    // Half the picture in units: (1, 1) when square, wider or taller otherwise.
    glm::vec2 extent() const { return extent_; }

    // Lays colour(p) over the picture where shape(p) < 0; `blur` (units) softens the edge, for shadows and glows.
    // Work goes by tiles: one distance at a tile's centre shows whether the whole tile lies
    // outside the shape (skipped) or inside it (filled without asking the shape again). That
    // holds for any shape whose distance changes at most kSteepest units per unit moved.
    template <class Shape, class Colour>
    void fill(Shape shape, Colour colour, float blur = 0.0f) {
        const float edge = std::max(blur, pixel_);
        const float reach = kSteepest * kTile * 0.7072f * pixel_ + 0.5f * edge;
        for (int top = 0; top < height_; top += kTile)
            for (int left = 0; left < width_; left += kTile) {
                const float tileDistance = shape(at(left + kTile / 2, top + kTile / 2, 0.0f));
                if (tileDistance > reach) continue;
                const bool inside = tileDistance < -reach;
                for (int row = top; row < std::min(top + kTile, height_); ++row)
                    for (int column = left; column < std::min(left + kTile, width_); ++column) {
                        const glm::vec2 p = at(column, row, 0.5f);
                        const float coverage = inside ? 1.0f : std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
                        if (coverage > 0.0f) blend(row * width_ + column, colour(p), coverage);
                    }
            }
    }
    template <class Shape>
    void fill(Shape shape, glm::vec4 colour, float blur = 0.0f) {
        fill(
            shape, [colour](glm::vec2) { return colour; }, blur);
    }

    // The picture as RGBA8 with straight alpha. Transparent pixels take the
    // colour of the shapes beside them, so filtering draws no dark fringe.
    engine::TexturePtr finish(std::string name) const;

private:
    static constexpr int kTile = 8;
    static constexpr float kSteepest = 4.0f;
    // The point at a pixel's corner (offset 0) or centre (offset 0.5).
    glm::vec2 at(int column, int row, float offset) const {
        return {-extent_.x + (static_cast<float>(column) + offset) * pixel_,
                extent_.y - (static_cast<float>(row) + offset) * pixel_};
    }
    void blend(int index, glm::vec4 colour, float coverage);

    int width_, height_;
    float pixel_;  // units per pixel
    glm::vec2 extent_;
    std::vector<glm::vec4> premultiplied_;
};

// A colour from the top of a shape (at y = top) to its bottom (y = bottom).
inline auto vertical(glm::vec4 topColour, glm::vec4 bottomColour, float top, float bottom) {
    return [=](glm::vec2 p) {
        return glm::mix(bottomColour, topColour, std::clamp((p.y - bottom) / (top - bottom), 0.0f, 1.0f));
    };
}

}  // namespace content::generated
