#include "content/Meshes.h"

#include <algorithm>
#include <cmath>

#include "platform/splines.h"

namespace content {

Ribbon roadRibbon(const TrackSpline& centre, float halfWidth, float step) {
    const double length = centre.length();
    // A loop's last section is its first again, so the strip closes without a seam.
    const int sections = std::max(1, static_cast<int>(std::ceil(length / step)));
    const int rows = centre.closed() ? sections : sections + 1;

    auto collider = std::make_shared<engine::TriangleMesh>();
    auto visual = std::make_shared<engine::Mesh>();
    visual->name = "road";
    for (int i = 0; i < rows; ++i) {
        const double percent = static_cast<double>(i) / sections;
        const TrackSample s = centre.evaluate(percent);
        const glm::vec3 across = s.right() * halfWidth;
        const float along = static_cast<float>(percent * length);
        for (const glm::vec3& v : {s.position - across, s.position + across}) {
            collider->vertices.push_back(v);
            visual->vertices.push_back(v);
            visual->normals.push_back(s.up);
        }
        visual->uvs.push_back({0.0f, along / (2.0f * halfWidth)});
        visual->uvs.push_back({1.0f, along / (2.0f * halfWidth)});
    }
    auto vertex = [rows](int row, int side) { return static_cast<std::uint32_t>((row % rows) * 2 + side); };
    for (int i = 0; i < sections; ++i) {
        // Left-back, left-front, right-front and right-back; counter-clockwise seen from above.
        const std::uint32_t lb = vertex(i, 0), rb = vertex(i, 1), lf = vertex(i + 1, 0), rf = vertex(i + 1, 1);
        for (std::uint32_t index : {lb, lf, rf, lb, rf, rb}) collider->indices.push_back(index);
    }
    visual->indices = collider->indices;
    return {collider, visual};
}

engine::MeshPtr boxMesh(glm::vec3 size, const char* name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes, wound outwards.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            mesh->vertices.push_back((n + u * c.x + v * c.y) * h);
            mesh->normals.push_back(n);
            mesh->uvs.push_back((c + 1.0f) * 0.5f);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    return mesh;
}

}  // namespace content
