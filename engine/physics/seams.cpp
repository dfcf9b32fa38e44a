#include "engine/physics/seams.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

namespace engine::physics {

bool correctSeamContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                        const btCollisionObjectWrapper* second, int secondPart, int secondIndex) {
    // Convex-against-mesh manifolds keep the mesh second, with the normal on it.
    if (second->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, second, first, secondPart, secondIndex);
    return false;
}

}  // namespace engine::physics
