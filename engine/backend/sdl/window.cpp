/*
 * Opens an SDL window with an OpenGL context, trying desktop GL before ES unless the caller asks
 * for one of them. Video is started first, then window, context and GL functions follow in that
 * order, each needing the one before; teardown runs in reverse. A constructor that throws never
 * reaches its destructor, so each failure path releases what it has already made. requireDisplay
 * runs only the first step and undoes it, which lets a caller test for a display without opening a
 * window.
 */
#include "engine/backend/sdl/window.h"

#include <SDL.h>

#include "engine/backend/gl/gl.h"

namespace engine::sdl {

namespace {

void requestContext(GlslDialect dialect) {
    // Clears what an earlier attempt asked for. SDL reads these attributes when it creates the
    // window and the context, so they must be set before both.
    SDL_GL_ResetAttributes();
    const bool es = dialect == GlslDialect::Es300;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the scene has its own target with one. A screen of colour only lets Mesa's software
    // renderer copy the scene and blend the interface on its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Starts SDL's video on a display, or throws NoDisplayError with video stopped again.
void startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoDisplayError(std::string("no display to open the game window on (") + SDL_GetError() +
                             "). Run it on a desktop session, set DISPLAY, or use Xvfb.");
    // SDL falls back to drawing off screen when no display answers; only take that when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool windowless = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // A windowless driver passes only if SDL_VIDEODRIVER names it, in any letter case. With the
    // variable unset and SDL settling on "offscreen", this throws.
    if (windowless && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError(
            "no display to open the game window on. Run it on a desktop session, set DISPLAY, or use Xvfb "
            "(SDL_VIDEODRIVER=offscreen draws without showing anything).");
    }
}

}  // namespace

void requireDisplay() {
    startVideo();
    // SDL counts subsystem starts, so this undoes only the start made above and leaves video
    // running for anyone else who began it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const std::string& title, glm::ivec2 size, ContextKind kind, bool visible) {
    startVideo();
    std::string failures;
    // The order is the preference: ContextKind::Any takes desktop 3.3 if it works and ES 3.0
    // otherwise, while the other kinds skip one of the two.
    for (GlslDialect dialect : {GlslDialect::Desktop330, GlslDialect::Es300}) {
        if (kind == ContextKind::Desktop && dialect == GlslDialect::Es300) continue;
        if (kind == ContextKind::Es && dialect == GlslDialect::Desktop330) continue;
        requestContext(dialect);
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (!window_) {
            failures += std::string(" window: ") + SDL_GetError() + ";";
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            dialect_ = dialect;
            break;
        }
        // The error text is read before the window is destroyed, since a later SDL call may
        // replace it.
        failures += std::string(dialect == GlslDialect::Es300 ? " OpenGL ES 3.0: " : " OpenGL 3.3 core: ") +
                    SDL_GetError() + ";";
        // The window was created for this dialect's attributes, so the next attempt needs a fresh
        // one.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        // Only video is left to stop here: each failed attempt has already left window_ null.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL context:" + failures);
    }
    try {
        // The new context is current at this point, which looking up GL functions can depend on.
        gl::load(SDL_GL_GetProcAddress);
    } catch (...) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    // The game paces itself; some drivers refuse to change this, which is harmless.
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

std::string Window::description() const {
    const auto text = [](GLenum name) {
        // GetString gives null on an error, and building a std::string from null is undefined,
        // hence the "?".
        const auto* s = reinterpret_cast<const char*>(gl::GetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION) + " (" + SDL_GetCurrentVideoDriver() + ")";
}

void Window::present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::sdl
