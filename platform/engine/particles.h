#pragma once
// Particle systems: components that emit and simulate particles in scaled
// time, from the seeded random generator so that a replay matches. The pool
// of a system has a fixed capacity, so a running effect allocates nothing;
// the window backend draws particles() of every system in systems().
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace engine {

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
    glm::vec3 position{0.0f};  // world space
    glm::vec3 velocity{0.0f};
    float life = 0.0f;      // seconds left
    float lifetime = 0.0f;  // seconds it was born with
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

// A number of particles emitted at once, at seconds into the emission cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// What a system does to its object once it has stopped and its last particle died.
enum class StopAction { None, Disable, Destroy };

class ParticleService;

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Settings, as scene content gives them.
    float duration = 5.0f;    // length of one emission cycle, seconds
    bool looping = true;      // cycles repeat; otherwise emission ends after one
    bool playOnAwake = true;  // plays when the system becomes live
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    glm::vec4 startColor{1.0f};
    float gravity = 0.0f;     // multiple of 9.81 m/s² pulling down
    float coneAngle = 25.0f;  // degrees around the object's forward axis that particles leave in
    std::vector<ParticleBurst> bursts;
    StopAction stopAction = StopAction::None;
    MaterialPtr material;  // the particle renderer's material

    float rateOverTime() const { return rateOverTime_; }  // particles per second
    void setRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
    std::size_t capacity() const { return pool_.size(); }
    void setCapacity(std::size_t maxParticles);  // drops live particles past the new size

    // withChildren: the same for every particle system on the child objects.
    void play(bool withChildren = true);
    // Stops emitting; particles already out live to the end of their lifetime.
    void stop(bool withChildren = true);
    // Removes every live particle.
    void clear(bool withChildren = true);
    // Emits count particles at once, outside the emission schedule.
    void emit(int count);

    // Playing from play() until stop(), or until a cycle that does not loop
    // has ended and its last particle died.
    bool isPlaying() const { return state_ != State::Stopped; }
    bool isEmitting() const { return state_ == State::Emitting; }
    std::size_t particleCount() const { return count_; }
    const Particle* particles() const { return pool_.data(); }  // particleCount() of them
    float cycleTime() const { return cycleTime_; }              // seconds into the emission cycle

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class ParticleService;
    enum class State { Stopped, Emitting, Draining };

    // One step of scaled time; true when the stop action is due.
    bool simulate(float dt);
    void emitOne();
    void emitFor(float fromTime, float toTime);
    template <class Fn>
    void forSelfAndChildren(bool withChildren, Fn&& fn);

    ParticleService* service_ = nullptr;
    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    float rateOverTime_ = 10.0f;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;  // fractional particles owed by the rate
    State state_ = State::Stopped;
    bool stopActionArmed_ = false;  // played since the last stop action
};

class ParticleService : public Service {
public:
    explicit ParticleService(World& world);
    ~ParticleService() override;

    // Every particle system in the world, in creation order.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    // The device quality's share of particles emitted (RenderService::particleDensity).
    float density() const;

    // Simulates every live system by the frame's scaled time and runs stop actions.
    void onTweens(float dt) override;

private:
    friend class ParticleSystem;
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);

    World& world_;
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
