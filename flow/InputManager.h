#pragma once
// Turns the player's sideways finger drags into one steering value, inputXVal,
// in -1..1: the further the finger has travelled since it touched down, the
// faster the car slides across the road.
#include <glm/glm.hpp>

#include "garage/SteeringSensitivity.h"
#include "platform/engine/ref.h"
#include "race/SteeringInput.h"

namespace NewCarController {

class InputManager : public SteeringInput, public SteeringSensitivity {
public:
    static inline engine::Ref<InputManager> s_Instance;
    // The single instance; a missing one is a content error.
    static InputManager& Instance() { return s_Instance.get(); }

    float m_InputSensitivity = 1.5f;  // steering per screen width of drag
    bool m_HasInput = false;
    glm::vec3 m_InputPosition{0.0f};
    glm::vec3 m_PreviousInputPosition{0.0f};
    float inputXVal = 0.0f;
    // Keys or a gamepad hold the throttle, as a finger held on the road does.
    bool driveHeld = false;

    void setSensitivity(float val) override;
    float steeringValue() const override { return inputXVal; }
    bool throttleHeld() const override { return driveHeld; }
    bool isPointerOverUI(glm::vec3 mousePosition_);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame(float dt) override;

private:
    void noSteeringThisFrame();
};

}  // namespace NewCarController
