/*
 * Builds the layer matrix by first cutting Ground and GroundSensor off from every layer, then
 * restoring that one pair; in the other order the loop would erase it.
 */
#include "content/CollisionLayers.h"

namespace content {

engine::LayerCollisionMatrix gameLayerCollisions() {
    namespace layers = engine::layers;
    engine::LayerCollisionMatrix matrix;
    for (int layer = 0; layer < layers::Count; ++layer) {
        matrix.setMeet(layers::Ground, layer, false);
        matrix.setMeet(layers::GroundSensor, layer, false);
    }
    matrix.setMeet(layers::Ground, layers::GroundSensor, true);
    return matrix;
}

void applyGameLayerCollisions() { engine::physics::setLayerCollisionMatrix(gameLayerCollisions()); }

}  // namespace content
