/*
 * Remembers a state only once a label has taken it, so a label set later still gets its message.
 */
#include "flow/SaveStatusBanner.h"

namespace NewCarController {

void SaveStatusBanner::onFrame(float) {
    engine::TextLabel* target = label.ptr();
    if (!target) return;
    const engine::SaveStatus status = engine::currentSaveStatus();
    if (shown_ == status.health) return;
    shown_ = status.health;
    target->setText(status.message);
}

}  // namespace NewCarController
