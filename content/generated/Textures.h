#pragma once
// Small tiling textures made from value noise, so the game ships no images.
#include "platform/engine/render.h"

namespace content::generated {

// Green with darker tufts.
engine::TexturePtr grassTexture();
// What a texture looks like from far enough away: the mean of its pixels.
glm::vec3 averageColour(const engine::Texture& texture);
// Planks inside a frame, for crates.
engine::TexturePtr crateTexture();

}  // namespace content::generated
