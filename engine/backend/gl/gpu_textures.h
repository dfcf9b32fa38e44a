#pragma once
// Textures on the GPU, uploaded once each. The scene's have their full
// mipmap chain: the texture quality level picks the chain's first level, so
// a lower quality draws from smaller images without uploading again. The
// interface's have one level, clamped and filtered: its pictures are painted
// near the size they are shown, and a single level lets a software renderer
// blend them on its fast path. A texture that has only a name (no pixels)
// draws as plain white, logged once.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/backend/gl/gl.h"
#include "engine/backend/gl/texture_upload.h"
#include "platform/engine/render.h"

namespace engine::opengl {

enum class TextureUse { Scene, Interface };

class GpuTextures {
public:
    GpuTextures(PixelOrder order, TextureUse use);
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The texture at the quality level (0 full size, each step halves), or white for none.
    GLuint get(const TexturePtr& texture, int qualityLevel);
    GLuint white() const { return white_; }
    // Frees the textures that no longer exist.
    void collect();
    // Uploads RGBA pixels (rows from the top) the way this set keeps them; the caller owns the result.
    GLuint upload(int width, int height, const std::uint8_t* pixels) const;

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
        int levels = 1;
        int baseLevel = 0;
    };
    PixelOrder order_;
    TextureUse use_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::set<std::string> unresolved_;
    GLuint white_ = 0;
};

}  // namespace engine::opengl
