#include "engine/core/warm_up.h"

#include <deque>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct WarmUps {
    std::mutex mutex;
    std::deque<std::function<bool()>> queued;
};

WarmUps& warmUps() {
    static WarmUps instance;
    return instance;
}

}  // namespace

void queueWarmUp(std::function<bool()> make) {
    WarmUps& w = warmUps();
    const std::lock_guard lock(w.mutex);
    w.queued.push_back(std::move(make));
}

bool warmUpNext() {
    WarmUps& w = warmUps();
    for (;;) {
        std::function<bool()> make;
        {
            const std::lock_guard lock(w.mutex);
            if (w.queued.empty()) return false;
            make = std::move(w.queued.front());
            w.queued.pop_front();
        }
        // Made outside the lock: making one may queue another.
        if (make()) return true;
    }
}

}  // namespace engine
