#pragma once
// The interface on top of the scene, in screen pixels: every image and text
// label of the event system's draw list, back to front. Rectangles and text
// share the font atlas, so runs of them draw in one call; a sprite switches
// to its own texture. Pictures in opaque white are shown as painted by a
// program of their own, which a software renderer runs on its fast path.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/gl/font.h"
#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/gpu_textures.h"
#include "engine/backend/gl/text_layout.h"
#include "platform/engine/render.h"
#include "platform/engine/sprites.h"
#include "platform/engine/ui.h"

namespace engine::opengl {

// Images and inline sprites name their pictures: those added here, else the
// ones the game registered (platform/engine/sprites.h).
class SpriteLibrary {
public:
    void add(std::string name, TexturePtr texture) { sprites_[std::move(name)] = std::move(texture); }
    TexturePtr find(const std::string& name) const {
        const auto it = sprites_.find(name);
        return it == sprites_.end() ? findSprite(name) : it->second;
    }

private:
    std::map<std::string, TexturePtr, std::less<>> sprites_;
};

class CanvasPass {
public:
    // Without a font (file missing) labels are skipped, logged once. The
    // textures are the interface's own (TextureUse::Interface).
    CanvasPass(GlslDialect dialect, GpuTextures& textures, std::unique_ptr<Font> font);
    ~CanvasPass();
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;

    SpriteLibrary& sprites() { return sprites_; }
    void draw(EventSystem& events, glm::ivec2 screenSize);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        std::uint8_t color[4];
    };
    void drawImage(const Image& image, const ScreenRect& rect);
    void drawLabel(const TextLabel& label, const ScreenRect& rect, float pixelScale);
    // Switch texture or program, drawing what was gathered first.
    void useTexture(GLuint texture);
    void useProgram(const GlProgram& program);
    GLuint spriteTexture(const std::string& name, glm::vec2* size);
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color);
    void radialFill(const Image& image, const ScreenRect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight);
    void flush();

    GpuTextures& textures_;
    std::unique_ptr<Font> font_;
    TexturePtr defaultSprite_;
    GlProgram tinted_;
    GlProgram plain_;
    const GlProgram* currentProgram_ = nullptr;
    GLuint atlas_ = 0;
    GLuint vertexArray_ = 0, buffer_ = 0;
    GLuint boundTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<TextQuad> textQuads_;
    SpriteLibrary sprites_;
    std::set<std::string, std::less<>> missingSprites_;
    bool fontMissingLogged_ = false;
};

}  // namespace engine::opengl
