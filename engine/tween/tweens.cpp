/*
 * Runs the tweens started from code and drives the TweenAnimation components, all from onTweens().
 * The free functions start a tween through the object's world and return a TweenHandle, which
 * finds its tween again by id on each call. Ending or cancelling only sets a flag; onTweens()
 * erases flagged tweens after its loop, then calls the completion callbacks, then advances the
 * animations. Once a tween is gone its handle's calls do nothing.
 */
#include <algorithm>
#include <exception>

#include "platform/engine/log.h"
#include "platform/tween.h"

namespace tween {
namespace {

// A std::exception from one callback is logged here, so the callbacks after it still run.
void runCallback(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& failure) {
        engine::log::error(std::string("tween completion failed: ") + failure.what());
    }
}

Tweens& tweensOf(engine::Object& object) { return object.world().service<Tweens>(); }

}  // namespace

Tweens::Tweens(engine::World& world) : world_(world) {}

// Nothing is written to the object yet: the tween waits in the list for onTweens(). A negative
// duration counts as 0.
TweenHandle Tweens::start(engine::Object& object, Property property, glm::vec3 target, float duration) {
    Running tween;
    tween.id = nextId_++;
    tween.object = &object;
    tween.property = property;
    tween.to = target;
    tween.duration = std::max(duration, 0.0f);
    tween.createdFrame = world_.time().frameCount;
    tweens_.push_back(std::move(tween));
    // The handle carries the id, not a pointer, because tweens_ moves its elements when it grows
    // or is compacted.
    return TweenHandle(this, tweens_.back().id);
}

// Cancelled tweens are treated as absent even before they are erased. The pointer holds only until
// tweens_ next changes.
Tweens::Running* Tweens::find(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t.id == id && !t.cancelled) return &t;
    return nullptr;
}

const Tweens::Running* Tweens::find(std::uint64_t id) const { return const_cast<Tweens*>(this)->find(id); }

bool Tweens::running(std::uint64_t id) const { return find(id) != nullptr; }

std::size_t Tweens::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Running& t) { return !t.cancelled; }));
}

// Flags instead of erasing, so indexes into tweens_ stay valid.
void Tweens::cancelAllOf(const engine::Object& object) {
    for (auto& t : tweens_)
        if (t.object.ptr() == &object) t.cancelled = true;
}

// Moves one tween by dt and returns true when it is over, whether it finished, was cancelled or
// lost its object. onTweens() tells these cases apart.
bool Tweens::advance(Running& tween, float dt) {
    if (tween.cancelled) return true;
    engine::Object* object = tween.object.ptr();
    if (!object || object->destroying()) return true;  // its object went: end without calling back
    // Time that passed before the tween existed is not charged to it. A tween of zero duration and
    // no delay still completes in this frame.
    if (tween.createdFrame == world_.time().frameCount) dt = 0.0f;
    if (tween.delay > 0.0f) {
        // Time left over from the delay goes into the motion. With 0.01 s of delay left and a 0.03
        // s frame, the tween moves by 0.02 s at once.
        const float waited = std::min(tween.delay, dt);
        tween.delay -= waited;
        dt -= waited;
        if (tween.delay > 0.0f) return false;
    }
    if (!tween.started) {
        // The start value is read when the tween begins moving, so a delayed
        // tween starts from wherever the object is by then.
        tween.from = read(*object, tween.property);
        tween.started = true;
    }
    tween.elapsed += dt;
    // A little slack, so that a second of 1/60 s frames ends on its 60th frame.
    if (tween.elapsed >= tween.duration - 1e-5f) {
        write(*object, tween.property, tween.to);
        return true;
    }
    // A zero duration has already returned above, so this division is never by zero.
    const float t = ease(tween.curve, tween.elapsed / tween.duration);
    write(*object, tween.property, tween.from + (tween.to - tween.from) * t);
    return false;
}

void Tweens::onTweens(float dt) {
    // Completion callbacks may start tweens; those begin next frame.
    const std::size_t count = tweens_.size();
    // Callbacks are held back until the loop and the erase are done, because a callback that
    // starts a tween may reallocate tweens_ and leave the reference below dangling.
    std::vector<std::function<void()>> completed;
    for (std::size_t i = 0; i < count; ++i) {
        Running& tween = tweens_[i];
        // Taken before advance(), whose true result does not say whether the tween reached its
        // target. A lost tween ends without its callback.
        const bool lost = tween.cancelled || !tween.object || tween.object->destroying();
        if (!advance(tween, dt)) continue;
        if (!lost && !tween.cancelled) completed.push_back(std::move(tween.onComplete));
        tween.cancelled = true;
    }
    std::erase_if(tweens_, [](const Running& t) { return t.cancelled; });
    for (const auto& fn : completed) runCallback(fn);

    std::erase_if(animations_, [](const engine::Ref<TweenAnimation>& a) { return !a; });
    // By index, since a listener may create an animation and grow the vector during the loop.
    for (std::size_t i = 0; i < animations_.size(); ++i)
        if (TweenAnimation* animation = animations_[i].ptr(); animation && animation->isActiveAndEnabled())
            animation->advance(dt);
}

void Tweens::add(TweenAnimation& animation) { animations_.emplace_back(animation); }

// The setters return the handle for chaining. Setting a callback replaces the previous one.
TweenHandle& TweenHandle::setOnComplete(std::function<void()> fn) {
    if (owner_)
        if (auto* tween = owner_->find(id_)) tween->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::setEase(Ease curve) {
    if (owner_)
        if (auto* tween = owner_->find(id_)) tween->curve = curve;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    // A delay set after the motion has begun is ignored, since the start value has been read by
    // then.
    if (owner_)
        if (auto* tween = owner_->find(id_); tween && !tween->started) tween->delay = std::max(seconds, 0.0f);
    return *this;
}

bool TweenHandle::running() const { return owner_ && owner_->running(id_); }

void TweenHandle::cancel() {
    if (owner_)
        if (auto* tween = owner_->find(id_)) tween->cancelled = true;
}

TweenHandle move(engine::Object& object, glm::vec3 target, float duration) {
    return tweensOf(object).start(object, Property::Position, target, duration);
}
TweenHandle moveLocal(engine::Object& object, glm::vec3 target, float duration) {
    return tweensOf(object).start(object, Property::LocalPosition, target, duration);
}
TweenHandle scale(engine::Object& object, glm::vec3 target, float duration) {
    return tweensOf(object).start(object, Property::Scale, target, duration);
}
TweenHandle scale(engine::Object& object, float target, float duration) {
    return scale(object, glm::vec3(target), duration);
}
TweenHandle rotateLocal(engine::Object& object, glm::vec3 targetDegrees, float duration) {
    return tweensOf(object).start(object, Property::EulerAngles, targetDegrees, duration);
}

// Uses findService, so a world without a Tweens service has nothing to cancel.
void cancelAll(engine::Object& object) {
    if (auto* tweens = object.world().findService<Tweens>()) tweens->cancelAllOf(object);
}

}  // namespace tween
