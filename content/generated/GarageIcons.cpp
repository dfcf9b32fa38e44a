#include "content/generated/GarageIcons.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/generated/CarModels.h"
#include "content/generated/Paints.h"
#include "content/generated/SpritePainter.h"
#include "platform/engine/sprites.h"

namespace content::generated {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = glm::pi<float>();
const vec4 kInk{0.09f, 0.13f, 0.24f, 1.0f};
const vec4 kCard{0.2f, 0.26f, 0.4f, 1.0f};
const vec4 kWhite{1.0f};
const vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};

// Ids past the end of the paint list start again from its beginning, so a car icon has a colour
// even if there are fewer paints than cars. The list must not be empty.
vec4 paintColour(int id) {
    static const std::vector<engine::MaterialPtr> paints = carPaints();
    return paints[static_cast<std::size_t>(id) % paints.size()]->color;
}

void card(SpritePainter& s) {
    // The shadow goes first, shifted down by 0.04, so that only its lower edge and soft rim show
    // round the card.
    s.fill([](vec2 p) { return sdf::box(p + vec2(0.0f, 0.04f), {0.92f, 0.92f}, 0.2f); }, vec4(0, 0, 0, 0.35f), 0.08f);
    s.fill([](vec2 p) { return sdf::box(p, {0.9f, 0.9f}, 0.2f); }, vertical(kCard * 1.3f, kCard, 0.9f, -0.9f));
}

// Each car's silhouette differs a little (cabin length and height, body length), painted in the car's own paint.
void carIcon(SpritePainter& s, int id) {
    card(s);
    // Id 5 gives a cabin length of 0.25, a cabin height of 0.27 and a body length of 0.68.
    // Remainders by 4 and by 3 repeat together only after 12 ids, so the ten cars all differ.
    const float cabinLength = 0.22f + 0.03f * static_cast<float>(id % 4);
    const float cabinHeight = 0.2f + 0.035f * static_cast<float>(id % 3);
    const float length = 0.62f + 0.03f * static_cast<float>(id % 3);
    const std::vector<vec2> cabin = {{-cabinLength - 0.16f, 0.0f},
                                     {-cabinLength, cabinHeight},
                                     {cabinLength, cabinHeight},
                                     {cabinLength + 0.2f, 0.0f}};
    // Derived from the same length and height as the cabin, so the window stays inside it for each
    // id.
    const std::vector<vec2> window = {{-cabinLength - 0.06f, 0.04f},
                                      {-cabinLength + 0.04f, cabinHeight - 0.05f},
                                      {cabinLength - 0.02f, cabinHeight - 0.05f},
                                      {cabinLength + 0.1f, 0.04f}};
    // Taking the absolute x mirrors one circle into two wheels: a length of 0.62 puts them at x
    // -0.372 and 0.372. The hubs below reuse this distance, where adding 0.08 shrinks the radius
    // from 0.15 to 0.07.
    const auto wheels = [length](vec2 p) {
        return sdf::circle(vec2(std::abs(p.x) - length * 0.6f, p.y + 0.2f), 0.15f);
    };
    const vec4 paint = paintColour(id);
    s.fill(
        [=](vec2 p) {
            // Subtracting 0.03 swells the cabin and rounds its corners. Joining it to the body in
            // one fill lets a single gradient run over both.
            return sdf::unite(sdf::box(p - vec2(0.0f, -0.09f), {length, 0.13f}, 0.08f), sdf::polygon(p, cabin) - 0.03f);
        },
        vertical(glm::mix(paint, kWhite, 0.2f), glm::mix(paint, kInk, 0.3f), 0.3f, -0.22f));
    s.fill([=](vec2 p) { return sdf::polygon(p, window); }, vec4(0.75f, 0.88f, 1.0f, 1.0f));
    s.fill(wheels, kInk);
    s.fill([wheels](vec2 p) { return wheels(p) + 0.08f; }, vec4(0.82f, 0.84f, 0.9f, 1.0f));
}

// A tyre with a rim of 3 to 7 spokes in one of two finishes.
void wheelIcon(SpritePainter& s, int id) {
    card(s);
    // Id 7 gets 5 spokes and, being odd, the gold finish. Count and finish together repeat only
    // every ten ids.
    const int spokes = 3 + id % 5;
    const vec4 rim = id % 2 ? vec4(0.95f, 0.78f, 0.3f, 1.0f) : vec4(0.82f, 0.85f, 0.92f, 1.0f);
    s.fill([](vec2 p) { return sdf::circle(p, 0.7f); }, vec4(0.08f, 0.08f, 0.1f, 1.0f));
    s.fill([](vec2 p) { return sdf::circle(p, 0.46f); }, glm::mix(rim, kInk, 0.55f));
    s.fill(
        [spokes](vec2 p) {
            const float sector = 2.0f * kPi / static_cast<float>(spokes);
            float angle = std::atan2(p.y, p.x);
            // Folds the whole circle into one sector centred on zero, so a single spoke is drawn
            // and appears in each. With 5 spokes a sector is 72 degrees: a point at 100 becomes
            // 460, leaves 28 and ends at -8. The full turn added first keeps fmod's input from
            // being negative.
            angle = std::fmod(angle + 2.0f * kPi, sector) - sector * 0.5f;
            const float r = glm::length(p);
            const vec2 q(r * std::cos(angle), r * std::sin(angle));
            // The spoke runs from 0.04 to 0.44 along x, so the hub hides its inner end and the
            // ring its outer one.
            const float spoke = sdf::box(q - vec2(0.24f, 0.0f), {0.2f, 0.055f}, 0.03f);
            return sdf::unite(sdf::unite(spoke, sdf::circle(p, 0.13f)), sdf::ring(sdf::circle(p, 0.43f), 0.04f));
        },
        rim);
}

void paintIcon(SpritePainter& s, int id) {
    card(s);
    const vec4 paint = paintColour(id);
    s.fill([](vec2 p) { return sdf::circle(p, 0.62f); }, glm::mix(paint, kInk, 0.4f));
    s.fill([](vec2 p) { return sdf::circle(p, 0.56f); },
           vertical(glm::mix(paint, kWhite, 0.25f), paint, 0.56f, -0.56f));
    // The larger of two distances is their overlap, here a pale gloss on the upper left of the
    // blob.
    s.fill([](vec2 p) { return std::max(sdf::circle(p, 0.5f), sdf::circle(p - vec2(-0.2f, 0.75f), 0.6f)); },
           vec4(1.0f, 1.0f, 1.0f, 0.3f));
}

// An upward arrow on a green badge.
void upgradeBadge(SpritePainter& s) {
    s.fill([](vec2 p) { return sdf::circle(p + vec2(0.0f, 0.05f), 0.86f); }, vec4(0, 0, 0, 0.35f), 0.1f);
    s.fill([](vec2 p) { return sdf::circle(p, 0.88f); }, vec4(0.08f, 0.36f, 0.2f, 1.0f));
    s.fill([](vec2 p) { return sdf::circle(p, 0.8f); },
           vertical(vec4(0.45f, 0.9f, 0.45f, 1.0f), vec4(0.1f, 0.6f, 0.3f, 1.0f), 0.8f, -0.8f));
    // The outline goes round from the tip, with x mirrored between the two sides.
    const std::vector<vec2> arrow = {{0.0f, 0.5f},     {0.38f, 0.08f},  {0.14f, 0.08f}, {0.14f, -0.45f},
                                     {-0.14f, -0.45f}, {-0.14f, 0.08f}, {-0.38f, 0.08f}};
    s.fill([&](vec2 p) { return sdf::polygon(p, arrow) - 0.02f; }, kWhite);
}

void chosenFrame(SpritePainter& s) {
    // Uses the card's own outline, so the frame follows its edge, and paints nothing in the
    // middle.
    s.fill([](vec2 p) { return sdf::ring(sdf::box(p, {0.9f, 0.9f}, 0.2f), 0.05f); }, kGold);
}

struct Icon {
    std::string name;
    int width, height;
    std::function<void(SpritePainter&)> paint;
};

}  // namespace

// Names count from 1. Widening to 64 bits before adding keeps the largest int from overflowing.
// Ids are not folded, so one outside the registered range names a sprite that is not made here.
std::string carIconSprite(int carId) { return "car icon " + std::to_string(std::int64_t{carId} + 1); }
std::string wheelIconSprite(int wheelId) { return "wheel icon " + std::to_string(std::int64_t{wheelId} + 1); }
std::string paintIconSprite(int paintId) { return "paint icon " + std::to_string(std::int64_t{paintId} + 1); }

void registerGarageIcons() {
    static std::once_flag painted;
    std::call_once(painted, [] {
        std::vector<Icon> icons = {{kUpgradeBadgeSprite, 128, 128, upgradeBadge},
                                   {kChosenFrameSprite, 128, 128, chosenFrame},
                                   {kItemCardSprite, 128, 128, card}};
        for (int id = 0; id < kCarModelCount; ++id)
            icons.push_back({carIconSprite(id), 160, 160, [id](SpritePainter& s) { carIcon(s, id); }});
        for (int id = 0; id < kWheelModelCount; ++id)
            icons.push_back({wheelIconSprite(id), 128, 128, [id](SpritePainter& s) { wheelIcon(s, id); }});
        for (int id = 0; id < kPaintCount; ++id)
            icons.push_back({paintIconSprite(id), 128, 128, [id](SpritePainter& s) { paintIcon(s, id); }});
        for (Icon& icon : icons)
            engine::registerSprite(icon.name, [icon] {
                SpritePainter painter(icon.width, icon.height);
                icon.paint(painter);
                return painter.finish(icon.name);
            });
    });
}

}  // namespace content::generated
