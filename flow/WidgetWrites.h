#pragma once
// Writes into a widget the scene may have left out: a missing one is skipped.
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace NewCarController {

inline void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (auto* target = object.ptr()) target->setActive(shown);
}

inline void writeText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (auto* target = label.ptr()) target->setText(text);
}

}  // namespace NewCarController
