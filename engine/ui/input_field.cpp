#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character look like 10xxxxxx, so counting the other bytes
// counts characters.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if (!continuationByte(c)) ++n;
    return n;
}

// Removes the trailing bytes and then their lead byte, so a two-byte character goes in one step.
void dropLastCodePoint(std::string& s) {
    while (!s.empty() && continuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::setText(std::string text) {
    // onFrame() calls this on every focused frame, so unchanged text must not notify.
    if (text == text_) return;
    text_ = std::move(text);
    refreshLabels();
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners)
        if (listener) world().guarded(*this, "onValueChanged", [&] { listener(text_); });
}

void InputField::refreshLabels() {
    if (TextLabel* label = textComponent.ptr()) label->setText(text_);
    if (TextLabel* hint = placeholder.ptr()) hint->object().setActive(text_.empty());
}

void InputField::onPointerDown(glm::vec2) {
    if (interactable) focused_ = true;
}

void InputField::onDeselect() {
    if (focused_) endEdit();
}

void InputField::endEdit() {
    // Cleared before the listeners run, so a listener that causes a deselect does not end the edit
    // twice.
    focused_ = false;
    const auto listeners = onEndEdit;
    for (const auto& listener : listeners)
        if (listener) world().guarded(*this, "onEndEdit", [&] { listener(text_); });
}

void InputField::onFrame(float) {
    if (!focused_) return;
    const Input& in = world().service<Input>();
    std::string edited = text_;
    for (char c : in.typedText()) {
        if (static_cast<unsigned char>(c) < 0x20) continue;  // control characters are not text
        if (characterLimit > 0 && !continuationByte(c) &&
            codePoints(edited) >= static_cast<std::size_t>(characterLimit))
            break;
        edited += c;
    }
    if (in.keyWentDown(Key::Backspace)) dropLastCodePoint(edited);
    setText(std::move(edited));
    if (in.keyWentDown(Key::Enter)) endEdit();
}

}  // namespace engine
