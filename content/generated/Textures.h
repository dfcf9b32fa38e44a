#pragma once
// Small tiling textures made from value noise, so the game ships no images.
#include "platform/engine/render.h"

namespace content::generated {

// Green with darker tufts.
engine::TexturePtr grassTexture();
// Planks inside a frame, for crates.
engine::TexturePtr crateTexture();

}  // namespace content::generated
