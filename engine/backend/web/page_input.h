#pragma once
// Turns the page's events into the engine's raw input, as the desktop does
// with SDL's: the canvas's touches are touches with the lowest free ids, the
// left mouse button is touch 0 while no finger is down, keys (by their place
// on the keyboard) and typed characters pass through. Positions are drawable
// pixels with the origin at the bottom-left. Browsers call the handlers
// between frames, so the world sees them at its next frame.
#include <map>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/input.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace engine::web {

class WebCanvas;

// The engine's key for a KeyboardEvent.code ("KeyA", "ArrowLeft", "Space" ...).
Key keyFromCode(std::string_view code);

class PageInput {
public:
    // Listens on the canvas (pointer) and the window (keys) until destroyed.
    PageInput(Input& input, const WebCanvas& canvas);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // A hidden page gets no lift of a held finger or key: let them all go.
    void releaseAll();

    // The handlers, public for the C callbacks that forward to them.
    void touchesChanged(int eventType, const EmscriptenTouchEvent& event);
    bool mouseChanged(int eventType, const EmscriptenMouseEvent& event);
    bool keyChanged(int eventType, const EmscriptenKeyboardEvent& event);

    // A point on the page, in the canvas's pixels as the game sees them.
    glm::vec2 pixelPoint(long cssX, long cssY) const;

private:
    void listen(PageInput* listener);
    int freeFingerId() const;

    Input& input_;
    const WebCanvas& canvas_;
    bool mouseDown_ = false;
    std::map<long, int> fingers_;  // browser touch identifier -> engine finger id
    std::map<Key, bool> keysDown_;
};

}  // namespace engine::web
