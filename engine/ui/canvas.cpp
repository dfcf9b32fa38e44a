#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

float Canvas::scaleFactor() const {
    const glm::vec2 screen(world().service<Input>().screenSize());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const { return glm::vec2(world().service<Input>().screenSize()) / scaleFactor(); }

void Canvas::fitToScreen() {
    const glm::vec2 screen(world().service<Input>().screenSize());
    const float scale = scaleFactor();
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setLocalPosition({screen * 0.5f, 0.0f});
    transform().setLocalScale({scale, scale, 1.0f});
}

void Canvas::onEnable() {
    world().service<EventSystem>().addCanvas(*this);
    fitToScreen();
}

void Canvas::onDisable() {
    if (auto* events = world().findService<EventSystem>()) events->removeCanvas(*this);
}

}  // namespace engine
