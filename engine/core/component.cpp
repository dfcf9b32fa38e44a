/*
 * Connects a component to its object and world: transform and routine calls are forwarded there,
 * and a change of the enabled flag is passed on when it takes effect at once.
 */
#include "platform/engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace engine {

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation, after death or under an inactive object, only the flag is recorded and the
    // world is not told.
    if (!created_ || dead_ || !object_->activeInHierarchy()) return;
    if (enabled)
        world().enableComponent(*this);
    else
        world().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

// The base hooks switch themselves off, so the loop skips components that
// do not override them.
void Component::onFrame(float) { hooks_ &= static_cast<std::uint8_t>(~kFrame); }
// An override must not call its base hook: that would clear the bit and end its own calls.
void Component::onPhysicsStep() { hooks_ &= static_cast<std::uint8_t>(~kPhysics); }
void Component::onLateFrame() { hooks_ &= static_cast<std::uint8_t>(~kLate); }

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle handle) { world().stopRoutine(handle); }
void Component::stopAllRoutines() { world().stopRoutinesOf(*this); }

}  // namespace engine
