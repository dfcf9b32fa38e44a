/*
 * Adds up the first touch's sideways movement into inputXVal, frame by frame. Lifting the finger
 * or moving over the UI resets the steering to zero. The first instance created stays the shared
 * one.
 */
#include "flow/InputManager.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace NewCarController {

void InputManager::onCreate() {
    engine::application().targetFrameRate = 60;
    // A later duplicate destroys its own object and leaves s_Instance untouched.
    if (s_Instance && s_Instance.ptr() != this) {
        engine::destroy(object());
        return;
    }
    s_Instance = this;
}

void InputManager::onEnable() { engine::input().setMultiTouchEnabled(true); }

void InputManager::onDisable() { engine::input().setMultiTouchEnabled(false); }

void InputManager::setSensitivity(float val) { m_InputSensitivity = val; }

bool InputManager::isPointerOverUI(glm::vec3 mousePosition_) {
    auto& events = engine::world().service<engine::EventSystem>();
    // Any UI element under the point counts, whether or not it reacts to presses.
    return !events.raycastAll(glm::vec2(mousePosition_)).empty();
}

void InputManager::onFrame(float) {
    engine::Input& input = engine::input();
    if (input.touchCount() == 0) {
        m_HasInput = false;
        noSteeringThisFrame();
        return;
    }
    const glm::vec2 touch = input.touch(0).position;
    m_InputPosition = glm::vec3(touch.x, touch.y, 0.0f);
    if (!m_HasInput) m_PreviousInputPosition = m_InputPosition;  // touch-down adds nothing
    m_HasInput = true;

    if (isPointerOverUI(glm::vec3(input.pointerPosition(), 0.0f))) {
        noSteeringThisFrame();
        return;
    }
    const float travel = (m_InputPosition.x - m_PreviousInputPosition.x) / static_cast<float>(input.screenWidth());
    // Dividing by the screen width makes steering independent of resolution: at sensitivity 1.5,
    // dragging 200 pixels on a 1000-pixel screen adds 0.3.
    inputXVal = std::clamp(inputXVal + m_InputSensitivity * travel, -1.0f, 1.0f);
    m_PreviousInputPosition = m_InputPosition;
}

// A frame without steering leaves the car going straight, whichever side it
// was steering to; a leftover value would drift it at the next touch.
void InputManager::noSteeringThisFrame() {
    inputXVal = 0.0f;
    // Keeps the reference up with the finger, so sliding off the UI does not add the whole
    // distance at once.
    m_PreviousInputPosition = m_InputPosition;
}

}  // namespace NewCarController
