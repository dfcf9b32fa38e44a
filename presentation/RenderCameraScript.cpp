#include "presentation/RenderCameraScript.h"

#include <cmath>

namespace {
// Below this the aim has no direction, or none that world up can turn to: hold the last pose.
constexpr float kSmallest = 1e-4f;
}  // namespace

void RenderCameraScript::onFrame(float) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 target = Car->transform().position() + up * lookHeight;
    const glm::vec3 aim = target - transform().position();
    const float distance = glm::length(aim);
    if (!(distance > kSmallest)) return;
    if (glm::length(glm::cross(aim / distance, up)) < kSmallest) return;
    transform().lookAt(target, up);
}
