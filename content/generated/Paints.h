#pragma once
// The ten car paints, indexed by paint id.
#include <vector>

#include "platform/engine/render.h"

namespace content::generated {

constexpr int kPaintCount = 10;

// Fresh materials each call: a paint list belongs to the car that holds it.
std::vector<engine::MaterialPtr> carPaints();
// The one material for every wheel and body detail: their colours are in the meshes.
engine::MaterialPtr vertexColourMaterial(const char* name);

}  // namespace content::generated
