/*
 * Turns a camera's transform and lens settings into the matrices, pixel rectangle and frustum used
 * for drawing and for visibility checks. From onCreate until onDestroy the camera stands in the
 * render service's list, from which updateVisibility takes the frustums of the active ones.
 */
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

// Covers a camera that dies without onDestroy. A service that goes first clears service_, so no
// dead list is touched.
Camera::~Camera() {
    if (service_) std::erase(service_->cameras_, this);
}

void Camera::onCreate() {
    service_ = &world().service<RenderService>();
    service_->cameras_.push_back(this);
}

void Camera::onDestroy() {
    if (service_) std::erase(service_->cameras_, this);
    service_ = nullptr;
}

// Half the width of a 1920 x 1080 screen gives 960 / 1080, about 0.89. An empty area gives 1,
// which keeps the projection finite.
float Camera::aspect() const {
    const glm::ivec2 screen = world().service<Input>().screenSize();
    const float width = static_cast<float>(screen.x) * viewport.z;
    const float height = static_cast<float>(screen.y) * viewport.w;
    return height > 0.0f && width > 0.0f ? width / height : 1.0f;
}

glm::ivec4 Camera::pixelRect(glm::ivec2 screenSize) const {
    const glm::vec2 size(screenSize);
    const glm::vec2 from = glm::clamp(glm::vec2(viewport.x, viewport.y), 0.0f, 1.0f);
    const glm::vec2 to = glm::clamp(glm::vec2(viewport.x + viewport.z, viewport.y + viewport.w), 0.0f, 1.0f);
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: split at 0.3, a
    // width of 1001 gives 0 to 300 and 300 to 1001.
    const glm::ivec2 low(glm::round(from * size));
    const glm::ivec2 high(glm::round(to * size));
    return {low, glm::max(high - low, glm::ivec2(0))};
}

// Left-handed, as the world is: +X right, +Y up, +Z into the screen.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Frustum Camera::frustum() const { return Frustum::fromViewProjection(projectionMatrix() * viewMatrix()); }

}  // namespace engine
