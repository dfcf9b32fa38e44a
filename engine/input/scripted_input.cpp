#include "engine/input/scripted_input.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

Key keyNamed(const std::string& name) {
    static const std::map<std::string, Key> named = {
        {"Space", Key::Space},         {"Enter", Key::Enter}, {"Escape", Key::Escape},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab},     {"Left", Key::Left},
        {"Right", Key::Right},         {"Up", Key::Up},       {"Down", Key::Down}};
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
    const auto it = named.find(name);
    return it == named.end() ? Key::Unknown : it->second;
}

ScriptedInput ScriptedInput::parse(std::istream& in, const std::string& name) {
    ScriptedInput script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Step step;
        std::string action;
        if (!(words >> step.at)) {
            // A blank or comment-only line is skipped, but other text without a leading number is
            // an error.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw ScriptError(name + ":" + std::to_string(number) + ": a step starts with its time in seconds");
        }
        const auto fail = [&](const std::string& what) {
            return ScriptError(name + ":" + std::to_string(number) + ": " + what);
        };
        if (!(words >> action)) throw fail("the step has no action");
        const auto point = [&](glm::vec2& p) {
            if (!(words >> p.x >> p.y)) throw fail("'" + action + "' needs a position x y (fractions of the screen)");
        };
        const auto key = [&] {
            std::string keyName;
            if (!(words >> keyName) || (step.key = keyNamed(keyName)) == Key::Unknown)
                throw fail("'" + action + "' needs a key name such as Escape, Space, A or 1");
        };
        if (action == "down") {
            step.kind = Kind::Down;
            point(step.from);
        } else if (action == "move") {
            step.kind = Kind::Move;
            point(step.from);
        } else if (action == "up") {
            step.kind = Kind::Up;
        } else if (action == "drag") {
            step.kind = Kind::Drag;
            // An end equal to the start is allowed, and the drag then jumps straight to its
            // target.
            if (!(words >> step.until) || step.until < step.at) throw fail("'drag' needs an end time after its start");
            point(step.from);
            point(step.to);
        } else if (action == "key") {
            step.kind = Kind::KeyPress;
            key();
        } else if (action == "keydown") {
            step.kind = Kind::KeyDown;
            key();
        } else if (action == "keyup") {
            step.kind = Kind::KeyUp;
            key();
        } else {
            throw fail("unknown action '" + action + "' (down, move, up, drag, key, keydown, keyup)");
        }
        std::string extra;
        if (words >> extra) throw fail("unexpected '" + extra + "'");
        script.steps_.push_back(step);
    }
    // Stable, so steps with the same time play in the order they were written.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

ScriptedInput ScriptedInput::load(const std::string& file) {
    // A directory opens as a stream that reads nothing: it would play as no input at all.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw ScriptError("the input script " + file + " is not a file");
    std::ifstream in(file);
    if (!in) throw ScriptError("cannot read the input script " + file);
    return parse(in, file);
}

// A drag counts up to its end: one from 1 to 3 beside a key at 2 gives 3. An empty script has
// length 0.
double ScriptedInput::length() const {
    double end = 0.0;
    for (const Step& s : steps_) end = std::max({end, s.at, s.kind == Kind::Drag ? s.until : 0.0});
    return end;
}

void ScriptedInput::play(Input& input, double seconds) {
    const glm::vec2 screen(input.screenSize());
    for (Key key : release_) input.keyUp(key);
    release_.clear();
    for (; next_ < steps_.size() && steps_[next_].at <= seconds; ++next_) {
        const Step& step = steps_[next_];
        switch (step.kind) {
            case Kind::Down:
                input.touchDown(0, step.from * screen);
                break;
            case Kind::Move:
                input.touchMove(0, step.from * screen);
                break;
            case Kind::Up:
                input.touchUp(0);
                break;
            case Kind::Drag:
                drags_.push_back(step);
                break;
            case Kind::KeyDown:
                input.keyDown(step.key);
                break;
            case Kind::KeyUp:
                input.keyUp(step.key);
                break;
            case Kind::KeyPress:
                input.keyDown(step.key);
                release_.push_back(step.key);
                break;
        }
    }
    for (const Step& drag : drags_) {
        const double span = drag.until - drag.at;
        const float t = span > 0.0 ? static_cast<float>(std::clamp((seconds - drag.at) / span, 0.0, 1.0)) : 1.0f;
        input.touchMove(0, glm::mix(drag.from, drag.to, t) * screen);
    }
    std::erase_if(drags_, [&](const Step& drag) { return seconds >= drag.until; });
}

}  // namespace engine
