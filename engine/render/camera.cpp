#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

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

float Camera::aspect() const {
    const glm::ivec2 screen = world().service<Input>().screenSize();
    return screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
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
