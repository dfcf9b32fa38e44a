#include "content/Meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/splines.h"

namespace content {

Ribbon roadRibbon(const TrackSpline& centre, float halfWidth, float step) {
    const double length = centre.length();
    // A loop's last section is its first again, so the strip closes without a seam.
    const int sections = std::max(1, static_cast<int>(std::ceil(length / step)));
    const int rows = centre.closed() ? sections : sections + 1;

    auto collider = std::make_shared<engine::TriangleMesh>();
    for (int i = 0; i < rows; ++i) {
        const double percent = static_cast<double>(i) / sections;
        const TrackSample s = centre.evaluate(percent);
        const glm::vec3 across = s.right() * halfWidth;
        for (const glm::vec3& v : {s.position - across, s.position + across}) collider->vertices.push_back(v);
    }
    auto vertex = [rows](int row, int side) { return static_cast<std::uint32_t>((row % rows) * 2 + side); };
    for (int i = 0; i < sections; ++i) {
        // Left-back, left-front, right-front and right-back; counter-clockwise seen from above.
        const std::uint32_t lb = vertex(i, 0), rb = vertex(i, 1), lf = vertex(i + 1, 0), rf = vertex(i + 1, 1);
        for (std::uint32_t index : {lb, lf, rf, lb, rf, rb}) collider->indices.push_back(index);
    }
    return {collider};
}

engine::MeshPtr shieldMesh(glm::vec3 radii) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "shield";
    constexpr int kRings = 8, kSegments = 14;
    // Rings from the bottom pole to the top; shared vertices, so the bubble is lit smooth.
    for (int r = 0; r <= kRings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
        for (int k = 0; k <= kSegments; ++k) {
            const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kSegments;
            const glm::vec3 unit(std::sin(polar) * std::cos(around), -std::cos(polar),
                                 -std::sin(polar) * std::sin(around));
            mesh->vertices.push_back(unit * radii);
            mesh->normals.push_back(glm::normalize(unit / radii));
            mesh->uvs.push_back({static_cast<float>(k) / kSegments, static_cast<float>(r) / kRings});
        }
    }
    auto at = [](int r, int k) { return static_cast<std::uint32_t>(r * (kSegments + 1) + k); };
    for (int r = 0; r < kRings; ++r)
        for (int k = 0; k < kSegments; ++k) {
            // At the poles one triangle of each quad has no area: leave it out.
            if (r > 0)
                for (std::uint32_t i : {at(r, k), at(r, k + 1), at(r + 1, k + 1)}) mesh->indices.push_back(i);
            if (r < kRings - 1)
                for (std::uint32_t i : {at(r, k), at(r + 1, k + 1), at(r + 1, k)}) mesh->indices.push_back(i);
        }
    return mesh;
}

}  // namespace content
