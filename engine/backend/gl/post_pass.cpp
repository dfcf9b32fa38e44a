#include "engine/backend/gl/post_pass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backend/gl/shaders.h"

namespace engine::opengl {

// The shader's shift is fromCentre * |fromCentre|^2 * intensity * 0.1 in texture units; a corner is half a screen
// from the centre on both axes.
float largestAberrationShift(float intensity, glm::ivec2 screenSize) {
    constexpr float kCorner = 0.5f * 0.5f * 0.1f;  // 0.5 * |(0.5, 0.5)|^2 * 0.1
    return kCorner * std::max(intensity, 0.0f) * static_cast<float>(std::max(screenSize.x, screenSize.y));
}

PostPass::PostPass(GlslDialect dialect, const ScreenQuad& quad, bool screenHasDepth)
    : quad_(quad),
      order_(pixelOrderFor(dialect)),
      screenHasDepth_(screenHasDepth),
      aberration_(dialect, shaders::chromaticAberration.name, shaders::chromaticAberration.vertex,
                  shaders::chromaticAberration.fragment),
      copy_(dialect, shaders::screenCopy.name, shaders::screenCopy.vertex, shaders::screenCopy.fragment) {
    copy_.use();
    gl::Uniform1i(copy_.uniform("uTexture"), 0);
    intensity_ = aberration_.uniform("uIntensity");
    aberration_.use();
    gl::Uniform1i(aberration_.uniform("uScene"), 0);
}

PostPass::~PostPass() { release(); }

void PostPass::release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl::DeleteTextures(1, &colour_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
}

void PostPass::resize(glm::ivec2 size) {
    if (size == size_ && framebuffer_) return;
    release();
    gl::GenTextures(1, &colour_);
    gl::BindTexture(GL_TEXTURE_2D, colour_);
    uploadRgba(order_, size.x, size.y, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the scene's render target is not supported by this driver");
    size_ = size;
}

glm::ivec2 PostPass::beginScene(glm::ivec2 screenSize, float renderScale, float aberration, bool smoothUpscale) {
    const float scale = std::clamp(renderScale, 0.1f, 1.0f);
    // A car starting off or braking to a stop smears too little to see: the scene is shown without the pass.
    intensityNow_ = largestAberrationShift(aberration, screenSize) < 0.5f ? 0.0f : aberration;
    useTarget_ = !screenHasDepth_ || scale < 1.0f || intensityNow_ > 0.0f;
    glm::ivec2 size = screenSize;
    if (useTarget_) {
        size = glm::max(glm::ivec2(glm::round(glm::vec2(screenSize) * scale)), glm::ivec2(1));
        resize(size);
        // At full scale every read lands on a pixel centre, or a fringe's fraction of
        // one: nearest reads cost a software renderer a quarter of filtered ones.
        const GLint filter = scale < 1.0f && smoothUpscale ? GL_LINEAR : GL_NEAREST;
        gl::BindTexture(GL_TEXTURE_2D, colour_);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    gl::Viewport(0, 0, size.x, size.y);
    return size;
}

void PostPass::finishScene(glm::ivec2 screenSize) {
    if (!useTarget_) return;
    // One draw over the screen reading the target: the speed smear's three reads, or a plain copy. Mesa's
    // framebuffer blit, which did the copy before, cost its software renderer more than this pass.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, screenSize.x, screenSize.y);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    if (intensityNow_ > 0.0f) {
        aberration_.use();
        gl::Uniform1f(intensity_, intensityNow_);
    } else {
        copy_.use();
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, colour_);
    quad_.draw();
}

}  // namespace engine::opengl
