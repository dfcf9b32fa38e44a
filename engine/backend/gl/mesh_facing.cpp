/*
 * Tells whether a mesh can lose its back faces, by checking each triangle's winding against its
 * corner normals and stopping at the first that disagrees.
 */
#include "engine/backend/gl/mesh_facing.h"

#include <glm/geometric.hpp>

namespace engine::opengl {

bool facesOneSide(const Mesh& mesh) {
    const std::size_t count = mesh.vertices.size();
    if (mesh.normals.size() != count) return false;
    bool any = false;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;  // not drawn
        const glm::vec3 winding = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // The sum serves as the average, since only the sign of the dot product counts.
        const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        const float facing = glm::dot(winding, normal);
        // Slivers with no area show nothing from either side.
        if (glm::dot(winding, winding) == 0.0f) continue;
        // Zero counts as disagreement, so normals that cancel out leave the mesh two-sided.
        if (facing <= 0.0f) return false;
        any = true;
    }
    // False if no triangle could be judged.
    return any;
}

}  // namespace engine::opengl
