#pragma once
// The renderer's shaders, without their version line (see GlProgram).
#include <string_view>

namespace engine::opengl::shaders {

struct Source {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// Meshes lit by the sun and the ambient colour, fogged towards the horizon.
extern const Source litMesh;
// The same without a texture, for materials that have none.
extern const Source plainMesh;
// The sky behind everything: a gradient with the sun's glow.
extern const Source sky;
// Camera-facing particle quads, one instance per particle.
extern const Source particles;
extern const Source particleDots;
// The scene image onto the screen with colour fringes towards the edges.
extern const Source chromaticAberration;
// The scene's target onto the screen as it is.
extern const Source screenCopy;
// Interface rectangles, text and sprites in screen pixels, tinted by their
// vertex colour or shown as painted.
extern const Source canvasTinted;
extern const Source canvasPlain;

}  // namespace engine::opengl::shaders
