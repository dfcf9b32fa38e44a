#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine.h"

namespace {

// Each axis may be off by just under eps on its own. A turn by 90 degrees leaves tiny remainders
// where a zero is expected, so an exact comparison would fail.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Publishes itself as soon as it is created, so a test can reach an object that only the scene
// builder held. A second Manager overwrites the reference, and destroying the object empties it.
class Manager : public engine::Component {
public:
    static inline engine::Ref<Manager> instance;
    void onCreate() override { instance = this; }
};

TEST(SceneTest, LoadingReplacesEveryObjectAtTheEndOfTheFrame) {
    engine::World world;
    int builds = 0;
    world.addScene(1, [&](engine::World& w) {
        ++builds;
        auto& o = w.createObject("manager");
        o.setTag("Player");
        o.addComponent<Manager>();
    });
    world.loadSceneNow(1);
    // A second reference to the first manager is needed because the reload overwrites instance.
    // Afterwards this one must read empty while instance points to the new object.
    engine::Ref<Manager> first = Manager::instance;
    ASSERT_TRUE(first);
    // This only files a request. The old objects stay alive until the coming frame ends, so code
    // that asks for a load in mid-frame can still finish its work on them.
    world.loadScene(1);
    EXPECT_EQ(Manager::instance.ptr(), first.ptr());  // not yet
    world.frame(1 / 60.f);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    ASSERT_TRUE(Manager::instance);
    EXPECT_NE(Manager::instance.ptr(), first.ptr());
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.findWithTag("Player"), &Manager::instance->object());

    // Scene 2 builds no Manager, so nothing overwrites instance; it can read empty only because
    // its object was destroyed.
    world.addScene(2, [](engine::World& w) { w.createObject("empty"); });
    world.loadScene(2);
    world.frame(1 / 60.f);
    EXPECT_FALSE(Manager::instance);  // the old scene's instance reads empty
    EXPECT_EQ(world.activeScene(), 2);
}

// The counts are static because the builder throws before it could hand a reference to the test.
class Counter : public engine::Component {
public:
    static inline int created = 0;
    static inline int frames = 0;
    void onCreate() override { ++created; }
    void onFrame(float) override { ++frames; }
};

TEST(SceneTest, FailureWhileBuildingIsLoggedAndTheFrameLoopGoesOn) {
    engine::World world;
    engine::log::clear();
    Counter::created = Counter::frames = 0;
    world.addScene(3, [](engine::World& w) {
        // The object is made before the throw on purpose: a failed build keeps what it had
        // finished, and that part must run like any other.
        w.createObject("built first").addComponent<Counter>();
        throw engine::ContentError("index 999 is past a list of 10");
    });
    EXPECT_NO_THROW(world.loadSceneNow(3));  // start-up, outside any frame
    EXPECT_TRUE(
        engine::log::contains(engine::LogLevel::Error, "building scene 3 failed: index 999 is past a list of 10"));
    EXPECT_EQ(Counter::created,
              1);  // what was built before the failure is awake and runs
    world.frame(1 / 60.f);
    EXPECT_EQ(Counter::frames, 1);

    // Without this second clear, the message of the first failure would satisfy the check after
    // the reload.
    engine::log::clear();
    world.loadScene(3);  // and from inside the frame loop
    EXPECT_NO_THROW(world.frame(1 / 60.f));
    EXPECT_TRUE(engine::log::contains(engine::LogLevel::Error, "building scene 3 failed"));
    // The object of the first load is gone and the one from the second failed build remains, hence
    // one and not two. The scene counts as active although its builder threw.
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.activeScene(), 3);
}

TEST(SceneTest, ResourcesMapPathsToTemplates) {
    engine::World world;
    world.addResource("Cars/Car_1", {"Car_1", [](engine::World& w) -> engine::Object& {
                                         auto& root = w.createObject("Car_1");
                                         w.createObject("Wheel", &root.transform());
                                         return root;
                                     }});
    ASSERT_NE(engine::resource("Cars/Car_1"), nullptr);
    // An unknown path gives null, unlike a child index past the end, which throws: with one child
    // only index 0 is valid.
    EXPECT_EQ(engine::resource("Cars/Car_9"), nullptr);
    auto& car = engine::spawn(*engine::resource("Cars/Car_1"), {0, 0, 5}, engine::eulerToQuat({0, 90, 0}));
    EXPECT_EQ(car.transform().childCount(), 1u);
    EXPECT_TRUE(near(car.transform().forward(), {1, 0, 0}));  // yaw +90 turns forward to the right
    EXPECT_THROW(car.transform().child(1), engine::ContentError);
}

TEST(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    engine::World world;
    auto& o = world.createObject("o");
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 270, 5}, {0, 359, 0}, {45, 0, 180}};
    for (const auto& angles : cases) {
        o.transform().setLocalEulerAngles(angles);
        // Different angle triples can name the same turn, so the test compares where both
        // rotations send a vector, not the angles themselves. The vector has a part along each
        // axis, so a turn about any of the three shows.
        const glm::vec3 back = o.transform().localEulerAngles();
        EXPECT_TRUE(
            near(engine::eulerToQuat(back) * glm::vec3(1, 2, 3), engine::eulerToQuat(angles) * glm::vec3(1, 2, 3)))
            << angles.x << "," << angles.y << "," << angles.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    o.transform().setLocalEulerAngles({0, -30, 0});
    EXPECT_NEAR(o.transform().localEulerAngles().y, 330.0f, 1e-3f);
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    engine::World world;
    auto& parent = world.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = world.createObject("child");
    child.transform().setPosition({0, 1, 0});

    // True keeps the world pose and works out the local one. Child minus parent is (-10, 1, 0);
    // undoing the yaw of 90 turns world -X into local -Z, which gives (0, 1, -10).
    child.transform().setParent(&parent.transform(), true);
    EXPECT_TRUE(near(child.transform().position(), {0, 1, 0}));
    EXPECT_TRUE(near(child.transform().localPosition(), {0, 1, -10}));  // parent faces +X: the child lies behind it

    child.transform().setParent(nullptr, true);
    EXPECT_TRUE(near(child.transform().position(), {0, 1, 0}));

    // False keeps the local numbers and lets the world pose change: the offset (0, 1, 0) is
    // untouched by a yaw, so the child lands at (10, 1, 0).
    child.transform().setParent(&parent.transform(), false);
    EXPECT_TRUE(near(child.transform().position(), {10, 1, 0}));
    EXPECT_TRUE(near(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0}));
    // Less the parent's position the point is (0, 0, 5). The parent's local -X points along world
    // +Z, so it reads (-5, 0, 0).
    EXPECT_TRUE(near(parent.transform().inverseTransformPoint({10, 0, 5}), {-5, 0, 0}));
    EXPECT_TRUE(near(parent.transform().right(), {0, 0, -1}));
}

// A point is scaled first, then turned, then moved, and a child's world is its
// parent's world over its own: a stretched, turned child under a moved parent.
TEST(TransformTest, APointIsScaledThenTurnedThenMovedThroughEachParent) {
    engine::World world;
    auto& parent = world.createObject("parent");
    parent.transform().setLocalPosition({0, 0, 5});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createObject("child", &parent.transform());
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 90, 0});  // local +X turns to -Z
    child.transform().setLocalScale({3, 1, 1});

    EXPECT_TRUE(
        near(child.transform().transformPoint({1, 0, 0}), {2, 0, -1}));  // (3,0,0) -> (0,0,-3) -> (1,0,-3) -> x2 +5
    EXPECT_TRUE(near(child.transform().transformPoint({0, 1, 0}), {2, 2, 5}));
    EXPECT_TRUE(near(child.transform().position(), {2, 0, 5}));
}

TEST(FindTest, ByTypeTagAndHierarchy) {
    engine::World world;
    struct Marker : engine::Component {};
    auto& root = world.createObject("root");
    auto& mid = world.createObject("mid", &root.transform());
    auto& leaf = world.createObject("leaf", &mid.transform());
    auto& rootMarker = root.addComponent<Marker>();
    auto& leafMarker = leaf.addComponent<Marker>();
    leaf.setTag("Obstacle");
    EXPECT_EQ(mid.getComponentInParent<Marker>(), &rootMarker);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), &leafMarker);
    // The search starts at the object itself, so root's own marker counts along with the leaf's.
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(world.findAll<Marker>(), (std::vector<Marker*>{&rootMarker, &leafMarker}));
    EXPECT_EQ(engine::findAllWithTag("Obstacle").size(), 1u);
    // The leaf's own flag is untouched, yet an inactive ancestor hides it from searches by type
    // and tag. findChild still reaches it, two levels down.
    mid.setActive(false);
    EXPECT_EQ(world.findAll<Marker>().size(), 1u);
    EXPECT_EQ(world.findAll<Marker>(true).size(), 2u);
    EXPECT_EQ(engine::findWithTag("Obstacle"), nullptr);
    EXPECT_EQ(root.findChild("leaf"), &leaf);
}

// Destruction waits for the end of the frame; searches must not hand out what is going in it.
TEST(FindTest, SkipsObjectsPendingDestructionAndEverythingBelowThem) {
    engine::World world;
    struct Marker : engine::Component {};
    auto& kept = world.createObject("kept");
    auto& going = world.createObject("going");
    auto& below = world.createObject("below", &going.transform());
    auto& keptMarker = kept.addComponent<Marker>();
    going.addComponent<Marker>();
    below.addComponent<Marker>();
    below.setTag("Player");
    // No frame runs after this, so the objects still exist during the searches and are merely
    // marked.
    world.destroy(going);
    for (bool includeInactive : {false, true}) {
        EXPECT_EQ(world.findAll<Marker>(includeInactive), (std::vector<Marker*>{&keptMarker}));
        EXPECT_EQ(world.findFirst<Marker>(includeInactive), &keptMarker);
    }
    EXPECT_EQ(engine::findWithTag("Player"), nullptr);
    EXPECT_TRUE(engine::findAllWithTag("Player").empty());
    // The mark sits on the destroyed object alone; objects below it learn of it by asking their
    // ancestors.
    EXPECT_TRUE(below.destroyingInHierarchy());
    EXPECT_FALSE(below.destroying());
    world.destroy(kept);
    EXPECT_EQ(world.findFirst<Marker>(), nullptr);
}

}  // namespace
