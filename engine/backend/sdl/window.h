#pragma once
// The desktop window and its OpenGL context: 3.3 core where the driver has
// it, else OpenGL ES 3.0 (the shaders run on both).
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/gl/glsl_dialect.h"

struct SDL_Window;

namespace engine::sdl {

using opengl::GlslDialect;

// No display to open a window on (no X server, no Wayland, no driver).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws NoDisplayError when no display would take a window; the game asks
// before it writes anything, so a start without one leaves no trace.
void requireDisplay();

enum class ContextKind { Any, Desktop, Es };

class Window {
public:
    // Throws NoDisplayError without a display, std::runtime_error when no context can be made.
    Window(const std::string& title, glm::ivec2 size, ContextKind kind = ContextKind::Any, bool visible = true);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    GlslDialect dialect() const { return dialect_; }
    // The drawable in pixels (larger than the window's size on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // What the driver says it is, for the log.
    std::string description() const;
    void present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlslDialect dialect_ = GlslDialect::Desktop330;
};

}  // namespace engine::sdl
