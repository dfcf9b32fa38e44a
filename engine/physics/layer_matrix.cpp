/*
 * Stores which layers collide as one row of bits per layer, where bit n of a row stands for layer
 * n. setMeet() writes both rows to keep the table symmetric, so a lookup needs just one of them.
 * The free functions at the end reach the matrix of the current world's simulation.
 */
#include <bit>

#include "engine/physics/simulation.h"

namespace engine {
namespace {
bool isLayer(int layer) { return layer >= 0 && layer < layers::Count; }
}  // namespace

std::array<std::uint32_t, layers::Count> LayerCollisionMatrix::everyLayerMeetsEveryLayer() {
    std::array<std::uint32_t, layers::Count> rows{};
    rows.fill(layers::Everything);
    return rows;
}

// A layer out of range meets nothing: b is checked before its mask is formed, and layersMeeting()
// returns 0 for a.
bool LayerCollisionMatrix::meet(int a, int b) const { return isLayer(b) && (layersMeeting(a) & layers::mask(b)) != 0; }

void LayerCollisionMatrix::setMeet(int a, int b, bool meet) {
    if (!isLayer(a) || !isLayer(b)) return;
    const auto set = [meet](std::uint32_t& row, int layer) {
        row = meet ? row | layers::mask(layer) : row & ~layers::mask(layer);
    };
    set(rows_[static_cast<std::size_t>(a)], b);
    set(rows_[static_cast<std::size_t>(b)], a);
}

std::uint32_t LayerCollisionMatrix::layersMeeting(int layer) const {
    return isLayer(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u;
}

bool LayerCollisionMatrix::meetAny(std::uint32_t a, std::uint32_t b) const {
    // a &= a - 1 clears the lowest set bit, so the loop visits just the layers in a: binary 101
    // looks at rows 0 and 2.
    for (; a != 0; a &= a - 1)
        if (rows_[static_cast<std::size_t>(std::countr_zero(a))] & b) return true;
    return false;
}

namespace physics {

const LayerCollisionMatrix& layerCollisionMatrix() { return world().service<Simulation>().layerCollisionMatrix(); }

void setLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
    world().service<Simulation>().setLayerCollisionMatrix(matrix);
}

}  // namespace physics
}  // namespace engine
