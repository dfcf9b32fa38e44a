#pragma once
// Whether a mesh can be drawn with its back faces culled: every face is wound
// counter-clockwise (by the right-hand rule) about the normals of its corners,
// so the side the normals point to is the only side meant to be seen. Meshes
// without normals, or with faces wound both ways, are drawn two-sided.
#include "platform/engine/render.h"

namespace engine::opengl {

bool facesOneSide(const Mesh& mesh);

}  // namespace engine::opengl
