#pragma once
// Checks shared by the generated-geometry tests.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/engine/render.h"

namespace mesh_checks {

inline bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every vertex finite, one unit normal per vertex, indices in range, whole triangles.
inline std::string wellFormed(const engine::Mesh& m) {
    if (m.vertices.empty() || m.indices.empty()) return "empty";
    if (m.normals.size() != m.vertices.size()) return "normals do not match vertices";
    if (m.indices.size() % 3 != 0) return "index count not a multiple of 3";
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        if (!finite(m.vertices[i]) || !finite(m.normals[i])) return "non-finite vertex " + std::to_string(i);
        if (std::fabs(glm::length(m.normals[i]) - 1.0f) > 1e-3f)
            return "normal not unit length at " + std::to_string(i);
    }
    for (std::uint32_t i : m.indices)
        if (i >= m.vertices.size()) return "index out of range";
    return "";
}

// Faces are wound counter-clockwise seen from the side their normal points to.
inline int facesAgainstTheirNormals(const engine::Mesh& m) {
    int wrong = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const glm::vec3 cross = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        if (glm::dot(cross, m.normals[a]) <= 0.0f) ++wrong;
    }
    return wrong;
}

// Closed and consistently wound: after welding equal positions, every edge
// walked one way by some face is walked back the other way as often.
inline int unmatchedEdges(const engine::Mesh& m) {
    using Key = std::tuple<long, long, long>;
    std::map<Key, int> weld;
    auto id = [&](glm::vec3 p) {
        const Key k{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
        return weld.emplace(k, static_cast<int>(weld.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        int v[3];
        for (int k = 0; k < 3; ++k) v[k] = id(m.vertices[m.indices[t + k]]);
        for (int k = 0; k < 3; ++k) {
            const int a = v[k], b = v[(k + 1) % 3];
            if (a < b)
                ++edges[{a, b}];
            else
                --edges[{b, a}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, balance] : edges) unmatched += std::abs(balance);
    return unmatched;
}

// Positive for a closed surface wound outwards.
inline double signedVolume(const engine::Mesh& m) {
    double volume = 0.0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::dvec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
                         c = m.vertices[m.indices[t + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

}  // namespace mesh_checks
