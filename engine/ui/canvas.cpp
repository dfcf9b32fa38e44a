#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

float Canvas::scaleFactor() const {
    const glm::vec2 screen(world().service<Input>().screenSize());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (matchShortSide) {
        const float shortSide = std::min(screen.x, screen.y);
        return shortSide > 0.0f ? shortSide / std::min(referenceResolution.x, referenceResolution.y) : 1.0f;
    }
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

// The screen in canvas units: 3840x2160 at a scale of 2 is 1920x1080.
glm::vec2 Canvas::size() const { return glm::vec2(world().service<Input>().screenSize()) / scaleFactor(); }

void Canvas::fitToScreen() {
    const glm::vec2 screen(world().service<Input>().screenSize());
    const float scale = scaleFactor();
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    // Written only when they change, so that the widgets below keep their world matrices cached.
    Transform& t = transform();
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 centre(screen * 0.5f, 0.0f), scaled(scale, scale, 1.0f);
    if (t.localRotation() != upright) t.setLocalRotation(upright);
    if (t.localPosition() != centre) t.setLocalPosition(centre);
    if (t.localScale() != scaled) t.setLocalScale(scaled);
}

void Canvas::onEnable() {
    world().service<EventSystem>().addCanvas(*this);
    fitToScreen();
}

void Canvas::onDisable() {
    if (auto* events = world().findService<EventSystem>()) events->removeCanvas(*this);
}

}  // namespace engine
