#include "engine/backend/gl/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace engine::opengl {

namespace {
std::unique_ptr<Font> loadFont(const std::filesystem::path& file) {
    try {
        return std::make_unique<Font>(file);
    } catch (const std::exception& failure) {
        log::error(std::string("interface font: ") + failure.what());
        return nullptr;
    }
}

bool screenHasDepth() {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint kind = GL_NONE;
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
    return kind != GL_NONE;
}
}  // namespace

Renderer::Renderer(GlslDialect dialect, const std::filesystem::path& fontFile)
    : sceneTextures_(pixelOrderFor(dialect), TextureUse::Scene),
      interfaceTextures_(pixelOrderFor(dialect), TextureUse::Interface),
      scene_(dialect, meshes_, sceneTextures_),
      particles_(dialect, sceneTextures_),
      post_(dialect, quad_, screenHasDepth()),
      canvas_(dialect, interfaceTextures_, loadFont(fontFile)) {
    // Mesa's software rasteriser does a draw's vertices on this thread but its pixels only once the commands are
    // flushed; handing the scene over in parts keeps both at work, about 0.5-1 ms a frame on two cores. A GPU
    // (a tiled one above all) is best left to take the frame whole.
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    if (name && std::strstr(name, "llvmpipe")) scene_.setFlushEvery(5);
}

void Renderer::draw(World& world, glm::ivec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return;
    RenderService& render = world.service<RenderService>();
    const PostProcessProfile* profile = render.postProcessProfile.get();
    const float aberration = render.postProcessing && profile && profile->chromaticAberration.enabled
                                 ? std::max(profile->chromaticAberration.intensity, 0.0f)
                                 : 0.0f;

    // The window's own scale (--render-scale) and the game's quality setting both thin the pixels out.
    const glm::ivec2 target = post_.beginScene(screenSize, renderScale_ * std::clamp(render.renderScale, 0.25f, 1.0f),
                                               aberration, render.smoothUpscale);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(lighting_.horizonColor.r, lighting_.horizonColor.g, lighting_.horizonColor.b, 1.0f);
    // A full-screen camera's sky covers every pixel its meshes leave, so only a screen without one needs its colour
    // cleared.
    const bool skyEverywhere = std::any_of(render.cameras().begin(), render.cameras().end(), [](const Camera* camera) {
        return camera->isActiveAndEnabled() && camera->fullScreen() && camera->background == Camera::Background::Sky;
    });
    gl::Clear(skyEverywhere ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const ParticleService* particles = world.findService<ParticleService>();
    bool first = true;
    for (const Camera* camera : render.cameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        const glm::ivec4 rect = camera->pixelRect(target);
        if (rect.z <= 0 || rect.w <= 0) continue;
        const bool partOfScreen = !camera->fullScreen();
        gl::Viewport(rect.x, rect.y, rect.z, rect.w);
        // Clears stay inside a camera's own part of the screen.
        if (partOfScreen) {
            gl::Enable(GL_SCISSOR_TEST);
            gl::Scissor(rect.x, rect.y, rect.z, rect.w);
        }
        GLbitfield clear = first ? 0 : GL_DEPTH_BUFFER_BIT;  // later cameras draw over the earlier ones
        if (camera->background == Camera::Background::SolidColor) {
            const glm::vec4 c = camera->backgroundColor;
            gl::ClearColor(c.r, c.g, c.b, 1.0f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (clear) gl::Clear(clear);
        first = false;
        CameraView view = viewOf(*camera);
        scene_.draw(render, view, lighting_);
        if (particles) particles_.draw(*particles, view, render.textureQualityLevel());
        if (partOfScreen) gl::Disable(GL_SCISSOR_TEST);
    }
    gl::Viewport(0, 0, target.x, target.y);
    post_.finishScene(screenSize);
    if (auto* events = world.findService<EventSystem>()) canvas_.draw(*events, screenSize);

    // Buffers of meshes and textures that left with their objects.
    if (++frames_ % 600 == 0) {
        meshes_.collect();
        sceneTextures_.collect();
        interfaceTextures_.collect();
    }
}

std::vector<std::uint8_t> Renderer::readScreen(glm::ivec2 size) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads from the bottom row up.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace engine::opengl
