#pragma once
// The tweening package: move and scale tweens of scene objects, and tween
// animation components that play a tween of their own object.
//
// Tweens run in scaled time after the frame's late updates, so a time scale
// of 0 freezes them. A tween reaches its target exactly at its duration and
// then runs its completion callback once. A tween whose object is destroyed
// before it ends stops without calling back.
//
//     tween::move(coin, target.transform().position(), 1.0f)
//         .setOnComplete([this] { landCoin(); });
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace tween {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };
constexpr Ease defaultEase = Ease::OutQuad;

// Eased progress for a linear progress t in 0..1.
float ease(Ease curve, float t);

enum class Property { Position, LocalPosition, Scale, EulerAngles };

class Tweens;

// Names one running tween; its setters do nothing once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}

    TweenHandle& setOnComplete(std::function<void()> fn);
    TweenHandle& setEase(Ease curve);
    TweenHandle& setDelay(float seconds);
    bool running() const;
    void cancel();  // stops where it is, without calling back
    std::uint64_t id() const { return id_; }

private:
    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

// Tweens the current world runs. Targets are world position, local position,
// local scale or local Euler angles (degrees).
TweenHandle move(engine::Object& object, glm::vec3 target, float duration);
TweenHandle moveLocal(engine::Object& object, glm::vec3 target, float duration);
TweenHandle scale(engine::Object& object, glm::vec3 target, float duration);
TweenHandle scale(engine::Object& object, float target, float duration);  // all axes
TweenHandle rotateLocal(engine::Object& object, glm::vec3 targetDegrees, float duration);
// Stops every tween of the object, without calling back.
void cancelAll(engine::Object& object);

class TweenAnimation;

class Tweens : public engine::Service {
public:
    explicit Tweens(engine::World& world);

    TweenHandle start(engine::Object& object, Property property, glm::vec3 target, float duration);
    bool running(std::uint64_t id) const;
    std::size_t runningCount() const;
    void cancelAllOf(const engine::Object& object);

    void onTweens(float dt) override;

    // Tween animation components register themselves while they exist.
    void add(TweenAnimation& animation);

private:
    friend class TweenHandle;
    struct Running {
        std::uint64_t id;
        engine::Ref<engine::Object> object;
        Property property;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        std::uint64_t createdFrame = 0;  // no time passes for a tween in the frame it was made
        bool started = false;
        bool cancelled = false;
        Ease curve = defaultEase;
        std::function<void()> onComplete;
    };
    Running* find(std::uint64_t id);
    const Running* find(std::uint64_t id) const;
    // Advances one tween; true when it has ended (completed, cancelled or lost its object).
    bool advance(Running& tween, float dt);

    engine::World& world_;
    std::vector<Running> tweens_;
    std::vector<engine::Ref<TweenAnimation>> animations_;
    std::uint64_t nextId_ = 1;
};

// Reads a property of an object, and writes it.
glm::vec3 read(const engine::Object& object, Property property);
void write(engine::Object& object, Property property, glm::vec3 value);

enum class LoopType { Restart, Yoyo };

// A tween of its own object, set up in the scene: it plays when it starts
// (autoPlay), pauses while disabled and goes on where it was when enabled again.
class TweenAnimation : public engine::Component {
public:
    std::string id;  // restartById finds it by this
    Property property = Property::LocalPosition;
    glm::vec3 endValue{0.0f};
    bool relative = false;  // endValue is added to the starting value
    float duration = 1.0f;
    float delay = 0.0f;
    Ease curve = defaultEase;
    int loops = 1;  // -1 loops forever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    std::vector<std::function<void()>> onPlay;      // each time it (re)starts playing
    std::vector<std::function<void()>> onComplete;  // when the last loop ends

    // Plays from the beginning: the object goes back to the starting value.
    void restart();
    // Restarts every tween animation on this object whose id matches.
    void restartById(std::string_view tweenId);
    void play();  // resumes a paused animation, or starts one not yet played
    void pause();
    bool playing() const { return playing_; }

    void onCreate() override;
    void onStart() override;

    // One step of scaled time; called by the Tweens service.
    void advance(float dt);

private:
    void begin();
    void finishLoop();
    void fireAll(std::vector<std::function<void()>>& listeners, const char* what);
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
    bool captured_ = false;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int loopsDone_ = 0;
    std::uint64_t playedFrame_ = 0;  // no time passes in the frame it (re)started
};

}  // namespace tween
