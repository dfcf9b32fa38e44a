#include "content/generated/ObstacleMeshes.h"

#include "content/generated/MeshBuilder.h"

namespace content::generated {

namespace {
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRed{0.9f, 0.12f, 0.08f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.45f, 0.05f, 1.0f};
const glm::vec4 kGrey{0.35f, 0.35f, 0.38f, 1.0f};
const glm::vec4 kDark{0.12f, 0.12f, 0.13f, 1.0f};
}  // namespace

engine::MeshPtr crateMesh(glm::vec3 size) {
    MeshBuilder b("crate");
    // Must come before the box, since texture coordinates are written as faces are added. The
    // width sets the scale on every side, so a crate 2 wide and 1 high shows half the picture's
    // height.
    b.setUvScale(size.x);  // one crate face per texture
    b.box(glm::vec3(0.0f), size, kWhite);
    return b.build();
}

engine::MeshPtr barrierMesh(glm::vec3 size) {
    MeshBuilder b("barrier");
    const float bottom = -size.y * 0.5f;
    // Two boards of red and white stripes on a pair of trestles.
    constexpr int kStripes = 6;
    // For a width of 3 each stripe is 0.5 wide and the first is centred at -1.25.
    const float stripe = size.x / kStripes;
    for (float boardY : {0.55f, 0.25f})
        for (int i = 0; i < kStripes; ++i)
            b.box({-size.x * 0.5f + stripe * (static_cast<float>(i) + 0.5f), bottom + size.y * boardY, 0.0f},
                  {stripe, size.y * 0.16f, 0.1f}, i % 2 == 0 ? kRed : kWhite);
    for (float x : {-0.38f, 0.38f}) {
        b.box({x * size.x, bottom + size.y * 0.35f, 0.0f}, {0.08f, size.y * 0.7f, 0.08f}, kGrey);
        b.box({x * size.x, bottom + 0.03f, 0.0f}, {0.12f, 0.06f, size.z * 0.6f}, kGrey);
    }
    b.box({-0.42f * size.x, bottom + size.y * 0.74f, 0.0f}, {0.14f, 0.14f, 0.14f}, kOrange);  // warning lamp
    return b.build();
}

engine::MeshPtr conesMesh(glm::vec3 size) {
    MeshBuilder b("cones");
    const float bottom = -size.y * 0.5f;
    // The three pieces take 0.45, 0.2 and 0.35 of this, which add up to 1. Each starts with the
    // radius the one below ends on, so they read as one cone.
    const float h = size.y * 0.5f;
    for (float x : {-0.28f, 0.28f})
        for (float z : {-0.28f, 0.28f}) {
            const glm::vec3 at(x * size.x, bottom, z * size.z);
            b.box(at + glm::vec3(0, 0.025f, 0), {0.6f, 0.05f, 0.6f}, kDark);
            b.coneY(at + glm::vec3(0, 0.05f, 0), 0.26f, 0.16f, h * 0.45f, 10, kOrange);
            b.coneY(at + glm::vec3(0, 0.05f + h * 0.45f, 0), 0.16f, 0.1f, h * 0.2f, 10, kWhite);
            b.coneY(at + glm::vec3(0, 0.05f + h * 0.65f, 0), 0.1f, 0.0f, h * 0.35f, 10, kOrange);
        }
    return b.build();
}

engine::MeshPtr beamMesh(glm::vec3 size) {
    MeshBuilder b("beam");
    const float bottom = -size.y * 0.5f;
    constexpr int kStripes = 10;
    const float stripe = size.x / kStripes;
    const float beamY = size.y * 0.15f;
    for (int i = 0; i < kStripes; ++i)
        b.box({-size.x * 0.5f + stripe * (static_cast<float>(i) + 0.5f), beamY, 0.0f},
              {stripe, size.y * 0.45f, size.z * 0.7f}, i % 2 == 0 ? kRed : kWhite);
    b.coneY({0.0f, bottom, 0.0f}, 0.35f, 0.2f, size.y, 10, kGrey);
    b.cylinderX({0.0f, beamY, 0.0f}, size.z * 0.45f, size.z * 0.2f, 10, kDark);
    return b.build();
}

}  // namespace content::generated
