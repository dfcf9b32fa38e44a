#pragma once
// A cube's corners, centred on the origin: enough mesh for the visibility tests.
#include <memory>

#include "platform/engine/render.h"

namespace testsupport {

inline engine::MeshPtr cubeMesh(float halfSize = 0.5f) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(
            {i & 1 ? halfSize : -halfSize, i & 2 ? halfSize : -halfSize, i & 4 ? halfSize : -halfSize});
    return mesh;
}

}  // namespace testsupport
