#pragma once
// A script of touches and keys that the headless backend plays into the input
// service frame by frame: frame 0 is the first frame after play().
//
//     InputScript script;
//     script.touchDown(0, 0, {540, 300}).drag(1, 10, 0, {540, 300}, {1080, 300}).touchUp(11, 0);
//     script.play(world.service<engine::Input>());
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/input.h"

namespace engine::headless {

class InputScript {
public:
    InputScript& touchDown(int frame, int fingerId, glm::vec2 position);
    InputScript& touchMove(int frame, int fingerId, glm::vec2 position);
    InputScript& touchUp(int frame, int fingerId);
    InputScript& touchCancel(int frame, int fingerId);
    // Moves a finger in equal steps, reaching `to` at frame `last`.
    InputScript& drag(int first, int last, int fingerId, glm::vec2 from, glm::vec2 to);
    // Down in one frame, up in the next.
    InputScript& tap(int frame, glm::vec2 position, int fingerId = 0);
    InputScript& keyDown(int frame, Key key);
    InputScript& keyUp(int frame, Key key);
    InputScript& keyPress(int frame, Key key);  // down, and up the frame after
    InputScript& type(int frame, std::string text);

    // Installs the script as the service's feed; it replaces any earlier feed.
    void play(Input& input) const;
    int length() const;  // frames until the last event has been played

private:
    InputScript& at(int frame, std::function<void(Input&)> event);
    std::map<int, std::vector<std::function<void(Input&)>>> frames_;
};

}  // namespace engine::headless
