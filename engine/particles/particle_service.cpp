#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/particles.h"

namespace engine {

ParticleService::ParticleService(World& world) : world_(world) {}

float ParticleService::density() const {
    const RenderService* render = world_.findService<RenderService>();
    return render ? render->particleDensity : 1.0f;
}

ParticleService::~ParticleService() {
    for (ParticleSystem* system : systems_) system->service_ = nullptr;
}

void ParticleService::add(ParticleSystem& system) { systems_.push_back(&system); }

void ParticleService::remove(ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleService::onTweens(float dt) {
    // Index loop: a stop action may activate objects that bring new systems.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem& system = *systems_[i];
        if (!system.isActiveAndEnabled() || !system.simulate(dt)) continue;
        switch (system.stopAction) {
            case StopAction::None:
                break;
            case StopAction::Disable:
                system.object().setActive(false);
                break;
            case StopAction::Destroy:
                world_.destroy(system.object());
                break;
        }
    }
}

}  // namespace engine
