#include "content/generated/Sprites.h"

#include <cmath>
#include <mutex>

#include <glm/gtc/constants.hpp>

#include "content/generated/SpritePainter.h"
#include "platform/engine/sprites.h"

namespace content::generated {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = glm::pi<float>();

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xffa62b becomes about
// (1.0, 0.65, 0.17). Alpha is separate, so shadows can share the same black at different
// strengths.
vec4 rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}
const vec4 kWhite = rgb(0xffffff);
const vec4 kInk = rgb(0x16213e);  // the dark of letters and rims

// Turns the sample point clockwise, which makes a shape evaluated at the result appear turned
// counter-clockwise by `degrees`. With 90, the point (0, 1) becomes (1, 0).
vec2 rotate(vec2 p, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// Works on its own copy, so the caller's outline stays as it was. Points are scaled about the
// origin first and moved by `offset` after, so the offset itself is not scaled.
std::vector<vec2> scaled(std::vector<vec2> points, float scale, vec2 offset = vec2(0.0f)) {
    for (vec2& p : points) p = p * scale + offset;
    return points;
}

// A round button face: soft shadow, dark rim, a face lit from above and a gloss on its upper half.
void badge(SpritePainter& s, vec4 top, vec4 bottom) {
    // Adding to p.y moves a shape down, as for the other shadows here. The lowest point is -0.05 -
    // 0.86 = -0.91, and half of the 0.1 blur takes it to -0.96, still inside the picture's edge at
    // -1.
    s.fill([](vec2 p) { return sdf::circle(p + vec2(0.0f, 0.05f), 0.86f); }, rgb(0x000000, 0.35f), 0.1f);
    // Only the outer 0.08 of this disc stays visible as the rim, because the 0.8 face covers the
    // rest.
    s.fill([](vec2 p) { return sdf::circle(p, 0.88f); }, glm::mix(bottom, kInk, 0.45f));
    s.fill([](vec2 p) { return sdf::circle(p, 0.8f); }, vertical(top, bottom, 0.8f, -0.8f));
    // The larger of two distances is the overlap of the shapes. The second circle reaches down to
    // 0.95 - 0.9 = 0.05, so the gloss stays just above the middle and its lower edge is curved.
    s.fill([](vec2 p) { return std::max(sdf::circle(p, 0.74f), sdf::circle(p - vec2(0.0f, 0.95f), 0.9f)); },
           rgb(0xffffff, 0.22f));
}

// What sits on a badge: white, with a faint shadow under it so it reads on any colour.
template <class Shape>
void emblem(SpritePainter& s, Shape shape, vec4 colour = kWhite) {
    // The shadow must go first so that the shape covers it, leaving only a soft strip below.
    s.fill([shape](vec2 p) { return shape(p + vec2(0.0f, 0.04f)); }, rgb(0x000000, 0.3f), 0.05f);
    s.fill(shape, colour);
}

// A raised rectangular button: shadow, a darker lip below, the lit face and a gloss.
void pushButton(SpritePainter& s, vec4 top, vec4 bottom) {
    // The margin leaves room for the shadow: with a half height of 1 - 0.16 = 0.84, a drop of 0.1
    // and half the blur, it ends at -0.99.
    const vec2 half = s.extent() - vec2(0.12f, 0.16f);
    const float radius = 0.5f;
    s.fill([=](vec2 p) { return sdf::box(p + vec2(0.0f, 0.1f), half, radius); }, rgb(0x000000, 0.35f), 0.1f);
    s.fill([=](vec2 p) { return sdf::box(p + vec2(0.0f, 0.06f), half, radius); }, glm::mix(bottom, kInk, 0.4f));
    // Half size and corner radius shrink by the same 0.04, so the corners keep an even border. The
    // face is also raised by 0.04, which leaves more of the lip showing below than at the sides.
    s.fill([=](vec2 p) { return sdf::box(p - vec2(0.0f, 0.04f), half - 0.04f, radius - 0.04f); },
           vertical(top, bottom, half.y, -half.y));
    // The term 0.1 - p.y is negative only above y = 0.1, so it trims the inset box to its upper
    // part.
    s.fill([=](vec2 p) { return std::max(sdf::box(p - vec2(0.0f, 0.04f), half - 0.12f, radius - 0.12f), 0.1f - p.y); },
           rgb(0xffffff, 0.2f));
}

// Digits for the rank badges, drawn as strokes about the origin, about 0.6 tall.
float digit(vec2 p, int n) {
    const float w = 0.13f;
    switch (n) {
        case 1:
            return std::min(sdf::stroke(p, {{-0.12f, 0.2f}, {0.03f, 0.3f}, {0.03f, -0.3f}}, w),
                            sdf::segment(p, {-0.13f, -0.3f}, {0.19f, -0.3f}) - w * 0.5f);
        case 2: {
            const vec2 turn = vec2(0.0f, 0.12f) + 0.17f * vec2(std::cos(-kPi / 6), std::sin(-kPi / 6));
            return std::min(sdf::arc(p - vec2(0.0f, 0.12f), 0.17f, -kPi / 6, kPi * 0.9f) - w * 0.5f,
                            sdf::stroke(p, {turn, {-0.18f, -0.3f}, {0.2f, -0.3f}}, w));
        }
        case 3:
            return std::min(sdf::arc(p - vec2(0.0f, 0.15f), 0.15f, -kPi / 2, kPi * 0.85f),
                            sdf::arc(p - vec2(0.0f, -0.13f), 0.17f, -kPi * 0.85f, kPi / 2)) -
                   w * 0.5f;
        default:
            return std::min(sdf::stroke(p, {{0.08f, 0.3f}, {-0.2f, -0.1f}, {0.22f, -0.1f}}, w),
                            sdf::segment(p, {0.08f, 0.3f}, {0.08f, -0.3f}) - w * 0.5f);
    }
}

// A rosette: two ribbon tails, a scalloped edge, a face and an inner line.
void rosette(SpritePainter& s, vec4 top, vec4 bottom, int rank) {
    const vec4 ribbon = glm::mix(bottom, kInk, 0.25f);
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<vec2> tail = {{0.0f, -0.1f},
                                        {0.42f * side, -0.95f},
                                        {0.3f * side, -0.85f},
                                        {0.2f * side, -0.98f},
                                        {-0.14f * side, -0.2f}};
        s.fill([tail](vec2 p) { return sdf::polygon(p + vec2(0.0f, 0.03f), tail); }, rgb(0x000000, 0.3f), 0.06f);
        s.fill([tail](vec2 p) { return sdf::polygon(p, tail); }, ribbon);
    }
    const auto scallops = [](vec2 p) {
        return glm::length(p) - (0.72f + 0.045f * std::cos(18.0f * std::atan2(p.y, p.x)));
    };
    s.fill([scallops](vec2 p) { return scallops(p + vec2(0.0f, 0.05f)); }, rgb(0x000000, 0.35f), 0.08f);
    s.fill(scallops, glm::mix(bottom, kInk, 0.35f));
    s.fill([](vec2 p) { return sdf::circle(p, 0.62f); }, vertical(top, bottom, 0.62f, -0.62f));
    s.fill([](vec2 p) { return sdf::ring(sdf::circle(p, 0.53f), 0.018f); }, rgb(0xffffff, 0.55f));
    s.fill([](vec2 p) { return std::max(sdf::circle(p, 0.58f), sdf::circle(p - vec2(0.0f, 0.75f), 0.7f)); },
           rgb(0xffffff, 0.2f));
    if (rank > 0) emblem(s, [rank](vec2 p) { return digit(p / 1.15f, rank) * 1.15f; });
}

// ---- the designs ----

void nitro(SpritePainter& s) {
    badge(s, rgb(0xffa62b), rgb(0xe8381c));
    const std::vector<vec2> bolt = {{0.14f, 0.62f},   {-0.3f, -0.04f}, {-0.03f, -0.04f},
                                    {-0.14f, -0.62f}, {0.32f, 0.08f},  {0.05f, 0.08f}};
    s.fill([bolt](vec2 p) { return sdf::polygon(p + vec2(0.0f, 0.04f), bolt) - 0.02f; }, rgb(0x000000, 0.3f), 0.05f);
    s.fill([bolt](vec2 p) { return sdf::polygon(p, bolt) - 0.02f; },
           vertical(rgb(0xffffff), rgb(0xffe14d), 0.6f, -0.6f));
}

// Builds the right half from the top centre to the bottom point, then adds its mirror image
// upwards, which gives one closed outline of 18 points.
std::vector<vec2> shieldOutline() {
    std::vector<vec2> right;
    right.push_back({0.0f, 0.6f});
    right.push_back({0.44f, 0.47f});
    // The flank curves down to the point (a quadratic from the shoulder).
    const vec2 a(0.44f, 0.47f), c(0.46f, -0.3f), b(0.0f, -0.62f);
    // Starts at 1 because the shoulder, t = 0, is already in the list; t = 1 lands on the bottom
    // point. Halfway, at t = 0.5, the curve passes (0.34, -0.1875).
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        right.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
    }
    std::vector<vec2> outline = right;
    // Skips the last and the first point, which lie on the centre line and would otherwise appear
    // twice. Stopping above 0 also keeps the unsigned index from wrapping.
    for (std::size_t i = right.size() - 2; i > 0; --i) outline.push_back({-right[i].x, right[i].y});
    return outline;
}

void shield(SpritePainter& s) {
    badge(s, rgb(0x5ec8ff), rgb(0x1f5fd6));
    const std::vector<vec2> outline = shieldOutline();
    emblem(s, [outline](vec2 p) { return sdf::polygon(p, outline) - 0.02f; });
    const std::vector<vec2> inner = scaled(outline, 0.72f, {0.0f, 0.0f});
    // The term -p.x is negative only on the right, so just that half of the inner shield is
    // tinted.
    s.fill([inner](vec2 p) { return std::max(sdf::polygon(p, inner), -p.x); }, rgb(0x9fd8ff));
}

void pause(SpritePainter& s) {
    badge(s, rgb(0x3b4a6b), rgb(0x1c2540));
    // Taking the absolute value of x folds the picture in half, so one box gives both bars,
    // centred at -0.19 and 0.19 and each 0.17 wide.
    emblem(s, [](vec2 p) { return sdf::box(vec2(std::abs(p.x) - 0.19f, p.y), {0.085f, 0.32f}, 0.05f); });
}

void play(SpritePainter& s) {
    badge(s, rgb(0x55e07a), rgb(0x169c45));
    // The three corners average to the origin, which balances the triangle on the round face.
    const std::vector<vec2> triangle = {{-0.16f, 0.3f}, {-0.16f, -0.3f}, {0.32f, 0.0f}};
    emblem(s, [triangle](vec2 p) { return sdf::polygon(p, triangle) - 0.06f; });
}

void start(SpritePainter& s) { pushButton(s, rgb(0x6cf08a), rgb(0x17a34a)); }
void button(SpritePainter& s) { pushButton(s, rgb(0xffc94d), rgb(0xf0781e)); }

void coin(SpritePainter& s) {
    s.fill([](vec2 p) { return sdf::circle(p + vec2(0.0f, 0.05f), 0.88f); }, rgb(0x000000, 0.35f), 0.08f);
    s.fill([](vec2 p) { return sdf::circle(p, 0.9f); }, rgb(0xb36b00));
    s.fill([](vec2 p) { return sdf::circle(p, 0.8f); }, vertical(rgb(0xffe680), rgb(0xf5a300), 0.8f, -0.8f));
    s.fill([](vec2 p) { return sdf::ring(sdf::circle(p, 0.62f), 0.035f); }, rgb(0xc77c00));
    std::vector<vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        star.push_back((i % 2 == 0 ? 0.42f : 0.18f) * vec2(std::cos(angle), std::sin(angle)));
    }
    s.fill([star](vec2 p) { return sdf::polygon(p + vec2(0.0f, 0.04f), star) - 0.02f; }, rgb(0xb36b00, 0.8f), 0.03f);
    s.fill([star](vec2 p) { return sdf::polygon(p, star) - 0.02f; }, rgb(0xfff6c8));
    s.fill([](vec2 p) { return std::max(sdf::circle(p, 0.76f), sdf::circle(p - vec2(0.0f, 0.9f), 0.85f)); },
           rgb(0xffffff, 0.25f));
}

void cash(SpritePainter& s) {
    const vec2 half(0.82f, 0.5f);
    const auto note = [half](vec2 p) { return sdf::box(p, half, 0.1f); };
    // A second note behind, turned, so it reads as money rather than a card.
    s.fill([note](vec2 p) { return note(rotate(p - vec2(0.06f, 0.12f), 14.0f)); }, rgb(0x000000, 0.3f), 0.08f);
    s.fill([note](vec2 p) { return note(rotate(p - vec2(0.06f, 0.16f), 14.0f)); }, rgb(0x1e7a3c));
    s.fill([note](vec2 p) { return note(rotate(p - vec2(-0.04f, -0.14f), -6.0f) + vec2(0.0f, 0.04f)); },
           rgb(0x000000, 0.3f), 0.08f);
    const auto front = [](vec2 p) { return rotate(p - vec2(-0.04f, -0.14f), -6.0f); };
    s.fill([=](vec2 p) { return note(front(p)); }, rgb(0x1b6e36));
    s.fill([=](vec2 p) { return sdf::box(front(p), half - 0.05f, 0.07f); },
           vertical(rgb(0x7be07f), rgb(0x2fa84f), 0.5f, -0.5f));
    s.fill([=](vec2 p) { return sdf::ring(sdf::box(front(p), half - 0.15f, 0.05f), 0.02f); }, rgb(0xd9ffd0, 0.8f));
    s.fill([=](vec2 p) { return sdf::circle(front(p), 0.23f); }, rgb(0xd9ffd0));
    s.fill([=](vec2 p) { return sdf::ring(sdf::circle(front(p), 0.15f), 0.035f); }, rgb(0x2a8f45));
}

void advert(SpritePainter& s) {
    s.fill([](vec2 p) { return sdf::box(p + vec2(0.0f, 0.05f), {0.84f, 0.8f}, 0.28f); }, rgb(0x000000, 0.35f), 0.08f);
    s.fill([](vec2 p) { return sdf::box(p, {0.86f, 0.82f}, 0.3f); }, kInk);
    s.fill(
        [](vec2 p) {
            return sdf::box(p, {0.78f, 0.74f}, 0.24f);
        },
        vertical(rgb(0xfff07a), rgb(0xffb400), 0.74f, -0.74f));
    const float w = 0.15f;
    s.fill(
        [w](vec2 p) {
            const float a = std::min(sdf::stroke(p, {{-0.62f, -0.36f}, {-0.38f, 0.36f}, {-0.14f, -0.36f}}, w),
                                     sdf::segment(p, {-0.53f, -0.1f}, {-0.23f, -0.1f}) - w * 0.5f);
            const float d =
                std::min({sdf::stroke(p, {{0.24f, 0.36f}, {0.1f, 0.36f}, {0.1f, -0.36f}, {0.24f, -0.36f}}, w),
                          sdf::arc(p - vec2(0.24f, 0.0f), 0.36f, -kPi / 2, kPi / 2) - w * 0.5f});
            return std::min(a, d);
        },
        kInk);
}

void rank(SpritePainter& s) { rosette(s, rgb(0x6fa8ff), rgb(0x2c4fb8), 0); }
void rank1(SpritePainter& s) { rosette(s, rgb(0xffe066), rgb(0xe89a00), 1); }
void rank2(SpritePainter& s) { rosette(s, rgb(0xf2f5fa), rgb(0x9aa6b8), 2); }
void rank3(SpritePainter& s) { rosette(s, rgb(0xf0b27a), rgb(0xa8581f), 3); }
void rank4(SpritePainter& s) { rosette(s, rgb(0x6fa8ff), rgb(0x2c4fb8), 4); }

void progressTrack(SpritePainter& s) {
    const vec2 half = s.extent() - vec2(0.1f);
    s.fill([half](vec2 p) { return sdf::box(p, half, half.y); }, rgb(0x0d1530, 0.6f));
    s.fill([half](vec2 p) { return sdf::ring(sdf::box(p, half - 0.06f, half.y - 0.06f), 0.06f); },
           rgb(0xffffff, 0.45f));
}

void progressFill(SpritePainter& s) {
    const vec2 half = s.extent() - vec2(0.25f);
    s.fill([half](vec2 p) { return sdf::box(p, half, half.y); },
           vertical(rgb(0xfff07a), rgb(0xff8a1e), half.y, -half.y));
    s.fill(
        [half](vec2 p) {
            return sdf::box(p - vec2(0.0f, 0.3f), {half.x - 0.3f, 0.14f}, 0.14f);
        },
        rgb(0xffffff, 0.45f));
}

void panel(SpritePainter& s) {
    const vec2 half = s.extent() - vec2(0.05f);
    s.fill([half](vec2 p) { return sdf::box(p + vec2(0.0f, 0.02f), half, 0.14f); }, rgb(0x000000, 0.3f), 0.04f);
    s.fill([half](vec2 p) { return sdf::box(p, half - 0.02f, 0.12f); },
           vertical(rgb(0x2a3b66, 0.92f), rgb(0x141c36, 0.92f), half.y, -half.y));
    s.fill([half](vec2 p) { return sdf::ring(sdf::box(p, half - 0.04f, 0.1f), 0.008f); }, rgb(0xffffff, 0.35f));
}

void pill(SpritePainter& s) {
    const vec2 half = s.extent() - vec2(0.08f);
    s.fill([half](vec2 p) { return sdf::box(p, half, half.y); }, rgb(0x0d1530, 0.62f));
    s.fill([half](vec2 p) { return sdf::ring(sdf::box(p, half - 0.05f, half.y - 0.05f), 0.03f); }, rgb(0xffffff, 0.3f));
}

void bubble(SpritePainter& s) {
    s.fill([](vec2 p) { return sdf::circle(p + vec2(0.0f, 0.06f), 0.84f); }, rgb(0x000000, 0.35f), 0.1f);
    s.fill([](vec2 p) { return sdf::circle(p, 0.88f); }, kWhite);
    s.fill([](vec2 p) { return sdf::circle(p, 0.74f); }, vertical(rgb(0xff5c5c), rgb(0xd41c3a), 0.74f, -0.74f));
}

void timer(SpritePainter& s) {
    // Spans radii 0.85 to 0.99. At 128 pixels the half pixel of smoothing adds about 0.008, so the
    // ring just fits without being clipped.
    s.fill([](vec2 p) { return sdf::ring(sdf::circle(p, 0.92f), 0.07f); }, kWhite);
}

void respawn(SpritePainter& s) {
    badge(s, rgb(0x4fd6c4), rgb(0x138a8a));
    const float radius = 0.38f, end = kPi / 3;
    const vec2 n(std::cos(end), std::sin(end)), tangent(n.y, -n.x);  // clockwise at the arrow's end
    const vec2 base = radius * n;
    // A triangle across the line at the arc's 60 degree end, with its tip 0.22 further on in the
    // clockwise direction.
    const std::vector<vec2> head = {base + n * 0.19f, base + tangent * 0.22f, base - n * 0.19f};
    emblem(s, [=](vec2 p) {
        // The arc starts slightly behind the base of the head, so its round cap is hidden under
        // the triangle. It runs counter-clockwise to 330 degrees, leaving a quarter turn open for
        // the arrow.
        return std::min(sdf::arc(p, radius, end + 0.05f, 2 * kPi - kPi / 6) - 0.07f, sdf::polygon(p, head) - 0.02f);
    });
}

void settings(SpritePainter& s) {
    badge(s, rgb(0x8c9ab3), rgb(0x4a5670));
    emblem(s, [](vec2 p) {
        const float teeth = std::clamp(std::cos(8.0f * std::atan2(p.y, p.x)) * 2.5f, -1.0f, 1.0f);
        // The clamped cosine gives eight teeth with flat tops and steep flanks, between radii 0.36
        // and 0.52. The factor 0.8 brings the flanks' slope from at most about 4.6 to about 3.6,
        // within the painter's limit of 4.
        const float gear = (glm::length(p) - (0.44f + 0.08f * teeth)) * 0.8f;
        return sdf::cut(gear, sdf::circle(p, 0.16f));
    });
}

void garage(SpritePainter& s) {
    badge(s, rgb(0xc77dff), rgb(0x6a2bc2));
    const std::vector<vec2> cabin = {{-0.3f, 0.02f}, {-0.17f, 0.3f}, {0.18f, 0.3f}, {0.34f, 0.02f}};
    const std::vector<vec2> window = {{-0.2f, 0.06f}, {-0.12f, 0.23f}, {0.13f, 0.23f}, {0.23f, 0.06f}};
    const auto wheels = [](vec2 p) { return sdf::circle(vec2(std::abs(p.x) - 0.3f, p.y + 0.22f), 0.14f); };
    emblem(s, [=](vec2 p) {
        const float body =
            sdf::unite(sdf::box(p - vec2(0.0f, -0.08f), {0.54f, 0.14f}, 0.09f), sdf::polygon(p, cabin) - 0.03f);
        return sdf::cut(sdf::cut(body, sdf::polygon(p, window)), wheels(p) - 0.04f);
    });
    s.fill(wheels, kInk);
    s.fill([wheels](vec2 p) { return wheels(p) + 0.08f; }, rgb(0xd0d6e2));
}

void home(SpritePainter& s) {
    badge(s, rgb(0xffb454), rgb(0xc2631c));
    const std::vector<vec2> roof = {{-0.46f, 0.02f}, {0.0f, 0.44f}, {0.46f, 0.02f}};
    emblem(s, [=](vec2 p) {
        const float house =
            sdf::unite(sdf::polygon(p, roof) - 0.02f, sdf::box(p - vec2(0.0f, -0.18f), {0.3f, 0.24f}, 0.02f));
        return sdf::cut(house, sdf::box(p - vec2(0.0f, -0.26f), {0.09f, 0.16f}, 0.02f));
    });
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. Designs made of fixed circles rely on a square size; the wide ones take their width from
// the painter's extent, as 375 by 120 gives (3.125, 1).
const std::vector<SpriteDesign>& spriteDesigns() {
    // Sizes follow how the interface shows each one (the canvas stretches a picture to its rectangle).
    static const std::vector<SpriteDesign> designs = {
        {"nitro", 128, 128, nitro},
        {"shield", 128, 128, shield},
        {"pause", 128, 128, pause},
        {"play", 128, 128, play},
        {"start", 375, 120, start},
        {"button", 320, 112, button},
        {"coin", 96, 96, coin},
        {"cash", 96, 96, cash},
        {"ad", 96, 96, advert},
        {"rank", 192, 192, rank},
        {"rank 1", 192, 192, rank1},
        {"rank 2", 192, 192, rank2},
        {"rank 3", 192, 192, rank3},
        {"rank 4", 192, 192, rank4},
        {"progress track", 640, 24, progressTrack},
        {"progress", 640, 24, progressFill},
        {"panel", 216, 240, panel},
        {"pill", 200, 60, pill},
        {"bubble", 64, 64, bubble},
        {"timer", 128, 128, timer},
        {"respawn", 128, 128, respawn},
        {"settings", 128, 128, settings},
        {"garage", 128, 128, garage},
        {"home", 128, 128, home},
    };
    return designs;
}

// Nothing is cached: each call starts a new painter, so the layers of one picture cannot reach
// another. The design needs a valid paint function and name.
engine::TexturePtr paintSprite(const SpriteDesign& design) {
    SpritePainter painter(design.width, design.height);
    design.paint(painter);
    return painter.finish(design.name);
}

void registerSprites() {
    static std::once_flag painted;
    std::call_once(painted, [] {
        for (const SpriteDesign& design : spriteDesigns())
            engine::registerSprite(design.name, [&design] { return paintSprite(design); });
    });
}

}  // namespace content::generated
