#include "content/generated/Scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/generated/MeshBuilder.h"
#include "content/generated/RoadMeshes.h"

namespace content::generated {

namespace {

const glm::vec4 kBark{0.42f, 0.28f, 0.16f, 1.0f};
const glm::vec4 kPine{0.13f, 0.42f, 0.2f, 1.0f};
const glm::vec4 kLeaves{0.3f, 0.6f, 0.18f, 1.0f};
const glm::vec4 kStone{0.55f, 0.54f, 0.5f, 1.0f};
const glm::vec4 kHill{0.36f, 0.52f, 0.3f, 1.0f};

// Deterministic 0..1 values from a seed and a counter, so a level always looks the same.
class Dice {
public:
    // The + 1 keeps seed 0 from giving a zero state, which the shifts in next() could never leave.
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits fit a float exactly, and dividing by the largest such value lets the
        // result reach both 0 and 1.
        return static_cast<float>(state_ & 0xffffffu) / 16777215.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

glm::vec4 shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void pine(MeshBuilder& b, glm::vec3 at, float scale, Dice& dice) {
    b.coneY(at, 0.18f * scale, 0.14f * scale, 1.2f * scale, 5, kBark);
    const glm::vec4 green = shade(kPine, dice.range(0.85f, 1.15f));
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        b.coneY(at + glm::vec3(0, (0.9f + 1.1f * t) * scale, 0), (1.5f - 0.35f * t) * scale, 0.0f,
                (1.9f - 0.3f * t) * scale, 6, green);
    }
}

void roundTree(MeshBuilder& b, glm::vec3 at, float scale, Dice& dice) {
    b.coneY(at, 0.2f * scale, 0.15f * scale, 1.8f * scale, 5, kBark);
    const glm::vec4 green = shade(kLeaves, dice.range(0.85f, 1.15f));
    b.rock(at + glm::vec3(0, 2.6f * scale, 0), glm::vec3(1.5f, 1.3f, 1.5f) * scale, 0.18f,
           static_cast<unsigned>(dice.next() * 1e6f), green);
}

void stone(MeshBuilder& b, glm::vec3 at, float scale, Dice& dice) {
    const glm::vec3 radii = glm::vec3(dice.range(0.8f, 1.4f), dice.range(0.5f, 0.9f), dice.range(0.8f, 1.4f)) * scale;
    // Sunk a little, so it sits in the ground rather than on it.
    b.rock(at + glm::vec3(0, radii.y * 0.5f, 0), radii, 0.25f, static_cast<unsigned>(dice.next() * 1e6f),
           shade(kStone, dice.range(0.8f, 1.1f)));
}

}  // namespace

engine::MeshPtr pineTreeMesh(unsigned seed) {
    MeshBuilder b("pine tree");
    Dice dice(seed);
    pine(b, glm::vec3(0.0f), 1.0f, dice);
    return b.build();
}

engine::MeshPtr roundTreeMesh(unsigned seed) {
    MeshBuilder b("round tree");
    Dice dice(seed);
    roundTree(b, glm::vec3(0.0f), 1.0f, dice);
    return b.build();
}

engine::MeshPtr rockMesh(unsigned seed) {
    MeshBuilder b("rock");
    Dice dice(seed);
    stone(b, glm::vec3(0.0f), 1.0f, dice);
    return b.build();
}

// Walks the samples in stretches, tries a spot on both sides of the road at each spacing, and
// drops spots that fall too near the road or inside the clearing.
std::vector<engine::MeshPtr> sceneryStretches(const RoadPath& path, float clearance, float groundHeight, float stretch,
                                              unsigned seed, float treeShare, glm::vec3 clearing) {
    std::vector<engine::MeshPtr> stretches;
    Dice dice(seed);
    // At least one sample per stretch, or the loop below would never advance. With a 2 m step, 80
    // m makes 40 samples, and the 8 m spacing makes 4.
    const std::size_t perStretch = std::max<std::size_t>(1, static_cast<std::size_t>(stretch / path.step));
    // A prop every few metres on each side, some left out so the rows look natural.
    const std::size_t spacing = std::max<std::size_t>(1, static_cast<std::size_t>(8.0f / path.step));
    for (std::size_t first = 0; first < path.samples.size(); first += perStretch) {
        MeshBuilder b("scenery " + std::to_string(stretches.size()));
        for (std::size_t i = first; i < std::min(path.samples.size(), first + perStretch); i += spacing) {
            const TrackSample& s = path.samples[i];
            for (float side : {-1.0f, 1.0f}) {
                if (dice.next() < 0.35f) continue;
                // Multiplying two draws favours small values: props stand 2 to 32 m past the
                // clearance, on average about 9.5 m, so they thin out away from the road.
                const float out = clearance + 2.0f + 30.0f * dice.next() * dice.next();
                glm::vec3 at = path.at(s, side * out) + s.forward * dice.range(-2.0f, 2.0f);
                // Props stand on the verge's slope, or on the ground past it.
                const float down = std::clamp((out - clearance) / kVergeWidth, 0.0f, 1.0f);
                // Follows the verge down in proportion, then sinks the prop by 0.1. With the road
                // at 5, the ground at 0 and a prop 7 m past the clearance, down is 0.5 and the
                // height is 2.4.
                at.y = s.position.y + (std::min(s.position.y - 0.1f, groundHeight) - s.position.y) * down - 0.1f;
                if (path.flatDistance(at) < clearance) continue;  // another stretch of road runs here
                // The clearing's y holds a z coordinate and its z the radius; 3 m more are kept
                // free around it.
                if (glm::length(glm::vec2(at.x - clearing.x, at.z - clearing.y)) < clearing.z + 3.0f) continue;
                const float pick = dice.next();
                const float scale = dice.range(0.8f, 1.4f);
                // With a tree share of 0.8, picks below 0.44 are pines, those up to 0.8 round
                // trees, and the rest stones.
                if (pick < treeShare * 0.55f)
                    pine(b, at, scale, dice);
                else if (pick < treeShare)
                    roundTree(b, at, scale, dice);
                else
                    stone(b, at, scale * 0.9f, dice);
            }
        }
        // A stretch that got no props adds no mesh, so positions in the result need not match
        // stretches of road.
        if (b.vertexCount() > 0) stretches.push_back(b.build());
    }
    return stretches;
}

engine::MeshPtr lakeMesh(glm::vec3 centre, float radius) {
    MeshBuilder b("lake");
    constexpr int kSides = 28;
    const glm::vec4 water{0.22f, 0.45f, 0.68f, 1.0f}, sand{0.86f, 0.78f, 0.56f, 1.0f};
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSides;
        // Counter-clockwise seen from above: +X towards -Z.
        const glm::vec3 d0(std::cos(a0), 0.0f, -std::sin(a0)), d1(std::cos(a1), 0.0f, -std::sin(a1));
        b.triangle(centre, centre + d0 * radius, centre + d1 * radius, water);
        const glm::vec3 lower(0.0f, -0.02f, 0.0f);
        b.quad(centre + d0 * radius + lower, centre + d0 * (radius + 4.0f) + lower,
               centre + d1 * (radius + 4.0f) + lower, centre + d1 * radius + lower, sand);
    }
    return b.build();
}

engine::MeshPtr hillsMesh(glm::vec3 centre, float radius, float groundHeight, unsigned seed) {
    MeshBuilder b("hills");
    Dice dice(seed);
    constexpr int kHills = 28;
    for (int i = 0; i < kHills; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + dice.range(-0.3f, 0.3f)) / kHills;
        const float r = radius * dice.range(0.9f, 1.15f);
        const glm::vec3 at(centre.x + std::cos(angle) * r, groundHeight - 2.0f, centre.z + std::sin(angle) * r);
        const float width = dice.range(60.0f, 120.0f);
        b.coneY(at, width, width * dice.range(0.1f, 0.3f), dice.range(25.0f, 70.0f), 9,
                shade(kHill, dice.range(0.8f, 1.1f)));
    }
    return b.build();
}

}  // namespace content::generated
