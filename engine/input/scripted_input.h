#pragma once
// Input played from a text file, for tests, demos of the game window and the
// headless simulator.
// One step per line, at seconds of real time since the start; positions are
// fractions of the screen (0..1, origin bottom-left) so a script fits any
// window size. '#' starts a comment.
//
//     0.5  down 0.5 0.3           # the pointer (touch 0) goes down
//     1.0  drag 3.0 0.5 0.3 0.8 0.3  # ... and moves from 1 s to 3 s
//     4.0  up
//     6.0  key Escape             # pressed and released
//     2.0  keydown Space / 2.5 keyup Space
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/input.h"

namespace engine {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedInput {
public:
    // Throws ScriptError naming the line of a malformed step.
    static ScriptedInput parse(std::istream& in, const std::string& name);
    static ScriptedInput load(const std::string& file);

    // Feeds the steps due by `seconds` into the input; call once per frame.
    void play(Input& input, double seconds);
    bool finished() const { return next_ >= steps_.size() && drags_.empty(); }
    double length() const;

private:
    enum class Kind { Down, Move, Up, Drag, KeyDown, KeyUp, KeyPress };
    struct Step {
        double at = 0.0;
        Kind kind = Kind::Down;
        double until = 0.0;  // drags
        glm::vec2 from{0.0f}, to{0.0f};
        Key key = Key::Unknown;
    };
    std::vector<Step> steps_;
    std::vector<Step> drags_;   // under way
    std::vector<Key> release_;  // pressed keys to let go next frame
    std::size_t next_ = 0;
};

// The engine key for a name as scripts write it ("A", "7", "Escape", "Left").
Key keyNamed(const std::string& name);

}  // namespace engine
