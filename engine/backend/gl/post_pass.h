#pragma once
// The scene's own render target and the step that puts it on the screen.
// On a screen with a depth buffer the scene is drawn straight to it unless it
// needs the target: a render scale below 1 (fewer pixels to shade) or a
// chromatic aberration to apply. A screen without one (the desktop window)
// always takes the scene from the target. The aberration is one pass of
// three reads per pixel; without it the target is copied up by a pass of one
// read, blended or in whole pixels.
#include <glm/glm.hpp>

#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/screen_quad.h"
#include "engine/backend/gl/texture_upload.h"

namespace engine::opengl {

// How far, in pixels, the aberration pulls red and blue apart at the screen's corners, where it is strongest. Under
// half a pixel every read lands on the pixel it would read without it, so the pass would change nothing.
float largestAberrationShift(float intensity, glm::ivec2 screenSize);

class PostPass {
public:
    PostPass(GlslDialect dialect, const ScreenQuad& quad, bool screenHasDepth);
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    // Binds where the scene is drawn this frame and returns its size in pixels.
    glm::ivec2 beginScene(glm::ivec2 screenSize, float renderScale, float aberration, bool smoothUpscale = true);
    // Brings the scene onto the screen (nothing to do when it was drawn there).
    void finishScene(glm::ivec2 screenSize);

private:
    void resize(glm::ivec2 size);
    void release();

    const ScreenQuad& quad_;
    PixelOrder order_;
    bool screenHasDepth_;
    GlProgram aberration_;
    GlProgram copy_;
    GLint intensity_ = -1;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool useTarget_ = false;
    float intensityNow_ = 0.0f;
};

}  // namespace engine::opengl
