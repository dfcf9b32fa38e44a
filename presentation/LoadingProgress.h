#pragma once
// The start-up card's progress bar: fills over the loader's wait in real time,
// and meanwhile runs the start-up tasks (making the generated content) one a
// frame, so the race scene opens without waiting for them.
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/ui.h"

class LoadingProgress : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    float duration = 2.0f;  // real seconds to fill
    std::vector<std::function<void()>> tasks;

    void onFrame(float dt) override;

private:
    float elapsed_ = 0.0f;
    std::size_t nextTask_ = 0;
    int frames_ = 0;
};
