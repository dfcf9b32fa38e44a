#include <algorithm>

#include "platform/engine/ui.h"

namespace engine {

void Image::setFillAmount(float amount) {
    // NaN (a progress divided by zero) reads as empty rather than poisoning the draw.
    fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace engine
