#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

namespace engine::sdl {

Key keyFromSdl(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

int SdlInput::freeFingerId() const {
    // Tries ids upwards from 0 and ends because only finitely many are taken. With the mouse held
    // and one finger on id 1, the next finger gets 2; once id 1 is released it is handed out
    // again.
    for (int id = 0;; ++id) {
        bool taken = mouseDown_ && id == 0;
        for (const auto& [sdl, engineId] : fingers_) taken = taken || engineId == id;
        if (!taken) return id;
    }
}

void SdlInput::handle(const SDL_Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 pixelsPerUnit =
        windowSize.x > 0 && windowSize.y > 0 ? glm::vec2(drawableSize) / glm::vec2(windowSize) : glm::vec2(1.0f);
    const auto mousePoint = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * pixelsPerUnit.x,
                         static_cast<float>(drawableSize.y) - static_cast<float>(y) * pixelsPerUnit.y);
    };
    const auto touchPoint = [&](float x, float y) {
        return glm::vec2(x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y));
    };

    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also report their fingers as a mouse; those come as touches below.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            input.touchDown(0, mousePoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.touchMove(0, mousePoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.touchUp(0, mousePoint(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN: {
            const int id = freeFingerId();
            fingers_[event.tfinger.fingerId] = id;
            input.touchDown(id, touchPoint(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            if (const auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
                input.touchMove(it->second, touchPoint(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (const auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                input.touchUp(it->second, touchPoint(event.tfinger.x, event.tfinger.y));
                fingers_.erase(it);
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) input.keyDown(keyFromSdl(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input.keyUp(keyFromSdl(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            input.typeText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The mouse button may be let go outside the window; the press ends with it.
                    if (mouseDown_) {
                        mouseDown_ = false;
                        input.touchCancel(0);
                    }
                    outOfSight_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    outOfSight_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    outOfSight_ = false;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
