/*
 * Holds a slider's value and keeps its fill and handle in step with it. Pointer presses and drags
 * become a value in valueFromPointer(), and both setters end in store(), which constrains the
 * value, updates the visuals and then notifies if asked.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/ui.h"

namespace engine {

float Slider::constrain(float value) const {
    // The limits may be given in reverse, and std::clamp needs them in order.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    // NaN would pass through the clamp and never compare equal to the stored value, so it becomes
    // the low limit.
    if (std::isnan(value)) value = low;
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also works with reversed limits: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValue(float value) { store(value, true); }
void Slider::setValueWithoutNotify(float value) { store(value, false); }

void Slider::store(float value, bool notify) {
    const float constrained = constrain(value);
    // Compared after constraining, so dragging past an end or within one whole-number step
    // notifies nobody.
    if (constrained == value_) return;
    value_ = constrained;
    updateVisuals();
    if (!notify) return;
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners)
        if (listener) world().guarded(*this, "onValueChanged", [&] { listener(value_); });
}

void Slider::updateVisuals() {
    const float at = normalizedValue();
    if (Widget* fill = fillRect.ptr()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = at;
    }
    // Both anchors get the same x, so the handle moves without stretching; the fill instead spans
    // from 0 to the value.
    if (Widget* handle = handleRect.ptr()) handle->anchorMin.x = handle->anchorMax.x = at;
}

void Slider::valueFromPointer(glm::vec2 point) {
    Widget* area = getComponent<Widget>();
    if (!area) return;
    const ScreenRect rect = area->screenRect();
    const float width = rect.size().x;
    // A widget of no width reads as the minValue end.
    const float t = width > 0.0f ? std::clamp((point.x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
    // On a range of 0 to 10, a press a quarter of the way along asks for 2.5, which setValue()
    // rounds if whole numbers are wanted.
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onPointerDown(glm::vec2 point) {
    if (interactable) valueFromPointer(point);
}

void Slider::onPointerDrag(glm::vec2 point) {
    if (interactable) valueFromPointer(point);
}

}  // namespace engine
