#pragma once
// Touches, the primary pointer, keys and the screen size.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y pointing up. A backend feeds raw events (touch down/move/up, key down/up,
// typed text) at any time; the service turns them into this frame's state at
// the start of the frame, so every component sees the same input for a whole
// frame. A desktop backend feeds its mouse as touch 0, and the first game
// controller as the gamepad.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/world.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The key and button tables read better as rows than one name a line.
// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down,
    Count
};

// Buttons by position on a game controller (A is the bottom face button).
enum class GamepadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

// Sticks read -1..1 (x to the right, y up), triggers 0..1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input : public Service {
public:
    explicit Input(World& world);

    // --- what the game reads -------------------------------------------------

    // Active touches this frame, oldest first. A touch is listed in the frame
    // it ends (phase Ended or Canceled) and gone the frame after.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const;  // a content error past the list

    // With multi-touch off only one finger is tracked at a time: further
    // fingers that land while one is down are ignored until it lifts.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool enabled);

    // The primary pointer follows the finger that went down while no other was
    // down; it stays down until that finger lifts.
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerWentUp() const { return pointerWentUp_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }  // last known when up

    bool keyWentDown(Key key) const { return keyState(key).wentDown; }
    bool keyHeld(Key key) const { return keyState(key).held; }
    bool keyWentUp(Key key) const { return keyState(key).wentUp; }
    // Characters typed this frame (for text fields), in order.
    const std::string& typedText() const { return typedText_; }

    // One gamepad: the first controller connected. Without one every button
    // is up and every axis reads 0.
    bool gamepadConnected() const { return gamepadConnected_; }
    bool gamepadButtonWentDown(GamepadButton button) const { return padState(button).wentDown; }
    bool gamepadButtonHeld(GamepadButton button) const { return padState(button).held; }
    bool gamepadButtonWentUp(GamepadButton button) const { return padState(button).wentUp; }
    float gamepadAxis(GamepadAxis axis) const { return padAxes_[static_cast<std::size_t>(axis)]; }

    glm::ivec2 screenSize() const { return screenSize_; }
    int screenWidth() const { return screenSize_.x; }
    int screenHeight() const { return screenSize_.y; }

    // --- what a backend feeds ------------------------------------------------

    void touchDown(int fingerId, glm::vec2 position);
    void touchMove(int fingerId, glm::vec2 position);
    void touchUp(int fingerId, glm::vec2 position);
    void touchUp(int fingerId);  // where it last was
    void touchCancel(int fingerId);
    void keyDown(Key key);
    void keyUp(Key key);
    void typeText(const std::string& utf8);
    // A disconnect lets go of every button and centres every axis.
    void gamepadConnect();
    void gamepadDisconnect();
    void gamepadButtonDown(GamepadButton button);
    void gamepadButtonUp(GamepadButton button);
    void gamepadAxisMoved(GamepadAxis axis,
                          float value);  // clamped to the axis's range
    void setScreenSize(int width, int height);

    // A feed runs at the start of each frame, before the raw events are taken
    // in (the headless backend plays its scripts through it).
    void setFeed(std::function<void(Input&)> feed) { feed_ = std::move(feed); }

    // Takes this frame's raw events in; runs once per frame whoever asks first
    // (other services that read input in their own onInput call it too).
    void beginFrame();
    void onInput() override { beginFrame(); }

    // --- what a replay records and plays back ----------------------------------

    enum class RawKind : std::uint8_t {
        Down,
        Move,
        Up,
        Cancel,
        KeyDown,
        KeyUp,
        PadConnect,
        PadDisconnect,
        PadDown,
        PadUp,
        PadAxis,
        Count
    };
    struct RawEvent {
        RawKind kind = RawKind::Down;
        int fingerId = 0;
        glm::vec2 position{0.0f};
        bool hasPosition = false;
        Key key = Key::Unknown;
        std::uint8_t padControl = 0;  // a GamepadButton or GamepadAxis
        float value = 0.0f;           // axes
        bool operator==(const RawEvent&) const = default;
    };
    struct Finger {
        Touch touch;
        bool moved = false;
        bool endPending = false;  // lifted in the frame it landed: ends next frame
        bool cancelPending = false;
        glm::vec2 startOfFrame{0.0f};
    };
    // What carries from one frame into the next: enough to start a replay
    // from the same input a recorded frame started from.
    struct State {
        std::vector<Finger> fingers;
        std::vector<Key> heldKeys, releaseNextFrame;
        int primaryFinger = -1;
        glm::vec2 pointerPosition{0.0f};
        bool multiTouch = true;
        glm::ivec2 screenSize{1080, 1920};
        bool gamepadConnected = false;
        std::vector<GamepadButton> heldPadButtons, padReleaseNextFrame;
        std::vector<float> padAxes;
    };
    State state() const;
    void restore(const State& state);
    void feedRaw(const RawEvent& event) { raw_.push_back(event); }
    // Sees every frame's raw events and typed text, after the feed, before they
    // apply.
    using Observer = std::function<void(const std::vector<RawEvent>&, const std::string& typed)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    struct KeyState {
        bool held = false, wentDown = false, wentUp = false;
    };

    const KeyState& keyState(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    const KeyState& padState(GamepadButton button) const { return padButtons_[static_cast<std::size_t>(button)]; }
    // Presses and releases within one frame behave as keys do.
    static void press(KeyState& state);
    static bool release(KeyState& state);  // false: released next frame instead
    void applyPadEvent(const RawEvent& event);
    Finger* findFinger(int fingerId);
    void applyTouchEvent(const RawEvent& event);
    void applyKeyEvent(const RawEvent& event);
    void publishTouches();

    World& world_;
    std::function<void(Input&)> feed_;
    Observer observer_;
    std::vector<RawEvent> raw_;
    std::vector<Key> releaseNextFrame_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<KeyState, static_cast<std::size_t>(GamepadButton::Count)> padButtons_{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes_{};
    std::vector<GamepadButton> padReleaseNextFrame_;
    bool gamepadConnected_ = false;
    std::string typedText_, typedPending_;
    bool multiTouch_ = true;
    int primaryFinger_ = -1;
    bool pointerHeld_ = false, pointerWentDown_ = false, pointerWentUp_ = false;
    glm::vec2 pointerPosition_{0.0f};
    glm::ivec2 screenSize_{1080, 1920};
    std::uint64_t lastFrame_ = ~std::uint64_t{0};
};

// The current world's input.
Input& input();

}  // namespace engine
