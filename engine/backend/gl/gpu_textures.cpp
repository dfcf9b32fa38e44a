#include "engine/backend/gl/gpu_textures.h"

#include <algorithm>
#include <bit>

#include "platform/engine/log.h"

namespace engine::opengl {

GpuTextures::GpuTextures(PixelOrder order, TextureUse use) : order_(order), use_(use) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, pixel);
}

GpuTextures::~GpuTextures() {
    for (auto& [key, entry] : entries_) gl::DeleteTextures(1, &entry.id);
    gl::DeleteTextures(1, &white_);
}

GLuint GpuTextures::upload(int width, int height, const std::uint8_t* pixels) const {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    uploadRgba(order_, width, height, pixels);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (use_ == TextureUse::Scene) {
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        gl::GenerateMipmap(GL_TEXTURE_2D);
        // Nearest between levels: trilinear costs a software renderer twice the reads.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

GLuint GpuTextures::get(const TexturePtr& texture, int qualityLevel) {
    if (!texture) return white_;
    if (texture->pixels.size() < static_cast<std::size_t>(texture->width) * texture->height * 4 ||
        texture->width <= 0 || texture->height <= 0) {
        if (unresolved_.insert(texture->name).second)
            log::warning("texture '" + texture->name + "' has no pixels; drawn plain");
        return white_;
    }
    auto [it, added] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    if (!added && entry.texture.lock() != texture) {
        gl::DeleteTextures(1, &entry.id);
        added = true;
    }
    if (added) {
        entry.texture = texture;
        entry.id = upload(texture->width, texture->height, texture->pixels.data());
        const auto longestSide = static_cast<unsigned>(std::max(texture->width, texture->height));
        entry.levels = use_ == TextureUse::Scene ? static_cast<int>(std::bit_width(longestSide)) : 1;
        entry.baseLevel = 0;
    }
    const int base = std::clamp(qualityLevel, 0, entry.levels - 1);
    if (base != entry.baseLevel) {
        gl::BindTexture(GL_TEXTURE_2D, entry.id);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        entry.baseLevel = base;
    }
    return entry.id;
}

void GpuTextures::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        gl::DeleteTextures(1, &it->second.id);
        it = entries_.erase(it);
    }
}

}  // namespace engine::opengl
