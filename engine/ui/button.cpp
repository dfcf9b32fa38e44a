#include "platform/engine/ui.h"

namespace engine {

void Button::click() {
    // A copy: an action may add or remove actions.
    const auto actions = onClick;
    for (const auto& action : actions)
        if (action) world().guarded(*this, "onClick", action);
}

void Button::onPointerDown(glm::vec2) {
    if (clickOnPress && interactable) click();
}

void Button::onPointerUp(glm::vec2, bool stillOver) {
    if (!clickOnPress && stillOver && interactable) click();
}

}  // namespace engine
