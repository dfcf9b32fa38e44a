#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include <unistd.h>

#include "engine/core/system_memory.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"

namespace engine {

// A started routine and what it waits for. Entries are held by unique_ptr, so a reference to one
// stays good when routines_ grows during a resume. The entry owns its coroutine, so code that
// erases it must destroy the handle first. resumeAt counts for the two timed waits, waitFrame for
// the others.
struct World::RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;
    std::uint64_t waitFrame = 0;
    // True while the coroutine body is on the stack. Such an entry must not be erased, since that
    // would destroy a frame still executing.
    bool running = false;
    bool finished = false;
};

// A callback waiting for scaled time to reach due. The owner pointer is what lets calls of a dead
// or cancelling component be dropped.
struct World::DelayedCall {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    double due = 0.0;
    std::function<void()> fn;
};

namespace {
World* g_current = nullptr;
}  // namespace

// Lower order_ runs first, and equal orders run in creation order. Components with (order,
// sequence) of (0, 5), (-1, 9) and (0, 2) run as 9, 2, 5.
bool World::runsBefore(const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}

// The new world becomes the current one and remembers its predecessor, so nested worlds must be
// destroyed in reverse order of construction.
World::World() : previous_(g_current) { g_current = this; }

// One atomic counter serves all worlds, so two threads asking at once still get different slots.
std::size_t World::nextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// The order counts: destroyAll still calls into the services, and hooks run by it may ask for the
// current world, so g_current is put back last.
World::~World() {
    destroyAll();
    services_.clear();
    g_current = previous_;
}

// Throws instead of returning null, so time(), random() and application() fail with a ContentError
// outside a world. hasCurrent lets a caller ask first.
World& World::current() {
    if (!g_current) throw ContentError("no world is running");
    return *g_current;
}

bool World::hasCurrent() { return g_current != nullptr; }

Time& time() { return World::current().time(); }
Random& random() { return World::current().random(); }
Application& application() { return World::current().application(); }

namespace {
int g_reportedMemoryMB = 0;
}

// A positive report takes precedence over sysconf. Zero or less withdraws it, and the system is
// asked again.
void reportSystemMemoryMB(int megabytes) { g_reportedMemoryMB = megabytes > 0 ? megabytes : 0; }

int systemMemoryMB() {
    if (g_reportedMemoryMB > 0) return g_reportedMemoryMB;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied as long long, because a 32-bit long could overflow: 1048576 pages of 4096 bytes
    // are 4294967296 bytes, which gives 4096 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// ---------------------------------------------------------------- objects

Object& World::createObject(std::string name, Transform* parent) {
    hierarchyChanged();
    // Each object has its own allocation, so references to it survive growth of objects_.
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *objects_.back();
    if (parent) object.transform().setParent(parent, false);
    return object;
}

// Only queues the object: its hooks run and its memory goes when destroyPending gets to it. The
// flag takes it out of the find functions at once and makes a second call harmless.
void World::destroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    destroyQueue_.push_back(&object);
}

// Runs fn with awakening held back, so that onCreate sees the finished tree and not a half-built
// one. Builds may nest, and only the outermost awakens what was collected.
void World::build(const std::function<void()>& fn) {
    // Counts down in the destructor so that a throwing fn cannot leave buildDepth_ above zero,
    // which would hold back onCreate for good.
    struct Depth {
        World& w;
        explicit Depth(World& world) : w(world) { ++w.buildDepth_; }
        ~Depth() { --w.buildDepth_; }
    };
    {
        Depth depth(*this);
        fn();
    }
    if (buildDepth_ > 0) return;
    while (!awakeLater_.empty()) {
        std::vector<Component*> batch;
        // Swapped out before the walk, since an onCreate may call build itself, and that refills
        // and drains awakeLater_.
        batch.swap(awakeLater_);
        for (Component* c : batch) {
            // Cleared before awaken, which may do nothing on an inactive object; the component can
            // then be queued again later.
            c->awakePending_ = false;
            awaken(*c);
        }
    }
}

// Parent and placement are set inside the build, so the components' onCreate already finds the
// object where it belongs. Called within another build, it returns before those hooks have run.
Object& World::spawn(const Template& what, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    if (!what) throw ContentError("template '" + what.name + "' has no builder");
    Object* root = nullptr;
    build([&] {
        root = &what.build(*this);
        if (parent) root->transform().setParent(parent, false);
        root->transform().setPositionAndRotation(position, rotation);
    });
    return *root;
}

Object& World::spawn(const Template& what, Transform* parent) {
    if (!what) throw ContentError("template '" + what.name + "' has no builder");
    Object* root = nullptr;
    build([&] {
        root = &what.build(*this);
        if (parent) root->transform().setParent(parent, false);
    });
    return *root;
}

// includeInactive lifts only the activity test. A dead component, or one below an object being
// destroyed, stays hidden either way.
bool World::findable(const Component& c, bool includeInactive) {
    return !c.dead_ && (includeInactive || c.object().activeInHierarchy()) && !c.object().destroyingInHierarchy();
}

// Objects are kept in creation order, so the oldest match wins.
Object* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag && !o->destroyingInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag && !o->destroyingInHierarchy()) found.push_back(o.get());
    return found;
}

// Unlike the tag searches, this one returns inactive objects too.
Object* World::findByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->name() == name) return o.get();
    return nullptr;
}

std::vector<Object*> World::rootObjects() const {
    std::vector<Object*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

// ---------------------------------------------------------------- components

void World::registerComponent(Component& c) {
    c.sequence_ = nextSequence_++;
    // Read once and kept, because the dispatch lists are sorted by it and a value changing later
    // would break their merges.
    c.order_ = c.order();
    byCreation_.push_back(&c);
    added_.push_back(&c);
    awaken(c);
}

// Brings a component as far up as its state allows: onCreate once in its life, then onEnable if it
// is enabled and its object active. On an inactive object nothing happens, and a later call can do
// the work.
void World::awaken(Component& c) {
    if (c.dead_ || !c.object().activeInHierarchy()) return;
    if (!c.created_) {
        if (buildDepth_ > 0) {
            // Keeps a component from entering awakeLater_ twice during one build.
            if (!c.awakePending_) {
                c.awakePending_ = true;
                awakeLater_.push_back(&c);
            }
            return;
        }
        // Set before the hook, so that a nested awaken from inside onCreate does not run it again.
        c.created_ = true;
        guarded(c, "onCreate", [&] { c.onCreate(); });
    }
    // Everything is tested again, since onCreate may have disabled the component or deactivated
    // its object.
    if (c.enabled_ && !c.dead_ && c.object().activeInHierarchy()) enableComponent(c);
}

void World::enableComponent(Component& c) {
    if (c.live_) return;
    // Set before the hook, so a nested call returns at once and onEnable is not repeated.
    c.live_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // onStart happens once, so a component that is enabled again after its start is not queued.
    if (!c.started_) queueStart(c);
}

// Does nothing for a component that is not live, which keeps onEnable and onDisable in pairs.
void World::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// Repeats until the queue is empty, because an onStart may bring up components whose own start is
// then due in the same call. Each batch is sorted by itself: a component queued during a batch
// runs after it, even with a lower order.
void World::runPendingStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch(startQueue_.begin(), startQueue_.end());
        startQueue_.clear();
        std::stable_sort(batch.begin(), batch.end(), runsBefore);
        for (Component* c : batch) {
            // Cleared even when the start is skipped, so a component disabled before its start is
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->dead_ || !c->live_ || c->started_) continue;
            c->started_ = true;
            guarded(*c, "onStart", [&] { c->onStart(); });
        }
    }
}

// Must not run while dispatch walks a list, since inserting may move its storage. Each new
// component goes into each list, and dispatch later drops it where its hook is absent.
void World::mergeNewComponents() {
    if (added_.empty()) return;
    std::vector<Component*> fresh;
    fresh.swap(added_);
    std::erase_if(fresh, [](const Component* c) { return c->dead_; });
    std::stable_sort(fresh.begin(), fresh.end(), runsBefore);
    for (std::vector<Component*>& list : dispatchLists_) {
        // Kept as an offset because insert may invalidate iterators. Both halves are sorted, so a
        // merge is enough: orders 0, 5 and a fresh 3 become 0, 3, 5.
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), fresh.begin(), fresh.end());
        std::inplace_merge(list.begin(), list.begin() + middle, list.end(), runsBefore);
    }
}

void World::reportFailure(Component& c, const char* hook, const char* what) {
    log::error(c.typeName() + " on '" + c.object().name() + "' failed in " + hook + ": " + what);
}

// hook is a mask with a single bit set, and the position of that bit picks the list: binary 100
// has two trailing zeros and means list 2.
template <class Fn>
void World::dispatch(std::uint8_t hook, const char* name, Fn&& fn) {
    // New components wait in added_ and the dead are freed later, so the list
    // keeps its length while we walk it; the walk drops what lacks the hook.
    std::vector<Component*>& list = dispatchLists_[static_cast<std::size_t>(std::countr_zero(hook))];
    // Compacts in place, which works because kept never passes i. With A, B, C where B lacks the
    // hook, C moves to slot 1 and the list shrinks to two.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!(c->hooks_ & hook)) continue;
        // Kept before the liveness test, so a disabled or unstarted component holds its place for
        // later frames.
        list[kept++] = c;
        if (!c->live_ || !c->started_ || c->dead_) continue;
        guarded(*c, name, [&] { fn(*c); });
    }
    list.resize(kept);
}

// ---------------------------------------------------------------- the frame

namespace {

// Zero for what is not a finite positive number: NaN passes std::clamp and
// std::max, and would reach every timer and physics step.
float positiveOrZero(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

}  // namespace

void World::frame(float realDeltaSeconds) {
    const float measured = positiveOrZero(realDeltaSeconds);
    const float real = std::min(measured, Time::maxDeltaTime);
    time_.unscaledDeltaTime = real;
    time_.measuredDeltaTime = measured;
    time_.unscaledTime += real;
    time_.deltaTime = real * positiveOrZero(time_.timeScale);
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // What a scene load built starts before this frame's input reaches it: a
    // press on a fresh scene's button finds the scene already set up.
    mergeNewComponents();
    runPendingStarts();
    forEachService([&](Service& s) { s.onInput(); });
    mergeNewComponents();
    runPendingStarts();
    mergeNewComponents();

    physicsSteps();

    mergeNewComponents();
    runPendingStarts();
    mergeNewComponents();
    const float dt = time_.deltaTime;
    dispatch(Component::kFrame, "onFrame", [dt](Component& c) { c.onFrame(dt); });
    runRoutines();
    runDelayedCalls();
    dispatch(Component::kLate, "onLateFrame", [](Component& c) { c.onLateFrame(); });
    forEachService([&](Service& s) { s.onTweens(dt); });

    destroyPending();
    if (pendingScene_ >= 0) {
        const int next = std::exchange(pendingScene_, -1);
        loadSceneNow(next);
    }
    forEachService([&](Service& s) { s.onEndOfFrame(dt); });
}

// Spends scaled frame time in fixed steps and carries the rest over: a frame worth 2.5 steps runs
// two and leaves half a step for the next.
void World::physicsSteps() {
    constexpr float step = Time::fixedDeltaTime;
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    // A small tolerance so that frames of exactly one step never lose one to rounding.
    while (physicsAccumulator_ >= step - 1e-5f && steps < Time::maxStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        time_.inPhysicsStep = true;
        // Hooks that read deltaTime during a step must see the step length. The frame's value is
        // put back after each step.
        time_.deltaTime = step;
        mergeNewComponents();
        dispatch(Component::kPhysics, "onPhysicsStep", [](Component& c) { c.onPhysicsStep(); });
        forEachService([&](Service& s) { s.onSimulate(step); });
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDelta;
    }
    // After a long hitch, drop the backlog rather than spiral.
    if (steps == Time::maxStepsPerFrame) physicsAccumulator_ = std::fmod(physicsAccumulator_, step);
    // The tolerance may let a step take slightly more than was there, leaving a tiny negative
    // rest.
    physicsAccumulator_ = std::max(physicsAccumulator_, 0.0f);
}

// ---------------------------------------------------------------- routines

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->handle = handle;
    // Refers to the entry and not to its slot in routines_, because resuming may start more
    // routines and move the slots.
    RoutineEntry& started = *entry;
    routines_.push_back(std::move(entry));
    // Like a plain call, the routine runs at once up to its first wait.
    resume(started);
    return {started.id};
}

bool World::resume(RoutineEntry& entry) {
    auto& promise = entry.handle.promise();
    promise.wait = WaitKind::None;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& failure) {
            reportFailure(*entry.owner, "a routine", failure.what());
        } catch (...) {
            reportFailure(*entry.owner, "a routine", "unknown failure");
        }
        entry.finished = true;
    }
    if (entry.handle.done()) entry.finished = true;
    if (entry.finished) return false;
    entry.wait = promise.wait;
    switch (entry.wait) {
        case WaitKind::NextFrame:
        case WaitKind::None:
            entry.waitFrame = time_.frameCount;
            break;
        case WaitKind::ScaledSeconds:
            entry.resumeAt = time_.time + promise.waitSeconds;
            break;
        case WaitKind::RealSeconds:
            entry.resumeAt = time_.unscaledTime + promise.waitSeconds;
            break;
    }
    return true;
}

// Only marks the entry, so a routine may stop itself while running. Ids count upward, so the
// handle of a routine already gone matches nothing.
void World::stopRoutine(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->finished = true;
}

void World::stopRoutinesOf(const Component& c) {
    for (auto& e : routines_)
        if (e->owner == &c) e->finished = true;
}

void World::runRoutines() {
    constexpr double tolerance = 1e-7;
    const std::size_t count = routines_.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished || e.owner->dead_) continue;
        bool ready = false;
        switch (e.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                ready = time_.frameCount > e.waitFrame;
                break;
            case WaitKind::ScaledSeconds:
                ready = time_.time + tolerance >= e.resumeAt;
                break;
            case WaitKind::RealSeconds:
                ready = time_.unscaledTime + tolerance >= e.resumeAt;
                break;
        }
        if (ready) resume(e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->finished || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

// ---------------------------------------------------------------- delayed calls

void Component::after(float seconds, std::function<void()> fn) {
    World& w = world();
    // Measured in scaled time, so the call waits while timeScale is 0. With zero seconds it is due
    // at the next runDelayedCalls.
    w.delayed_.push_back({w.nextDelayedId_++, this, w.time_.time + seconds, std::move(fn)});
}

void Component::cancelDelayedCalls() {
    std::erase_if(world().delayed_, [this](const World::DelayedCall& d) { return d.owner == this; });
}

void World::runDelayedCalls() {
    constexpr double tolerance = 1e-7;
    // Due calls are moved out before any runs, because a callback may call after and change
    // delayed_. A zero delay requested by a callback therefore waits for the next pass.
    std::vector<DelayedCall> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (time_.time + tolerance >= it->due) {
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so calls due at the same time run in the order they were requested.
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    for (auto& call : due) {
        if (call.owner->dead_) continue;
        guarded(*call.owner, "a delayed call", call.fn);
    }
}

// ---------------------------------------------------------------- destruction

void World::destroyTree(Object& object) {
    // Runs the teardown once, even for an object that was queued itself and is also reached
    // through its parent.
    if (object.torndown_) return;
    object.destroying_ = true;
    object.torndown_ = true;
    // The whole object is disabled before the first onDestroy. Indexing keeps the loop valid if a
    // hook adds a component.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.dead_) continue;
        disableComponent(c);
        stopRoutinesOf(c);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.dead_) continue;
        // A component whose onCreate never ran gets no onDestroy.
        if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
        c.dead_ = true;
        anyDead_ = true;
    }
    forEachService([&](Service& s) { s.onObjectDestroyed(object); });
    // Children go with their parent; copy, since a hook may reparent.
    const std::vector<Transform*> children = object.transform().children();
    // Nothing is freed during the recursion, so the copied pointers stay valid.
    for (Transform* child : children) destroyTree(child->object());
}

void World::destroyPending() {
    // Hooks may destroy further objects, which land in the emptied queue and are taken by the next
    // round.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue_);
        for (Object* o : batch) destroyTree(*o);
        // An object without components sets no flag in destroyTree, yet it must be freed as well.
        anyDead_ = true;
    }
    if (anyDead_) freeDead();
}

// The lists are filtered by reading dead_ from the components, so this must be finished before
// objects_ lets go of them. Removing entries keeps the dispatch lists sorted.
void World::freeDead() {
    anyDead_ = false;
    hierarchyChanged();
    auto dead = [](const Component* c) { return c->dead_; };
    std::erase_if(byCreation_, dead);
    for (std::vector<Component*>& list : dispatchLists_) std::erase_if(list, dead);
    std::erase_if(added_, dead);
    std::erase_if(awakeLater_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.owner->dead_; });
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->owner->dead_ || e->running) return false;
        e->handle.destroy();
        return true;
    });
    // Detach the destroyed trees from living parents, then free them.
    for (auto& o : objects_) {
        if (!o->destroying_) continue;
        Transform* parent = o->transform().parent();
        // Only the top of a destroyed tree needs detaching; below it, parent and child go
        // together.
        if (parent && !parent->object().destroying_) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform()), siblings.end());
            o->transform().parent_ = nullptr;
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroying_; });
}

void World::destroyAll() {
    // Index loop: an onDestroy may still create objects, and they go too.
    for (std::size_t i = 0; i < objects_.size(); ++i) destroyTree(*objects_[i]);
    for (auto& o : objects_) o->destroying_ = true;
    // The queue holds plain pointers to objects about to be freed.
    destroyQueue_.clear();
    for (auto& e : routines_) e->finished = true;
    delayed_.clear();
    startQueue_.clear();
    anyDead_ = true;
    freeDead();
    // Services hear of the unload after the objects are gone.
    forEachService([&](Service& s) { s.onSceneUnloaded(); });
}

// ---------------------------------------------------------------- resources and scenes

void World::addResource(std::string path, Template what) { resources_[std::move(path)] = std::move(what); }

const Template* World::resource(std::string_view path) const {
    auto it = resources_.find(path);
    return it == resources_.end() ? nullptr : &it->second;
}

void World::addScene(int buildIndex, SceneBuilder builder) { scenes_[buildIndex] = std::move(builder); }

// Only notes the request, which frame carries out after destroyPending. The last call before that
// wins.
void World::loadScene(int buildIndex) { pendingScene_ = buildIndex; }

void World::loadSceneNow(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    // Checked before destroyAll, so an unknown index leaves the present scene standing.
    if (it == scenes_.end()) {
        log::error("there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    destroyAll();
    // Time left over from the old scene must not cause a physics step in the new one.
    physicsAccumulator_ = 0.0f;
    activeScene_ = buildIndex;
    const SceneBuilder builder = it->second;  // a copy: the builder may register scenes
    // Like a failing hook in a frame: logged, and what was built before the
    // failure stays.
    build([&] {
        // Caught inside the build: an exception leaving it would skip the awakening of the
        // components already made.
        try {
            builder(*this);
        } catch (const std::exception& failure) {
            log::error("building scene " + std::to_string(buildIndex) + " failed: " + failure.what());
        }
    });
    forEachService([&](Service& s) { s.onSceneLoaded(); });
    // A good moment to fold the store's write-ahead log back in: no save waits on it mid-race.
    checkpointStore();
}

}  // namespace engine
