#pragma once
// Building Bullet shapes from collider components.
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "platform/engine/physics.h"

namespace engine::physics {

// What a triangle-mesh shape points into; it must outlive the shape.
struct MeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex, world scale baked in
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    btTriangleInfoMap seams;  // internal-edge info, so bodies slide over triangle seams
};

struct BuiltShape {
    std::unique_ptr<MeshData> mesh;           // declared first: freed after the shape
    std::unique_ptr<btCollisionShape> shape;  // nullptr for a collider with nothing to collide
};

// The collider's shape at the given world scale of its object.
BuiltShape buildShape(const Collider& collider, const glm::vec3& scale);

}  // namespace engine::physics
