#pragma once
// Draws one frame of a world: for each enabled camera the scene and its
// particles, then the post-processing step, then the interface on top.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/gl/canvas_pass.h"
#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/gpu_meshes.h"
#include "engine/backend/gl/gpu_textures.h"
#include "engine/backend/gl/particle_pass.h"
#include "engine/backend/gl/post_pass.h"
#include "engine/backend/gl/scene_pass.h"
#include "engine/backend/gl/screen_quad.h"
#include "platform/engine/world.h"

namespace engine::opengl {

constexpr const char* kInterfaceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Renderer {
public:
    // Needs a current OpenGL context of the dialect's kind, with gl::load() done.
    Renderer(GlslDialect dialect, const std::filesystem::path& fontFile = kInterfaceFont);

    // 1 shades every pixel; 0.5 shades a quarter of them and scales the scene up.
    // The game's quality setting (RenderService::renderScale) multiplies in.
    void setRenderScale(float scale) { renderScale_ = scale; }
    float renderScale() const { return renderScale_; }
    Lighting& lighting() { return lighting_; }
    SpriteLibrary& sprites() { return canvas_.sprites(); }

    void draw(World& world, glm::ivec2 screenSize);

    // The screen as drawn, RGBA rows from the top (call before presenting).
    std::vector<std::uint8_t> readScreen(glm::ivec2 screenSize) const;

private:
    ScreenQuad quad_;
    GpuMeshes meshes_;
    GpuTextures sceneTextures_;
    GpuTextures interfaceTextures_;
    ScenePass scene_;
    ParticlePass particles_;
    PostPass post_;
    CanvasPass canvas_;
    Lighting lighting_;
    float renderScale_ = 1.0f;
    std::uint64_t frames_ = 0;
};

}  // namespace engine::opengl
