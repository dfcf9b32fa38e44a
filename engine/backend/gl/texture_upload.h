#pragma once
// Puts RGBA pixels into the bound texture in the byte order the context
// samples fastest. Desktop OpenGL stores them blue first, the order of the
// window itself: Mesa's software renderer then copies and blends them a row
// at a time on its fast path, where red-first textures take its general path
// at several times the cost. OpenGL ES (WebGL) has no blue-first textures and
// keeps the pixels as given.
#include <cstdint>

#include "engine/backend/gl/gl.h"
#include "engine/backend/gl/glsl_dialect.h"

namespace engine::opengl {

enum class PixelOrder { RedFirst, BlueFirst };

PixelOrder pixelOrderFor(GlslDialect dialect);

// Level 0 of the bound 2D texture from RGBA rows; null pixels only make room.
void uploadRgba(PixelOrder order, int width, int height, const std::uint8_t* pixels);

}  // namespace engine::opengl
