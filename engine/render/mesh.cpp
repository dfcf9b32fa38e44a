/*
 * Finds the box around a mesh's vertices; a mesh without any gets a default Bounds.
 */
#include <glm/common.hpp>

#include "platform/engine/render.h"

namespace engine {

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting at a real vertex keeps the origin out of the box.
    Bounds box{vertices.front(), vertices.front()};
    for (const glm::vec3& v : vertices) {
        box.min = glm::min(box.min, v);
        box.max = glm::max(box.max, v);
    }
    return box;
}

}  // namespace engine
