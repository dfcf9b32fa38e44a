#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/support/test_world.h"

namespace {

// Shared by the recorders so that their calls form one sequence, and global so that it outlives a
// destroyed component.
std::vector<std::string> g_calls;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string name, int runOrder = 0) : name_(std::move(name)), order_(runOrder) {}
    // Lower values run first; equal ones keep creation order.
    int order() const override { return order_; }
    void onCreate() override { g_calls.push_back(name_ + ".create"); }
    void onEnable() override { g_calls.push_back(name_ + ".enable"); }
    void onStart() override { g_calls.push_back(name_ + ".start"); }
    void onFrame(float) override { g_calls.push_back(name_ + ".frame"); }
    void onLateFrame() override { g_calls.push_back(name_ + ".late"); }
    void onDisable() override { g_calls.push_back(name_ + ".disable"); }
    void onDestroy() override { g_calls.push_back(name_ + ".destroy"); }

private:
    std::string name_;
    int order_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    testsupport::TestWorld world;
};

TEST_F(LifecycleTest, HooksRunInOrderValueThenCreationOrder) {
    world.build([&] {
        world.createObject("a").addComponent<Recorder>("late", 10);
        world.createObject("b").addComponent<Recorder>("early", -10);
        world.createObject("c").addComponent<Recorder>("plain");
    });
    world.frame(1 / 60.f);
    const std::vector<std::string> expected = {"late.create",  "late.enable",  "early.create", "early.enable",
                                               "plain.create", "plain.enable", "early.start",  "plain.start",
                                               "late.start",   "early.frame",  "plain.frame",  "late.frame",
                                               "early.late",   "plain.late",   "late.late"};
    EXPECT_EQ(g_calls, expected);
}

// Components with only some of the hooks, or none, leave the other hooks'
// lists; the ones that stay keep their order, and a later one joins in its place.
class FrameOnly : public engine::Component {
public:
    explicit FrameOnly(std::string name, int runOrder = 0) : name_(std::move(name)), order_(runOrder) {}
    int order() const override { return order_; }
    void onFrame(float) override { g_calls.push_back(name_ + ".frame"); }

private:
    std::string name_;
    int order_;
};
class LateOnly : public engine::Component {
public:
    explicit LateOnly(std::string name) : name_(std::move(name)) {}
    void onLateFrame() override { g_calls.push_back(name_ + ".late"); }

private:
    std::string name_;
};
class NoHooks : public engine::Component {};

TEST_F(LifecycleTest, EachHookRunsOnlyWhereItIsAndKeepsTheOrderAcrossFrames) {
    world.build([&] {
        world.createObject("a").addComponent<FrameOnly>("a");
        world.createObject("n").addComponent<NoHooks>();
        world.createObject("b").addComponent<LateOnly>("b");
        world.createObject("c").addComponent<Recorder>("c", 5);
        world.createObject("d").addComponent<FrameOnly>("d");
    });
    world.frame(1 / 60.f);
    world.createObject("e").addComponent<FrameOnly>("e", -5);
    g_calls.clear();
    world.frames(2);
    const std::vector<std::string> oneFrame = {"e.frame", "a.frame", "d.frame", "c.frame", "b.late", "c.late"};
    std::vector<std::string> expected(oneFrame);
    expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(g_calls, expected);
}

// A level builder spawning cars in its onStart: the cars are set up at once
// and started before the first onFrame, so a later onStart already finds them.
class Car : public engine::Component {
public:
    bool started = false;
    void onStart() override { started = true; }
};

class Builder : public engine::Component {
public:
    // Puts this start ahead of Manager's, which keeps the default order.
    int order() const override { return -100; }
    void onStart() override {
        engine::Template car{"car", [](engine::World& w) -> engine::Object& {
                                 auto& o = w.createObject("car");
                                 o.addComponent<Car>();
                                 return o;
                             }};
        // The quaternion takes w first, so this is no rotation.
        engine::spawn(car, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    }
};

class Manager : public engine::Component {
public:
    std::size_t carsSeen = 0;
    bool carStartedBeforeFrame = false;
    // Counts the car only if the spawn made during Builder's start took effect at once.
    void onStart() override { carsSeen = engine::findAll<Car>().size(); }
    void onFrame(float) override {
        // Looks only in the first frame, since a car started a frame late would seem fine
        // afterwards.
        if (world().time().frameCount == 1) carStartedBeforeFrame = engine::findFirst<Car>()->started;
    }
};

TEST_F(LifecycleTest, SpawnDuringStartIsFoundByLaterStarts) {
    // Created before the builder on purpose: by creation order alone it would start first and
    // count no cars.
    auto& manager = world.createObject("manager").addComponent<Manager>();
    world.createObject("builder").addComponent<Builder>();
    world.frame(1 / 60.f);
    EXPECT_EQ(manager.carsSeen, 1u);
    EXPECT_TRUE(manager.carStartedBeforeFrame);
    EXPECT_EQ(engine::findFirst<Car>()->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotRestart) {
    auto& parent = world.createObject("parent");
    auto& child = world.createObject("child", &parent.transform());
    child.addComponent<Recorder>("r");
    world.frame(1 / 60.f);
    g_calls.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(child.activeSelf());
    world.frame(1 / 60.f);
    parent.setActive(true);
    world.frame(1 / 60.f);
    // The frame spent inactive adds nothing, and coming back brings enable but no second create or
    // start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.disable", "r.enable", "r.frame", "r.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndEmptiesRefs) {
    auto& object = world.createObject("doomed");
    engine::Ref<Recorder> ref = object.addComponent<Recorder>("d");
    engine::Ref<engine::Object> objectRef = object;
    world.frame(1 / 60.f);
    // Only marks the object; the removal happens in the next frame.
    engine::destroy(object);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.frame(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    // An emptied reference throws when used instead of handing out a dead component.
    EXPECT_THROW(ref.get(), engine::ContentError);
    EXPECT_EQ(g_calls.back(), "d.destroy");
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsWaitForActivation) {
    auto& object = world.createObject("sleeper");
    // Switched off before the component is added, so even create has to wait.
    object.setActive(false);
    object.addComponent<Recorder>("s");
    world.frame(1 / 60.f);
    EXPECT_TRUE(g_calls.empty());
    object.setActive(true);
    world.frame(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.create", "s.enable", "s.start", "s.frame", "s.late"}));
}

// One failing step is logged with its component and object; the rest of the frame runs.
class Broken : public engine::Component {
public:
    std::vector<int> items;
    // The list is empty, so asking for index 3 throws in every frame.
    void onFrame(float) override { engine::at(items, 3); }
};

TEST_F(LifecycleTest, ContentErrorStopsOneStepOnly) {
    // The error is expected, so it is kept off the console; it is still logged and can be
    // searched.
    engine::log::setEcho(false);
    engine::log::clear();
    world.createObject("first").addComponent<Recorder>("before");
    world.createObject("wreck").addComponent<Broken>();
    // Created after the broken one, so its calls show that the frame went on past the failure.
    world.createObject("last").addComponent<Recorder>("after");
    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    engine::log::setEcho(true);
    // Two frames, two calls: the error skips neither later components, nor the late phase, nor the
    // next frame.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "after.frame"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "after.late"), 2);
    ASSERT_TRUE(engine::log::contains(engine::LogLevel::Error, "Broken on 'wreck' failed in onFrame"));
    EXPECT_TRUE(engine::log::contains("index 3 is past a list of 0"));
}

// Services are found by a number per type, shared by every world: each world
// still makes its own, and finds none it has not made.
struct Tally : engine::Service {
    explicit Tally(engine::World&) {}
    int count = 0;
};
struct OtherTally : engine::Service {
    explicit OtherTally(engine::World&) {}
};

TEST(ServicesTest, EachWorldMakesItsOwnOnFirstUse) {
    engine::World first;
    first.service<Tally>().count = 3;
    // findService only looks and must not create; service creates when there is none.
    EXPECT_EQ(first.findService<OtherTally>(), nullptr);
    {
        // Lives beside the first world, so a service stored per type instead of per world would
        // show up here with a count of 3.
        engine::World second;
        EXPECT_EQ(second.findService<Tally>(), nullptr);
        EXPECT_EQ(second.service<Tally>().count, 0);
        second.service<OtherTally>();
        EXPECT_NE(second.findService<OtherTally>(), nullptr);
    }
    // The second world is gone by now and must not have taken the first one's service with it.
    EXPECT_EQ(first.service<Tally>().count, 3);
    EXPECT_EQ(&first.service<Tally>(), first.findService<Tally>());
    EXPECT_EQ(first.findService<OtherTally>(), nullptr);
}

}  // namespace
