#pragma once
// Tells the player, in plain words, when progress is not being saved: a
// read-only save, no usable data directory, or writes failing (a full disk).
// The label is empty while saving works; it is written only when the state
// changes, not every frame.
#include <optional>

#include "platform/engine.h"
#include "platform/engine/store.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class SaveStatusBanner : public engine::Component {
public:
    engine::Ref<engine::TextLabel> label;

    void onFrame(float) override;

private:
    std::optional<engine::SaveHealth> shown_;
};

}  // namespace NewCarController
