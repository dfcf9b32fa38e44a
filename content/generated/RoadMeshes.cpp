#include "content/generated/RoadMeshes.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/generated/MeshBuilder.h"
#include "content/generated/Noise.h"

namespace content::generated {

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kKerbRed{0.85f, 0.1f, 0.08f, 1.0f};
const glm::vec4 kKerbWhite{0.95f, 0.95f, 0.93f, 1.0f};
const glm::vec4 kLinePaint{0.95f, 0.95f, 0.92f, 1.0f};
constexpr float kLineLift = 0.02f;  // paint above the asphalt, enough to win the depth test far off
constexpr float kDashWidth = 0.18f;
constexpr float kEdgeLineWidth = 0.22f;
constexpr float kEdgeLineInset = 0.45f;
constexpr int kDashSegments = 1;  // segments of paint, then as many of gap
constexpr int kKerbStripeSegments = 1;

// One band of a cross-section: from offset `from` at height `liftFrom` to `to` at `liftTo`, left to right.
void band(MeshBuilder& b, const RoadPath& path, std::size_t i, float from, float to, float liftFrom, float liftTo,
          glm::vec4 colour) {
    const TrackSample& s = path.samples[i];
    const TrackSample& e = path.segmentEnd(i);
    b.quad(path.at(s, from, liftFrom), path.at(e, from, liftFrom), path.at(e, to, liftTo), path.at(s, to, liftTo),
           colour);
}

constexpr int kNoisePeriod = 1 << 16;  // metres divided by the noise's scale: never repeats on a level

// A quad whose corners take their colour from where they stand, so
// neighbouring quads blend into each other without seams.
template <typename ColourAt>
void quadColouredByPlace(MeshBuilder& b, const std::array<glm::vec3, 4>& q, ColourAt colourAt) {
    b.quad(q[0], q[1], q[2], q[3], CornerColours{colourAt(q[0]), colourAt(q[1]), colourAt(q[2]), colourAt(q[3])});
}

// Worn and patched asphalt, coloured in the vertices: the road covers half the
// screen, and a texture read there costs a software renderer a tenth of its frame.
glm::vec4 asphaltShade(glm::vec3 point) {
    const float patches = valueNoise(point.x / 9.0f, point.z / 9.0f, kNoisePeriod, 41);
    const float grain = valueNoise(point.x / 2.5f, point.z / 2.5f, kNoisePeriod, 42);
    const float shade = 0.94f + 0.2f * (patches - 0.5f) + 0.1f * (grain - 0.5f);
    return {shade, shade, shade * 1.02f, 1.0f};
}

glm::vec4 meadowShade(glm::vec3 point) {
    const float shade = 0.92f + 0.16f * valueNoise(point.x / 70.0f, point.z / 70.0f, kNoisePeriod, 43);
    return {shade, shade, shade, 1.0f};
}

void asphaltBand(MeshBuilder& b, const RoadPath& path, std::size_t i) {
    const TrackSample& s = path.samples[i];
    const TrackSample& e = path.segmentEnd(i);
    const float w = path.halfWidth;
    quadColouredByPlace(b, {path.at(s, -w), path.at(e, -w), path.at(e, w), path.at(s, w)}, asphaltShade);
}

}  // namespace

std::vector<RoadStretch> roadMeshes(const RoadPath& path, std::vector<float> laneOffsets, float groundHeight,
                                    float stretchMetres) {
    const float w = path.halfWidth;
    std::sort(laneOffsets.begin(), laneOffsets.end());
    std::vector<float> dividers;
    for (std::size_t i = 0; i + 1 < laneOffsets.size(); ++i)
        dividers.push_back((laneOffsets[i] + laneOffsets[i + 1]) * 0.5f);

    std::vector<RoadStretch> stretches;
    const std::size_t perStretch = std::max<std::size_t>(1, static_cast<std::size_t>(stretchMetres / path.step));
    for (std::size_t first = 0; first < path.segmentCount(); first += perStretch) {
        const std::string n = std::to_string(stretches.size());
        MeshBuilder surface("road surface " + n), paint("road paint " + n), verges("verges " + n);
        verges.setUvScale(6.0f);
        for (std::size_t i = first; i < std::min(path.segmentCount(), first + perStretch); ++i) {
            asphaltBand(surface, path, i);

            const bool dash = (i / kDashSegments) % 2 == 0;
            if (dash)
                for (float x : dividers)
                    band(paint, path, i, x - kDashWidth * 0.5f, x + kDashWidth * 0.5f, kLineLift, kLineLift,
                         kLinePaint);
            for (float side : {-1.0f, 1.0f}) {
                const float x = side * (w - kEdgeLineInset);
                band(paint, path, i, x - kEdgeLineWidth * 0.5f, x + kEdgeLineWidth * 0.5f, kLineLift, kLineLift,
                     kLinePaint);
            }

            // Kerbs: a ramp up from the road's edge, a flat top, a drop to the verge.
            const glm::vec4 stripe = (i / kKerbStripeSegments) % 2 == 0 ? kKerbRed : kKerbWhite;
            const float k = kKerbWidth;
            band(paint, path, i, w, w + 0.25f * k, 0.0f, 0.08f, stripe);
            band(paint, path, i, w + 0.25f * k, w + 0.9f * k, 0.08f, 0.08f, stripe);
            band(paint, path, i, w + 0.9f * k, w + k, 0.08f, -0.04f, stripe);
            band(paint, path, i, -w - 0.25f * k, -w, 0.08f, 0.0f, stripe);
            band(paint, path, i, -w - 0.9f * k, -w - 0.25f * k, 0.08f, 0.08f, stripe);
            band(paint, path, i, -w - k, -w - 0.9f * k, -0.04f, 0.08f, stripe);

            // Verges: level with the road near it, then down to the ground at their far edge.
            const TrackSample& s = path.samples[i];
            const TrackSample& e = path.segmentEnd(i);
            const float near = -0.04f, nearOut = w + k, farOut = w + k + kVergeWidth;
            auto drop = [&](const TrackSample& t) { return std::min(-0.1f, groundHeight - t.position.y); };
            verges.quad(path.at(s, nearOut, near), path.at(e, nearOut, near), path.at(e, farOut, drop(e)),
                        path.at(s, farOut, drop(s)), kWhite);
            verges.quad(path.at(s, -farOut, drop(s)), path.at(e, -farOut, drop(e)), path.at(e, -nearOut, near),
                        path.at(s, -nearOut, near), kWhite);
        }
        stretches.push_back({surface.build(), paint.build(), verges.build()});
    }
    return stretches;
}

engine::MeshPtr finishLineMesh(const TrackSample& at, float halfWidth) {
    MeshBuilder b("finish line");
    const glm::vec3 right = at.right(), up = at.up, forward = at.forward;
    auto point = [&](float x, float y, float z) { return at.position + right * x + up * y + forward * z; };
    constexpr int kSquares = 16;
    const float square = 2.0f * halfWidth / kSquares;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kSquares; ++i) {
            const float x0 = -halfWidth + square * static_cast<float>(i), x1 = x0 + square;
            const float z0 = square * static_cast<float>(row - 1), z1 = z0 + square;
            const glm::vec4 colour = (i + row) % 2 == 0 ? kWhite : glm::vec4(0.06f, 0.06f, 0.07f, 1.0f);
            // Above the lane lines it crosses.
            const float lift = 1.5f * kLineLift;
            b.quad(point(x0, lift, z0), point(x0, lift, z1), point(x1, lift, z1), point(x1, lift, z0), colour);
        }
    // The gantry is built in the road's frame and turned into place.
    const std::size_t from = b.vertexCount();
    const float postX = halfWidth + kKerbWidth + 0.6f;
    const glm::vec4 steel{0.55f, 0.57f, 0.6f, 1.0f}, banner{0.9f, 0.12f, 0.1f, 1.0f};
    // High enough that the chase camera, 9 m behind a car on the line, sees
    // under it: on a loop the cars start beneath it, and a lower banner would
    // fill the top of the screen behind the interface.
    constexpr float kBannerHeight = 10.0f;
    for (float side : {-1.0f, 1.0f})
        b.box({side * postX, (kBannerHeight + 0.7f) / 2.0f, 0.0f}, {0.5f, kBannerHeight + 0.7f, 0.5f}, steel);
    b.box({0.0f, kBannerHeight, 0.0f}, {2.0f * postX + 0.5f, 1.4f, 0.4f}, banner);
    for (int i = 0; i < 12; ++i) {
        const float x = -postX + (2.0f * postX) * (static_cast<float>(i) + 0.5f) / 12.0f;
        b.box({x, kBannerHeight, -0.25f}, {0.6f, 0.6f, 0.1f},
              i % 2 == 0 ? kWhite : glm::vec4(0.06f, 0.06f, 0.07f, 1.0f));
    }
    b.transformSince(from, glm::mat4(glm::vec4(right, 0.0f), glm::vec4(up, 0.0f), glm::vec4(forward, 0.0f),
                                     glm::vec4(at.position, 1.0f)));
    return b.build();
}

engine::MeshPtr groundMesh(glm::vec3 centre, float size) {
    MeshBuilder b("ground");
    // Fog is worked out per vertex, so the ground is a grid fine enough to haze
    // smoothly; its corners carry broad meadow patches, coloured in the
    // vertices since a texture this far off shows only its average anyway.
    constexpr int kCells = 16;
    const float cell = size / kCells;
    const glm::vec3 corner = centre - glm::vec3(size * 0.5f, 0.0f, size * 0.5f);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const glm::vec3 p = corner + glm::vec3(static_cast<float>(i) * cell, 0.0f, static_cast<float>(j) * cell);
            quadColouredByPlace(b,
                                {p, p + glm::vec3(0, 0, cell), p + glm::vec3(cell, 0, cell), p + glm::vec3(cell, 0, 0)},
                                meadowShade);
        }
    return b.build();
}

}  // namespace content::generated
