#pragma once
// The world: every scene object, the frame loop, time, templates, resources
// and scenes. One world is current at a time; game code reaches it through
// the free functions at the end of this header.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace engine {

// Engine services (physics, audio, tweens, ...) hook into the frame loop.
class Service {
public:
    virtual ~Service() = default;
    virtual void onInput() {}                   // first thing in a frame
    virtual void onSimulate(float /*step*/) {}  // after the components' physics step
    virtual void onTweens(float /*dt*/) {}      // after onLateFrame
    virtual void onEndOfFrame(float /*dt*/) {}  // after destruction and scene change, before drawing
    virtual void onObjectDestroyed(Object&) {}
    virtual void onSceneUnloaded() {}
    virtual void onSceneLoaded() {}
};

// A named builder that makes a fresh object tree and returns its root.
struct Template {
    std::string name;
    std::function<Object&(World&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

using SceneBuilder = std::function<void(World&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    // Objects.
    Object& createObject(std::string name = "Object", Transform* parent = nullptr);
    void destroy(Object& object);  // at the end of the frame
    Object& spawn(const Template& what, const glm::vec3& position, const glm::quat& rotation,
                  Transform* parent = nullptr);
    Object& spawn(const Template& what, Transform* parent = nullptr);
    // Runs fn with set-up deferred: components created inside get onCreate and
    // onEnable when fn returns, after their fields were filled in.
    void build(const std::function<void()>& fn);
    std::size_t objectCount() const { return objects_.size(); }
    // Changes whenever an object is made, destroyed, activated, deactivated or
    // reparented, so caches over the hierarchy know when to rebuild.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }

    // Resources and scenes.
    void addResource(std::string path, Template what);
    const Template* resource(std::string_view path) const;  // nullptr when unknown
    void addScene(int buildIndex, SceneBuilder builder);
    void loadScene(int buildIndex);     // takes effect at the end of the frame
    void loadSceneNow(int buildIndex);  // for start-up and tests
    int activeScene() const { return activeScene_; }

    // Finding, in creation order. Only active objects unless asked; never
    // objects waiting for destruction, nor anything below them.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (Component* c : byCreation_)
            if (findable(*c, includeInactive))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : byCreation_)
            if (findable(*c, includeInactive))
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    Object* findByName(std::string_view name) const;
    std::vector<Object*> rootObjects() const;

    // The frame loop; realDeltaSeconds comes from the backend's clock or a test.
    void frame(float realDeltaSeconds);

    Time& time() { return time_; }
    // The clock and the physics step's backlog: a replay starts from the recorded
    // ones.
    struct Clock {
        Time time;
        float physicsAccumulator = 0.0f;
    };
    Clock clock() const { return {time_, physicsAccumulator_}; }
    void restoreClock(const Clock& clock) {
        time_ = clock.time;
        physicsAccumulator_ = clock.physicsAccumulator;
    }
    Random& random() { return random_; }
    Application& application() { return application_; }

    // Services are made on first use and live as long as the world.
    template <class S>
    S& service() {
        const std::size_t slot = serviceSlot<S>();
        if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<S&>(*serviceSlots_[slot]);
        auto made = std::make_unique<S>(*this);
        S& result = *made;
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = made.get();
        services_.push_back(std::move(made));
        return result;
    }
    template <class S>
    S* findService() const {
        const std::size_t slot = serviceSlot<S>();
        return slot < serviceSlots_.size() ? static_cast<S*>(serviceSlots_[slot]) : nullptr;
    }

    // Calls a hook on a component; a failure is logged with the component and
    // its object and stops that call only.
    template <class F>
    void guarded(Component& component, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& failure) {
            reportFailure(component, hook, failure.what());
        }
    }

private:
    friend class Object;
    friend class Component;
    struct RoutineEntry;
    struct DelayedCall;

    static bool runsBefore(const Component* a, const Component* b);
    static bool findable(const Component& c, bool includeInactive);
    void registerComponent(Component& c);
    void awaken(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void stopRoutinesOf(const Component& c);
    void queueStart(Component& c);
    void runPendingStarts();
    void mergeNewComponents();
    void physicsSteps();
    void runRoutines();
    void runDelayedCalls();
    void destroyPending();
    void destroyTree(Object& object);
    void destroyAll();
    void freeDead();
    void reportFailure(Component& c, const char* hook, const char* what);
    // Every service type is numbered the first time a world asks for it, so a
    // world finds its services by number instead of comparing type names, a
    // lookup that game code makes dozens of times a frame.
    static std::size_t nextServiceSlot();
    template <class S>
    static std::size_t serviceSlot() {
        static const std::size_t slot = nextServiceSlot();
        return slot;
    }
    // By index: a service made on first use inside a hook joins the list safely.
    template <class Fn>
    void forEachService(Fn&& fn) {
        for (std::size_t i = 0; i < services_.size(); ++i) fn(*services_[i]);
    }
    template <class Fn>
    void dispatch(std::uint8_t hook, const char* name, Fn&& fn);

    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle handle);
    bool resume(RoutineEntry& entry);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> byCreation_;
    // The dispatch lists, in (order, creation): one per hook (by the hook's
    // bit: frame, physics step, late frame), of the components that may have
    // it. Most components have one hook or none, so a component whose base
    // hook ran (it has none of its own) leaves that list.
    std::array<std::vector<Component*>, 3> dispatchLists_;
    std::vector<Component*> added_;       // waiting to join the dispatch lists
    std::vector<Component*> awakeLater_;  // made inside build()
    std::deque<Component*> startQueue_;
    std::vector<Object*> destroyQueue_;
    bool anyDead_ = false;
    std::uint64_t hierarchyVersion_ = 0;
    int buildDepth_ = 0;
    std::uint64_t nextSequence_ = 1;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<DelayedCall> delayed_;
    std::uint64_t nextDelayedId_ = 1;

    std::map<std::string, Template, std::less<>> resources_;
    std::map<int, SceneBuilder> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;

    Time time_;
    float physicsAccumulator_ = 0.0f;
    Random random_;
    Application application_;

    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceSlots_;  // by service number; empty where this world has none
    World* previous_ = nullptr;
};

// Shortcuts to the current world, for game code.
inline World& world() { return World::current(); }
inline Object& createObject(std::string name = "Object", Transform* parent = nullptr) {
    return world().createObject(std::move(name), parent);
}
inline void destroy(Object& object) { world().destroy(object); }
inline Object& spawn(const Template& what, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent = nullptr) {
    return world().spawn(what, position, rotation, parent);
}
inline const Template* resource(std::string_view path) { return world().resource(path); }
inline void loadScene(int buildIndex) { world().loadScene(buildIndex); }
template <class T>
T* findFirst(bool includeInactive = false) {
    return world().findFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> findAll(bool includeInactive = false) {
    return world().findAll<T>(includeInactive);
}
inline Object* findWithTag(std::string_view tag) { return world().findWithTag(tag); }
inline std::vector<Object*> findAllWithTag(std::string_view tag) { return world().findAllWithTag(tag); }

}  // namespace engine
