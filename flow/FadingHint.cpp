#include "flow/FadingHint.h"

#include <algorithm>

namespace NewCarController {

void FadingHint::attach(engine::Object& root, engine::Image& backing, engine::TextLabel& text) {
    root_ = root;
    backing_ = backing;
    text_ = text;
    backingAlpha_ = backing.color.a;
    textAlpha_ = text.color.a;
    hide();
}

void FadingHint::show() {
    fading_ = false;
    setStrength(1.0f);
}

void FadingHint::show(const std::string& text) {
    if (auto* label = text_.ptr()) label->setText(text);
    show();
}

void FadingHint::fadeOut() {
    if (shown()) fading_ = true;
}

void FadingHint::hide() {
    fading_ = false;
    setStrength(0.0f);
}

bool FadingHint::advance(float seconds) {
    if (!fading_) return false;
    setStrength(std::max(0.0f, strength_ - seconds / kFadeSeconds));
    if (shown()) return false;
    fading_ = false;
    return true;
}

void FadingHint::setStrength(float strength) {
    strength_ = strength;
    if (auto* backing = backing_.ptr()) backing->color.a = backingAlpha_ * strength;
    if (auto* text = text_.ptr()) text->color.a = textAlpha_ * strength;
    if (auto* root = root_.ptr()) root->setActive(strength > 0.0f);
}

}  // namespace NewCarController
