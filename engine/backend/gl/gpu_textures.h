#pragma once
// Textures on the GPU with their full mipmap chain. The texture quality level
// picks the chain's first level, so a lower quality draws from smaller images
// without uploading again. A texture that has only a name (no pixels) draws
// as plain white, logged once.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/backend/gl/gl.h"
#include "platform/engine/render.h"

namespace engine::opengl {

class GpuTextures {
public:
    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The texture at the quality level (0 full size, each step halves), or white for none.
    GLuint get(const TexturePtr& texture, int qualityLevel);
    GLuint white() const { return white_; }
    // Frees the textures that no longer exist.
    void collect();

    // Uploads RGBA pixels (rows from the top) with mipmaps; the caller owns the result.
    static GLuint upload(int width, int height, const std::uint8_t* pixels, bool mipmapped);

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
        int levels = 1;
        int baseLevel = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    std::set<std::string> unresolved_;
    GLuint white_ = 0;
};

}  // namespace engine::opengl
