#pragma once
// Components: the game's behaviour, attached to scene objects. A component
// overrides only the moments it needs; the frame loop calls them in order
// (lower order() first, then creation order).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Contact;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and set up.
    bool isActiveAndEnabled() const;

    // Per-type run order within each moment; lower runs first.
    virtual int order() const { return 0; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame(float dt);
    virtual void onPhysicsStep();
    virtual void onLateFrame();
    virtual void onCollision(const Contact&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDestroy() {}

    // Routines run in the routine moment of each frame, owned by this component.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // Calls fn after the given scaled seconds, unless this component is destroyed first.
    void after(float seconds, std::function<void()> fn);
    void cancelDelayedCalls();

    // Convenience lookups on this component's object.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;

    std::string typeName() const { return readableTypeName(typeid(*this)); }

private:
    friend class World;
    friend class Object;
    enum Hook : std::uint8_t { kFrame = 1, kPhysics = 2, kLate = 4 };

    Object* object_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order
    int order_ = 0;
    std::uint8_t hooks_ = kFrame | kPhysics | kLate;  // cleared when the base hook runs once
    bool enabled_ = true;
    bool created_ = false;  // onCreate has run
    bool live_ = false;     // between onEnable and onDisable
    bool started_ = false;  // onStart has run
    bool startQueued_ = false;
    bool awakePending_ = false;  // made inside World::build, set up when it returns
    bool dead_ = false;          // destroyed, waiting to be freed
};

}  // namespace engine
