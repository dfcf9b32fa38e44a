#include "presentation/LoadingProgress.h"

#include <algorithm>

void LoadingProgress::onFrame(float) {
    elapsed_ += engine::time().unscaledDeltaTime;
    if (auto* fill = bar.ptr()) fill->setFillAmount(std::clamp(elapsed_ / duration, 0.0f, 1.0f));
    // The card is drawn once before the first task holds a frame up.
    if (++frames_ > 1 && nextTask_ < tasks.size()) {
        // Counted first: a failing task is logged once and not retried every frame.
        const std::function<void()>& task = tasks[nextTask_++];
        if (task) task();
    }
}
