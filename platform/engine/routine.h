#pragma once
// Routines: C++20 coroutines owned by a component. A routine runs at once up
// to its first wait, then the frame loop resumes it after its wait:
//
//     engine::Routine countdown() {
//         while (left > 0) { left -= engine::time().deltaTime; co_await engine::nextFrame(); }
//         co_await engine::seconds(1.0f);      // scaled: frozen at time scale 0
//         co_await engine::realSeconds(4.0f);  // real time: runs on during a pause
//     }
//
// A routine ends when it returns, when it is stopped by handle, or when its
// component is destroyed or its object deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds };

struct WaitNextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

inline WaitNextFrame nextFrame() { return {}; }
inline WaitSeconds seconds(float s) { return {s}; }
inline WaitRealSeconds realSeconds(float s) { return {s}; }

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float waitSeconds = 0.0f;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        std::suspend_always await_transform(WaitNextFrame) noexcept {
            wait = WaitKind::NextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) noexcept {
            wait = WaitKind::ScaledSeconds;
            waitSeconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) noexcept {
            wait = WaitKind::RealSeconds;
            waitSeconds = w.seconds;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes the coroutine over.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
