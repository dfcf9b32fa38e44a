/*
 * Simulates a pool of particles whose live ones fill the first count_ slots. play() starts a
 * cycle, simulate() ages and moves the particles, then emits what the cycle owes through emitFor()
 * and emitOne(). A cycle that doesn't loop goes from Emitting to Draining to Stopped, and
 * simulate() returns true when the last particle is gone, which tells the service to run the stop
 * action.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/object.h"
#include "platform/engine/particles.h"

namespace engine {

namespace {
constexpr std::size_t kDefaultCapacity = 1000;
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() : pool_(kDefaultCapacity) {}

ParticleSystem::~ParticleSystem() {
    if (service_) service_->remove(*this);
}

// Shrinking the pool drops the live particles past its new end, and count_ must follow or
// simulate() would read beyond it.
void ParticleSystem::setCapacity(std::size_t maxParticles) {
    pool_.resize(maxParticles);
    count_ = std::min(count_, maxParticles);
}

void ParticleSystem::onCreate() {
    service_ = &world().service<ParticleService>();
    service_->add(*this);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play(false);
}

// An inactive system shows nothing; it starts afresh when it is live again.
void ParticleSystem::onDisable() {
    state_ = State::Stopped;
    count_ = 0;
    // Disarmed, so a system switched off from outside doesn't run its stop action later.
    stopActionArmed_ = false;
}

void ParticleSystem::onDestroy() {
    if (service_) service_->remove(*this);
    // With service_ cleared, the destructor doesn't remove the system a second time.
    service_ = nullptr;
}

template <class Fn>
void ParticleSystem::forSelfAndChildren(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : object().getComponentsInChildren<ParticleSystem>())
        if (child != this) fn(*child);
}

// A system that is already emitting keeps its place in the cycle. A draining one starts a new
// cycle and keeps its live particles.
void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system.state_ == State::Emitting || !system.isActiveAndEnabled()) return;
        system.state_ = State::Emitting;
        system.cycleTime_ = 0.0f;
        system.emissionDebt_ = 0.0f;
        system.stopActionArmed_ = true;
    });
}

// Ends emission but leaves the live particles to run out; simulate() reports the end once they
// have.
void ParticleSystem::stop(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& system) { system.state_ = State::Stopped; });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& system) { system.count_ = 0; });
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    if (count_ >= pool_.size()) return;  // full: the pool never grows mid-effect
    Random& rng = world().random();
    // Equal ends give a fixed value and draw nothing from the world's random sequence.
    auto sample = [&](const FloatRange& r) { return r.min == r.max ? r.min : rng.range(r.min, r.max); };

    // A direction spread evenly over the cone's cap around the forward axis.
    const float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // The cosine is drawn evenly, not the angle, because equal steps of it cover equal areas of
    // the sphere; even angles would crowd the axis. A coneAngle of 60 draws from 0.5 to 1.
    const float cosTheta = coneAngle > 0.0f ? rng.range(cosCone, 1.0f) : 1.0f;
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = coneAngle > 0.0f ? rng.range(0.0f, glm::two_pi<float>()) : 0.0f;
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

    Particle& p = pool_[count_++];
    p.position = transform().position();
    p.velocity = transform().rotation() * local * sample(startSpeed);
    p.lifetime = sample(startLifetime);
    p.life = p.lifetime;
    p.size = sample(startSize);
    p.color = startColor;
}

// Emission owed for the part [from, to) of the cycle: the rate's share and the bursts
// inside it, thinned out by the device quality's particle density.
void ParticleSystem::emitFor(float from, float to) {
    const float density = std::clamp(service_ ? service_->density() : 1.0f, 0.0f, 1.0f);
    // The fraction left over is carried to the next call, so low rates still emit at high frame
    // rates. At rate 10 and density 1, a span of 0.25 s owes 2.5: two are emitted and 0.5 stays.
    emissionDebt_ += std::max(rateOverTime_, 0.0f) * density * (to - from);
    const int owed = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(owed);
    emit(owed);
    for (const ParticleBurst& burst : bursts) {
        // The span is half-open, so a burst on the border of two frames fires in the later one and
        // not twice.
        if (burst.time < from || burst.time >= to || burst.count <= 0) continue;
        // A thinned burst still shows: a crash's puff of one particle stays one.
        emit(std::max(1, static_cast<int>(std::lround(static_cast<float>(burst.count) * density))));
    }
}

bool ParticleSystem::simulate(float dt) {
    for (std::size_t i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.life -= dt;
        if (p.life <= 0.0f) {
            // The last live particle takes the dead one's slot, and i stays put so that the moved
            // one is still aged this frame. The order of particles isn't kept.
            p = pool_[--count_];
            continue;
        }
        p.velocity.y -= gravity * kGravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (state_ == State::Emitting) {
        float from = cycleTime_;
        float to = cycleTime_ + dt;
        if (!looping && to >= duration) {
            emitFor(from, duration);
            cycleTime_ = duration;
            state_ = State::Draining;
        } else {
            // A long frame may run past the cycle's end, perhaps more than once.
            while (looping && duration > 0.0f && to >= duration) {
                // With a duration of 1, cycleTime_ 0.9 and dt 0.3, this emits for 0.9 to 1, and
                // the call after the loop for 0 to 0.2. The check for a positive duration keeps
                // the loop from running forever.
                emitFor(from, duration);
                from = 0.0f;
                to -= duration;
            }
            emitFor(from, to);
            cycleTime_ = to;
        }
    }

    if (state_ == State::Draining && count_ == 0) state_ = State::Stopped;
    if (state_ == State::Stopped && count_ == 0 && stopActionArmed_) {
        // Disarming makes each play() report its end at most once.
        stopActionArmed_ = false;
        return true;
    }
    return false;
}

}  // namespace engine
