/*
 * Plays a tween configured on a component, with delay, loops and listeners. It registers with the
 * Tweens service on creation, and that service calls advance() while the component is active and
 * enabled. begin() captures the end points once and rewinds, advance() moves the property, and
 * finishLoop() either starts the next loop or stops.
 */
#include <algorithm>
#include <exception>

#include "platform/engine/log.h"
#include "platform/tween.h"

namespace tween {

void TweenAnimation::onCreate() { world().service<Tweens>().add(*this); }

// If play() already ran before this, captured_ is set and the animation is not rewound.
void TweenAnimation::onStart() {
    if (autoPlay && !captured_) begin();
}

void TweenAnimation::begin() {
    // Captured once, so restarts repeat the same path. With a start of 2 and a relative endValue
    // of 3, each restart runs from 2 to 5 and does not creep onward.
    if (!captured_) {
        from_ = read(object(), property);
        to_ = relative ? from_ + endValue : endValue;
        captured_ = true;
    }
    write(object(), property, from_);
    elapsed_ = 0.0f;
    loopsDone_ = 0;
    playing_ = true;
    playedFrame_ = world().time().frameCount;
    fireAll(onPlay, "onPlay");
}

void TweenAnimation::restart() { begin(); }

void TweenAnimation::restartById(std::string_view tweenId) {
    for (TweenAnimation* animation : object().getComponents<TweenAnimation>())
        if (animation->id == tweenId) animation->restart();
}

void TweenAnimation::play() {
    if (!captured_)
        begin();
    else
        playing_ = true;
}

void TweenAnimation::pause() { playing_ = false; }

void TweenAnimation::fireAll(std::vector<std::function<void()>>& listeners, const char* what) {
    // A listener may change the list while it is being called, so the loop walks a copy.
    const auto copy = listeners;
    for (const auto& fn : copy)
        if (fn) world().guarded(*this, what, fn);
}

void TweenAnimation::advance(float dt) {
    if (!playing_) return;
    // The frame that began the animation does not count, so the start value holds until the next
    // frame.
    if (playedFrame_ == world().time().frameCount) return;
    elapsed_ += dt;
    const float start = delay;
    const float length = std::max(duration, 0.0f);
    if (elapsed_ < start) return;
    // Loops count from 0, so the odd ones run back from to_ to from_.
    const bool backwards = loopType == LoopType::Yoyo && loopsDone_ % 2 == 1;
    // The slack absorbs rounding in the summed frame times. The exact end value is written, not an
    // interpolated one.
    if (elapsed_ - start >= length - 1e-5f) {
        write(object(), property, backwards ? from_ : to_);
        finishLoop();
        return;
    }
    const float t = ease(curve, length > 0.0f ? (elapsed_ - start) / length : 1.0f);
    write(object(), property, backwards ? to_ + (from_ - to_) * t : from_ + (to_ - from_) * t);
}

void TweenAnimation::finishLoop() {
    ++loopsDone_;
    // A negative count loops for ever, and 0 plays once just like 1.
    if (loops >= 0 && loopsDone_ >= std::max(loops, 1)) {
        playing_ = false;
        fireAll(onComplete, "onComplete");
        return;
    }
    // The delay comes before the first loop only.
    elapsed_ = delay;
    // A Yoyo loop needs no write here, because its next loop starts where this one ended.
    if (loopType == LoopType::Restart) write(object(), property, from_);
}

}  // namespace tween
