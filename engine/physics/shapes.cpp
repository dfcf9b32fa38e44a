#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/convert.h"

namespace engine::physics {
namespace {

float largest(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Bullet takes half extents: size (2, 1, 4) at scale (-1, 2, 1) gives (1, 1, 2), the abs undoing
// the mirrored axis.
BuiltShape box(const BoxCollider& c, const glm::vec3& scale) {
    const glm::vec3 half = glm::abs(c.size() * scale) * 0.5f;
    return {nullptr, std::make_unique<btBoxShape>(toBullet(half))};
}

// A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, -3, 2) becomes
// 1.5.
BuiltShape sphere(const SphereCollider& c, const glm::vec3& scale) {
    const float s = std::max(std::fabs(scale.x), largest(scale.y, scale.z));
    return {nullptr, std::make_unique<btSphereShape>(std::fabs(c.radius()) * s)};
}

BuiltShape capsule(const CapsuleCollider& c, const glm::vec3& scale) {
    const int axis = static_cast<int>(c.direction());
    const float along = std::fabs(scale[axis]);
    const float across = largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::fabs(c.radius()) * across;
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(0.0f, std::fabs(c.height()) * along - 2.0f * radius);
    std::unique_ptr<btCollisionShape> shape;
    switch (c.direction()) {
        case CapsuleCollider::Axis::X:
            shape = std::make_unique<btCapsuleShapeX>(radius, straight);
            break;
        case CapsuleCollider::Axis::Y:
            shape = std::make_unique<btCapsuleShape>(radius, straight);
            break;
        case CapsuleCollider::Axis::Z:
            shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
            break;
    }
    return {nullptr, std::move(shape)};
}

BuiltShape mesh(const MeshCollider& c, const glm::vec3& scale) {
    const auto& source = c.mesh();
    if (!source || source->indices.size() < 3 || source->vertices.empty()) return {};
    auto data = std::make_unique<MeshData>();
    data->vertices.reserve(source->vertices.size() * 3);
    for (const glm::vec3& v : source->vertices) {
        const glm::vec3 scaled = v * scale;
        data->vertices.insert(data->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    const std::size_t vertexCount = source->vertices.size();
    // Rounds down, so 8 indices make 2 triangles and the last two are ignored.
    const std::size_t triangles = source->indices.size() / 3;
    data->indices.reserve(triangles * 3);
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        const std::uint32_t index = source->indices[i];
        // Building the tree below reads vertices through these indices and would run past the
        // array.
        if (index >= vertexCount) throw ContentError("mesh collider index past its vertex list");
        data->indices.push_back(static_cast<int>(index));
    }
    // Bullet keeps these pointers instead of copying, so neither vector may grow from here on.
    data->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), data->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertexCount), data->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true);
    btGenerateInternalEdgeInfo(shape.get(), &data->seams);
    return {std::move(data), std::move(shape)};
}

}  // namespace

BuiltShape buildShape(const Collider& collider, const glm::vec3& scale) {
    switch (collider.shape()) {
        case Collider::Shape::Box:
            return box(static_cast<const BoxCollider&>(collider), scale);
        case Collider::Shape::Sphere:
            return sphere(static_cast<const SphereCollider&>(collider), scale);
        case Collider::Shape::Capsule:
            return capsule(static_cast<const CapsuleCollider&>(collider), scale);
        case Collider::Shape::Mesh:
            return mesh(static_cast<const MeshCollider&>(collider), scale);
    }
    return {};
}

}  // namespace engine::physics
