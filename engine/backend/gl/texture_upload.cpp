#include "engine/backend/gl/texture_upload.h"

#include <utility>
#include <vector>

namespace engine::opengl {

namespace {
// Desktop OpenGL's GL_BGRA, which OpenGL ES's headers do not name.
constexpr GLenum kBlueFirst = 0x80E1;
}  // namespace

PixelOrder pixelOrderFor(GlslDialect dialect) {
    return dialect == GlslDialect::Desktop330 ? PixelOrder::BlueFirst : PixelOrder::RedFirst;
}

void uploadRgba(PixelOrder order, int width, int height, const std::uint8_t* pixels) {
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (order == PixelOrder::RedFirst) {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    std::vector<std::uint8_t> swapped;
    if (pixels) {
        swapped.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < swapped.size(); i += 4) std::swap(swapped[i], swapped[i + 2]);
    }
    // The unsized format lets the driver keep the data's own order rather than pick red first.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, kBlueFirst, GL_UNSIGNED_BYTE,
                   pixels ? swapped.data() : nullptr);
}

}  // namespace engine::opengl
