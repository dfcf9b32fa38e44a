/*
 * Collects closures in a map keyed by frame number, each calling one method of the input service.
 * The builder methods all end in at() and return the script, so calls chain. play() gives the
 * service a feed that looks up one frame per call and runs its events.
 */
#include "engine/backend/headless/input_script.h"

#include <algorithm>

namespace engine::headless {

// A negative frame counts as frame 0. Events that share a frame run in the order they were added.
InputScript& InputScript::at(int frame, std::function<void(Input&)> event) {
    frames_[std::max(frame, 0)].push_back(std::move(event));
    return *this;
}

InputScript& InputScript::touchDown(int frame, int fingerId, glm::vec2 position) {
    return at(frame, [=](Input& in) { in.touchDown(fingerId, position); });
}
InputScript& InputScript::touchMove(int frame, int fingerId, glm::vec2 position) {
    return at(frame, [=](Input& in) { in.touchMove(fingerId, position); });
}
InputScript& InputScript::touchUp(int frame, int fingerId) {
    return at(frame, [=](Input& in) { in.touchUp(fingerId); });
}
InputScript& InputScript::touchCancel(int frame, int fingerId) {
    return at(frame, [=](Input& in) { in.touchCancel(fingerId); });
}

// Frames 1 to 10 make ten steps: frame 1 is already a tenth of the way along, and frame 10 is at
// the end point. The start point itself is not sent. A last frame before the first gives one step,
// straight to the end.
InputScript& InputScript::drag(int first, int last, int fingerId, glm::vec2 from, glm::vec2 to) {
    const int steps = std::max(last - first + 1, 1);
    for (int i = 1; i <= steps; ++i)
        touchMove(first + i - 1, fingerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    return *this;
}

InputScript& InputScript::tap(int frame, glm::vec2 position, int fingerId) {
    return touchDown(frame, fingerId, position).touchUp(frame + 1, fingerId);
}

InputScript& InputScript::keyDown(int frame, Key key) {
    return at(frame, [=](Input& in) { in.keyDown(key); });
}
InputScript& InputScript::keyUp(int frame, Key key) {
    return at(frame, [=](Input& in) { in.keyUp(key); });
}
InputScript& InputScript::keyPress(int frame, Key key) { return keyDown(frame, key).keyUp(frame + 1, key); }

InputScript& InputScript::type(int frame, std::string text) {
    return at(frame, [text = std::move(text)](Input& in) { in.typeText(text); });
}

// Frames count from 0, so a last event at frame 11 gives 12.
int InputScript::length() const { return frames_.empty() ? 0 : frames_.rbegin()->first + 1; }

void InputScript::play(Input& input) const {
    // The feed owns a copy, so the script may change or be destroyed after this call.
    auto frames = std::make_shared<const std::map<int, std::vector<std::function<void(Input&)>>>>(frames_);
    // Shared, so that copies of the feed function advance one counter; it also moves on through
    // frames without events.
    auto next = std::make_shared<int>(0);
    input.setFeed([frames, next](Input& in) {
        const auto it = frames->find((*next)++);
        if (it == frames->end()) return;
        for (const auto& event : it->second) event(in);
    });
}

}  // namespace engine::headless
