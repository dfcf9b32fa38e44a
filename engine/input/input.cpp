#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/errors.h"

namespace engine {

Input::Input(World& world) : world_(world) {}

Input& input() { return World::current().service<Input>(); }

const Touch& Input::touch(int index) const {
    // Refused before the cast to an unsigned type, where -1 would become a huge index.
    if (index < 0) throw ContentError("touch index " + std::to_string(index) + " is negative");
    return at(touches_, static_cast<std::size_t>(index));
}

void Input::setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

void Input::touchDown(int fingerId, glm::vec2 position) { raw_.push_back({RawKind::Down, fingerId, position, true}); }
void Input::touchMove(int fingerId, glm::vec2 position) { raw_.push_back({RawKind::Move, fingerId, position, true}); }
void Input::touchUp(int fingerId, glm::vec2 position) { raw_.push_back({RawKind::Up, fingerId, position, true}); }
// Without a position, the finger ends where it was last seen.
void Input::touchUp(int fingerId) { raw_.push_back({RawKind::Up, fingerId, {}, false}); }
void Input::touchCancel(int fingerId) { raw_.push_back({RawKind::Cancel, fingerId, {}, false}); }
void Input::keyDown(Key key) { raw_.push_back({RawKind::KeyDown, 0, {}, false, key}); }
void Input::keyUp(Key key) { raw_.push_back({RawKind::KeyUp, 0, {}, false, key}); }
void Input::gamepadConnect() { raw_.push_back({RawKind::PadConnect}); }
void Input::gamepadDisconnect() { raw_.push_back({RawKind::PadDisconnect}); }
void Input::gamepadButtonDown(GamepadButton button) {
    raw_.push_back({.kind = RawKind::PadDown, .padControl = static_cast<std::uint8_t>(button)});
}
void Input::gamepadButtonUp(GamepadButton button) {
    raw_.push_back({.kind = RawKind::PadUp, .padControl = static_cast<std::uint8_t>(button)});
}
void Input::gamepadAxisMoved(GamepadAxis axis, float value) {
    raw_.push_back({.kind = RawKind::PadAxis, .padControl = static_cast<std::uint8_t>(axis), .value = value});
}
void Input::typeText(const std::string& utf8) { typedPending_ += utf8; }
// Kept at 1 or more, so dividing by the screen size cannot hit zero.
void Input::setScreenSize(int width, int height) { screenSize_ = {std::max(width, 1), std::max(height, 1)}; }

Input::Finger* Input::findFinger(int fingerId) {
    for (auto& f : fingers_)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

// Does its work once per frame count. Events queued after that wait for the next frame.
void Input::beginFrame() {
    if (lastFrame_ == world_.time().frameCount) return;
    lastFrame_ = world_.time().frameCount;
    // The feed comes first so that its events count in this frame, and the observer sees the full
    // queue before it is consumed.
    if (feed_) feed_(*this);
    if (observer_) observer_(raw_, typedPending_);

    // Fingers that ended last frame are gone now; the rest start out still.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    pointerWentDown_ = pointerWentUp_ = false;
    for (auto& f : fingers_) {
        f.moved = false;
        f.startOfFrame = f.touch.position;
        // Shows the lift held back last frame: a tap in frame 5 is Began in 5, Ended in 6 and
        // removed when 7 begins.
        if (f.endPending || f.cancelPending) {
            f.touch.phase = f.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    for (auto& k : keys_) k.wentDown = k.wentUp = false;
    for (auto& b : padButtons_) b.wentDown = b.wentUp = false;
    // Keys tapped within the last frame were held for it and come up now. The list is emptied as
    // it is read.
    for (Key k : std::exchange(releaseNextFrame_, {})) {
        auto& state = keys_[static_cast<std::size_t>(k)];
        state.held = false;
        state.wentUp = true;
    }
    for (GamepadButton b : std::exchange(padReleaseNextFrame_, {})) {
        auto& state = padButtons_[static_cast<std::size_t>(b)];
        if (!state.held) continue;  // the pad left in between
        state.held = false;
        state.wentUp = true;
    }

    for (const RawEvent& event : std::exchange(raw_, {})) {
        // The comparison below needs the pad kinds to stand after the touch kinds in RawKind.
        if (event.kind == RawKind::KeyDown || event.kind == RawKind::KeyUp)
            applyKeyEvent(event);
        else if (event.kind >= RawKind::PadConnect)
            applyPadEvent(event);
        else
            applyTouchEvent(event);
    }
    typedText_ = std::exchange(typedPending_, {});
    publishTouches();
}

void Input::applyTouchEvent(const RawEvent& event) {
    Finger* finger = findFinger(event.fingerId);
    switch (event.kind) {
        case RawKind::Down: {
            if (finger) return;  // a repeated down for a finger already down
            const bool anyDown = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) {
                return f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled;
            });
            if (!multiTouch_ && anyDown) return;
            Finger added;
            added.touch = {event.fingerId, event.position, {0.0f, 0.0f}, TouchPhase::Began};
            added.startOfFrame = event.position;
            fingers_.push_back(added);
            if (!anyDown && primaryFinger_ < 0) {
                primaryFinger_ = event.fingerId;
                pointerWentDown_ = true;
            }
            return;
        }
        case RawKind::Move:
            if (!finger || finger->endPending || finger->cancelPending) return;
            finger->touch.position = event.position;
            finger->moved = true;
            return;
        case RawKind::Up:
        case RawKind::Cancel: {
            if (!finger || finger->touch.phase == TouchPhase::Ended || finger->touch.phase == TouchPhase::Canceled)
                return;
            if (event.hasPosition) finger->touch.position = event.position;
            const bool cancel = event.kind == RawKind::Cancel;
            // A finger that lands and lifts within one frame is still seen landing.
            if (finger->touch.phase == TouchPhase::Began) {
                (cancel ? finger->cancelPending : finger->endPending) = true;
            } else {
                finger->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            return;
        }
        default:
            return;
    }
}

void Input::press(KeyState& state) {
    if (state.held) return;  // auto-repeat
    state.held = true;
    state.wentDown = true;
}

// Returns false when the release has to wait; the caller then queues it for the next frame. A key
// that is not held needs nothing more and counts as done.
bool Input::release(KeyState& state) {
    if (!state.held) return true;
    // A key tapped within one frame stays held for that frame.
    if (state.wentDown) return false;
    state.held = false;
    state.wentUp = true;
    return true;
}

void Input::applyKeyEvent(const RawEvent& event) {
    auto& state = keys_[static_cast<std::size_t>(event.key)];
    if (event.kind == RawKind::KeyDown)
        press(state);
    else if (!release(state))
        releaseNextFrame_.push_back(event.key);
}

void Input::applyPadEvent(const RawEvent& event) {
    switch (event.kind) {
        case RawKind::PadConnect:
            gamepadConnected_ = true;
            return;
        case RawKind::PadDisconnect:
            gamepadConnected_ = false;
            // Held buttons get their release edge, so code waiting for it is not left hanging.
            // Releases still queued find held false in beginFrame and add no second edge.
            for (auto& state : padButtons_) {
                if (state.held) state.wentUp = true;
                state.held = false;
            }
            padAxes_.fill(0.0f);
            return;
        case RawKind::PadDown:
        case RawKind::PadUp: {
            // The control arrives as a plain number, so it is checked before it is used as an
            // index.
            if (event.padControl >= padButtons_.size()) return;
            auto& state = padButtons_[event.padControl];
            if (event.kind == RawKind::PadDown)
                press(state);
            else if (!release(state))
                padReleaseNextFrame_.push_back(static_cast<GamepadButton>(event.padControl));
            return;
        }
        case RawKind::PadAxis: {
            if (event.padControl >= padAxes_.size()) return;
            const auto axis = static_cast<GamepadAxis>(event.padControl);
            const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
            // Triggers run from 0 to 1, other axes from -1 to 1: a value of -0.3 becomes 0 on a
            // trigger and stays -0.3 elsewhere.
            padAxes_[event.padControl] = std::clamp(event.value, trigger ? 0.0f : -1.0f, 1.0f);
            return;
        }
        default:
            return;
    }
}

// Saves what is held and which releases are pending. The edges of the current frame and events
// still in raw_ are left out.
Input::State Input::state() const {
    State saved;
    saved.fingers = fingers_;
    for (std::size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k].held) saved.heldKeys.push_back(static_cast<Key>(k));
    saved.releaseNextFrame = releaseNextFrame_;
    saved.primaryFinger = primaryFinger_;
    saved.pointerPosition = pointerPosition_;
    saved.multiTouch = multiTouch_;
    saved.screenSize = screenSize_;
    saved.gamepadConnected = gamepadConnected_;
    for (std::size_t b = 0; b < padButtons_.size(); ++b)
        if (padButtons_[b].held) saved.heldPadButtons.push_back(static_cast<GamepadButton>(b));
    saved.padReleaseNextFrame = padReleaseNextFrame_;
    saved.padAxes.assign(padAxes_.begin(), padAxes_.end());
    return saved;
}

// Replaces the state without edges: a restored key is held but did not go down in this frame.
void Input::restore(const State& saved) {
    fingers_ = saved.fingers;
    keys_ = {};
    for (Key k : saved.heldKeys) keys_[static_cast<std::size_t>(k)].held = true;
    releaseNextFrame_ = saved.releaseNextFrame;
    primaryFinger_ = saved.primaryFinger;
    // Not saved by itself, since it follows from having a primary finger.
    pointerHeld_ = primaryFinger_ >= 0;
    pointerWentDown_ = pointerWentUp_ = false;
    pointerPosition_ = saved.pointerPosition;
    multiTouch_ = saved.multiTouch;
    screenSize_ = saved.screenSize;
    gamepadConnected_ = saved.gamepadConnected;
    padButtons_ = {};
    for (GamepadButton b : saved.heldPadButtons) padButtons_[static_cast<std::size_t>(b)].held = true;
    padReleaseNextFrame_ = saved.padReleaseNextFrame;
    padAxes_ = {};
    // Bounded by both lengths, so a shorter saved list leaves the remaining axes at 0.
    for (std::size_t a = 0; a < padAxes_.size() && a < saved.padAxes.size(); ++a) padAxes_[a] = saved.padAxes[a];
    // Events queued before the restore belong to the replaced state.
    raw_.clear();
    typedPending_.clear();
    publishTouches();
}

void Input::publishTouches() {
    touches_.clear();
    for (auto& f : fingers_) {
        if (f.moved && f.touch.phase == TouchPhase::Stationary) f.touch.phase = TouchPhase::Moved;
        f.touch.deltaPosition =
            f.touch.phase == TouchPhase::Began ? glm::vec2(0.0f) : f.touch.position - f.startOfFrame;
        touches_.push_back(f.touch);
    }
    if (primaryFinger_ >= 0) {
        if (const Finger* primary = findFinger(primaryFinger_)) {
            pointerPosition_ = primary->touch.position;
            const bool ended =
                primary->touch.phase == TouchPhase::Ended || primary->touch.phase == TouchPhase::Canceled;
            pointerHeld_ = !ended;
            if (ended) {
                pointerWentUp_ = true;
                primaryFinger_ = -1;
            }
        } else {
            primaryFinger_ = -1;
            pointerHeld_ = false;
        }
    }
}

}  // namespace engine
