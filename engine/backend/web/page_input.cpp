/*
 * Receives the browser's touch, mouse and key events and passes them on as Input's finger, key and
 * text calls. The C callbacks cast their user pointer back to the PageInput that listen()
 * registered. Touches and the mouse share one range of finger ids, so both mouseDown_ and fingers_
 * are consulted when an id is handed out. Together with keysDown_ they also tell releaseAll() what
 * is still held.
 */
#include "engine/backend/web/page_input.h"

#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "engine/backend/web/web_canvas.h"

namespace engine::web {

namespace {

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* input) {
    static_cast<PageInput*>(input)->touchesChanged(eventType, *event);
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events behind the game's back
}

// The handler's answer goes back to the browser: true suppresses its default action for the event.
EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* input) {
    return static_cast<PageInput*>(input)->mouseChanged(eventType, *event);
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* input) {
    return static_cast<PageInput*>(input)->keyChanged(eventType, *event);
}

// One character (not "Enter", "Shift" ...): what the key types.
bool isTypedCharacter(const char* key) {
    const std::size_t length = std::strlen(key);
    if (length == 0) return false;
    // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é" is the two bytes C3
    // A9 and counts as one, "Enter" counts as five. The last test also drops single control
    // characters.
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < length; ++i)
        if ((static_cast<unsigned char>(key[i]) & 0xC0) != 0x80) ++codePoints;
    return codePoints == 1 && static_cast<unsigned char>(key[0]) >= 0x20;
}

}  // namespace

Key keyFromCode(std::string_view code) {
    // Relies on the letters being consecutive in Key: "KeyC" gives Key::A + 2. The digits below
    // need the same of Digit0 to Digit9.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
    if (code == "Space") return Key::Space;
    if (code == "Enter" || code == "NumpadEnter") return Key::Enter;
    if (code == "Escape") return Key::Escape;
    if (code == "Backspace") return Key::Backspace;
    if (code == "Tab") return Key::Tab;
    if (code == "ArrowLeft") return Key::Left;
    if (code == "ArrowRight") return Key::Right;
    if (code == "ArrowUp") return Key::Up;
    if (code == "ArrowDown") return Key::Down;
    return Key::Unknown;
}

PageInput::PageInput(Input& input, const WebCanvas& canvas) : input_(input), canvas_(canvas) { listen(this); }

// The browser holds a raw pointer to this object, so the callbacks must go before it does.
// listen() reads the canvas's selector again here, so the canvas must outlive this object.
PageInput::~PageInput() { listen(nullptr); }

// Hands the page's events to `listener`, or takes them back when it is null.
void PageInput::listen(PageInput* listener) {
    // Registering a null callback removes the earlier one, so one list of calls serves both ways
    // and every event added here is also taken back.
    const char* target = canvas_.selector().c_str();
    const auto touch = listener ? onTouch : nullptr;
    const auto mouse = listener ? onMouse : nullptr;
    const auto key = listener ? onKey : nullptr;
    emscripten_set_touchstart_callback(target, listener, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, listener, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, listener, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, listener, EM_TRUE, touch);
    emscripten_set_mousedown_callback(target, listener, EM_TRUE, mouse);
    // Moves and the lift are followed outside the canvas too, as a held button drags on.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, listener, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, listener, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, listener, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, listener, EM_TRUE, key);
}

// CSS y grows downwards from the top, the engine's grows upwards: at scale 2 on a drawable 1600
// pixels high, the CSS point (50, 100) becomes (100, 1400).
glm::vec2 PageInput::pixelPoint(long cssX, long cssY) const {
    const float scale = canvas_.pixelsPerCssPixel();
    return {static_cast<float>(cssX) * scale,
            static_cast<float>(canvas_.drawableSize().y) - static_cast<float>(cssY) * scale};
}

// Tries ids from 0 up until neither the mouse nor a finger holds one: with fingers on 0 and 2 the
// next gets 1.
int PageInput::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = mouseDown_ && id == 0;
        for (const auto& [browser, engineId] : fingers_) taken = taken || engineId == id;
        if (!taken) return id;
    }
}

void PageInput::touchesChanged(int eventType, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The event lists the touches that did not change as well; handling those would lift or
        // move fingers that had no part in it.
        if (!touch.isChanged) continue;
        const glm::vec2 point = pixelPoint(touch.targetX, touch.targetY);
        const auto known = fingers_.find(touch.identifier);
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                // A start for an identifier already held is ignored, as a second id would
                // overwrite the first and leave that finger down in the engine.
                if (known != fingers_.end()) break;
                {
                    const int id = freeFingerId();
                    fingers_[touch.identifier] = id;
                    input_.touchDown(id, point);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                if (known != fingers_.end()) input_.touchMove(known->second, point);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                // releaseAll() may have let this finger go already; its late end must not lift an
                // id that another finger may hold by now.
                if (known == fingers_.end()) break;
                input_.touchUp(known->second, point);
                fingers_.erase(known);
                break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL:
                if (known == fingers_.end()) break;
                input_.touchCancel(known->second);
                fingers_.erase(known);
                break;
            default:
                break;
        }
    }
}

bool PageInput::mouseChanged(int eventType, const EmscriptenMouseEvent& event) {
    const bool leftButton = event.button == 0;
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // The mouse uses id 0, which a finger may hold, so it cannot press while any finger is
            // down. freeFingerId() keeps new fingers off 0 while the mouse is down.
            if (!leftButton || mouseDown_ || !fingers_.empty()) return false;
            mouseDown_ = true;
            input_.touchDown(0, pixelPoint(event.targetX, event.targetY));
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!mouseDown_) return false;
            input_.touchMove(0, pixelPoint(event.targetX, event.targetY));
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!leftButton || !mouseDown_) return false;
            mouseDown_ = false;
            input_.touchUp(0, pixelPoint(event.targetX, event.targetY));
            return true;
        default:
            return false;
    }
}

bool PageInput::keyChanged(int eventType, const EmscriptenKeyboardEvent& event) {
    const Key key = keyFromCode(event.code);
    // Only a press types, and a held key types again at each repeat. Ctrl and Meta combinations
    // are commands, not text; Alt is let through, as some layouts type characters with it.
    const bool typed =
        eventType == EMSCRIPTEN_EVENT_KEYDOWN && isTypedCharacter(event.key) && !event.ctrlKey && !event.metaKey;
    if (typed) input_.typeText(event.key);
    // Keys the game does not know stay with the browser (its own shortcuts, reload).
    if (key == Key::Unknown) return typed;
    // A shortcut's key still reaches the game below; this only decides whether the browser may act
    // on it too.
    const bool shortcut = event.ctrlKey || event.metaKey || event.altKey;
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
        // Repeats of a held key send no further keyDown.
        if (!event.repeat && !keysDown_[key]) input_.keyDown(key);
        keysDown_[key] = true;
    } else if (eventType == EMSCRIPTEN_EVENT_KEYUP) {
        if (keysDown_[key]) input_.keyUp(key);
        keysDown_[key] = false;
    }
    // Arrows and space must not scroll the page; Ctrl+R and the like stay the browser's.
    return !shortcut;
}

// Pointers are cancelled rather than lifted, so no touchUp is sent for them. Clearing the state as
// well makes a second call send nothing.
void PageInput::releaseAll() {
    if (mouseDown_) input_.touchCancel(0);
    mouseDown_ = false;
    for (const auto& [browser, engineId] : fingers_) input_.touchCancel(engineId);
    fingers_.clear();
    for (auto& [key, down] : keysDown_) {
        if (down) input_.keyUp(key);
        down = false;
    }
}

}  // namespace engine::web
