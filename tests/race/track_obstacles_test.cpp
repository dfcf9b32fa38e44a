#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/tween.h"
#include "race/ObstacleDeactivator.h"
#include "race/ObstacleList.h"
#include "race/ObstacleTrigger.h"
#include "race/RigidbodyActivation.h"
#include "race/StopAnim.h"
#include "tests/race/track_scene.h"
#include "tests/support/cube_mesh.h"
#include "tests/support/test_world.h"

namespace {

using track_test::kFrame;

using testsupport::cubeMesh;

class ObstacleTest : public track_test::TrackScene {
protected:
    // A barrier as the level builds one: tag and layer, a collider, a model
    // child and the shatter component on the root.
    ObstacleDeactivator& barrier(glm::vec3 position, float yaw = 0.0f) {
        engine::Object& root = world.createObject("Barrier");
        root.setTag("Obstacle");
        root.setLayer(engine::layers::Obstacle);
        root.transform().setPosition(position);
        root.transform().setEulerAngles({0, yaw, 0});
        root.addComponent<engine::BoxCollider>().setSize({3, 1, 1});
        engine::Object& model = world.createObject("Model", &root.transform());
        auto& renderer = model.addComponent<engine::MeshRenderer>();
        renderer.mesh = cubeMesh();
        // Each barrier gets a material of its own, so a test can tell that the shards took theirs
        // from the right obstacle.
        renderer.setMaterials({std::make_shared<engine::Material>(engine::Material{"striped", {1, 0, 0, 1}, nullptr})});
        auto& shatter = root.addComponent<ObstacleDeactivator>();
        shatter.parentObject = root;
        shatter.obstacleRenderer = renderer;
        shatter.particleEffect = shards;
        return shatter;
    }

    // Builds the shards in whatever world it is given, each time an effect is spawned from it.
    engine::Template shards{"Shards", [](engine::World& w) -> engine::Object& {
                                engine::Object& o = w.createObject("Shards");
                                o.addComponent<engine::ParticleSystem>();
                                return o;
                            }};
};

struct ShatterCase {
    const char* name;
    glm::vec3 position;
    float yaw;
    std::optional<glm::vec3> offset;  // nullopt: the default
    glm::vec3 expectedEffectAt;
};

// The default offset lifts (3, 0, 40) to (3, 2, 40). In the second case the barrier is turned by
// 90 degrees: an offset in its own axes would shift z, while world axes take x from -2 to -1.
TEST_F(ObstacleTest, ShatterPlacesTheShardsAndRemovesTheWholeObstacle) {
    const std::vector<ShatterCase> cases = {
        {"default: two units above", {3, 0, 40}, 0, std::nullopt, {3, 2, 40}},
        {"the offset is in world axes", {-2, 1, 70}, 90, glm::vec3(1, 0, 0), {-1, 1, 70}},
    };
    for (const ShatterCase& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleDeactivator& shatter = barrier(c.position, c.yaw);
        if (c.offset) shatter.SpawnOffeset = *c.offset;
        shatter.ShatterEffect();

        engine::Object* effect = nullptr;
        // Keeps the last particle system found. The effect of each case is switched off at its
        // end, before the next one appears.
        for (engine::ParticleSystem* s : world.findAll<engine::ParticleSystem>()) effect = &s->object();
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(glm::distance(effect->transform().position(), c.expectedEffectAt), 0.0f, 1e-4f);
        // A quaternion and its negative describe the same rotation, so only the size of the dot
        // product counts.
        EXPECT_NEAR(std::abs(glm::dot(effect->transform().rotation(), shatter.transform().rotation())), 1.0f, 1e-4f);
        EXPECT_EQ(effect->getComponent<engine::ParticleSystem>()->material, shatter.obstacleRenderer->material());
        EXPECT_FALSE(shatter.object().activeSelf());
        // The model is never switched off itself; it vanishes because its root is inactive.
        EXPECT_FALSE(shatter.obstacleRenderer->object().activeInHierarchy());
        effect->setActive(false);
    }
}

// Shattered during a boost, the obstacle is inactive when the obstacles turn
// solid again; it must come back from the respawn solid.
TEST_F(ObstacleTest, RespawnBringsEveryListedObstacleBackAsSolidAsTheOthers) {
    // The car respawns from 0.75 to 0.5, so one listed obstacle lies behind that point and one
    // ahead; both have to return.
    checkPoint(50);
    ObstacleDeactivator& behind = barrier({0, 0, 20});
    ObstacleDeactivator& ahead = barrier({0, 0, 70});
    engine::Object& unlisted = barrier({0, 0, 80}).object();
    auto& list = world.createObject("Obstacles").addComponent<ObstacleList>();
    // The empty entry must be skipped without stopping the ones around it.
    list.OBList = {behind.object(), ahead.object(), nullptr};
    EXPECT_EQ(ObstacleList::Agent.ptr(), &list);
    NewCarUserControl& car = playerCar(0.75);

    // Stands in for a boost, during which obstacles let the car through.
    for (engine::Collider* c : world.findAll<engine::Collider>())
        if (c->object().compareTag("Obstacle")) c->setTrigger(true);
    behind.ShatterEffect();
    ahead.ShatterEffect();
    unlisted.setActive(false);
    // Called while both listed obstacles are inactive, which is the order that could leave them
    // passable. The respawn afterwards has to make them solid itself.
    car.normalizeColliders();
    car.spawnAtNearestCheckPoint();

    for (ObstacleDeactivator* o : {&behind, &ahead}) {
        EXPECT_TRUE(o->object().activeSelf());
        EXPECT_FALSE(o->object().getComponent<engine::BoxCollider>()->isTrigger());
    }
    // Being an obstacle is not enough: one missing from the list stays off.
    EXPECT_FALSE(unlisted.activeSelf());
}

// Agent is shared by all lists and each one claims it on waking, so a level with two lists only
// gets the later one back. No frame is run, which shows that the claim happens as the component is
// added.
TEST_F(ObstacleTest, TheLastListToWakeIsTheOneReactivated) {
    auto& first = world.createObject("First list").addComponent<ObstacleList>();
    auto& second = world.createObject("Second list").addComponent<ObstacleList>();
    EXPECT_NE(ObstacleList::Agent.ptr(), &first);
    EXPECT_EQ(ObstacleList::Agent.ptr(), &second);
}

// The tag that counts is the one on the parent of the collider's object, not on that object.
struct EntryCase {
    const char* name;
    const char* rootTag;
    bool throughChild;  // the collider sits on a child of the tagged root
    bool deactivates;
};

TEST_F(ObstacleTest, TriggerRemovesItsObstacleForThePlayersCarOnly) {
    const std::vector<EntryCase> cases = {
        {"the player's car body", "Player", true, true},
        {"an AI car body", "Untagged", true, false},
        {"a collider on the player's root itself", "Player", false, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh barrier for each case, because a removed one would make the next check
        // meaningless.
        engine::Object& obstacle = barrier({0, 0, 30}).object();
        auto& trigger = world.createObject("Trigger").addComponent<ObstacleTrigger>();
        trigger.Obstacle = obstacle;
        engine::Object& root = world.createObject("Car");
        root.setTag(c.rootTag);
        engine::Object& holder = c.throughChild ? world.createObject("Body", &root.transform()) : root;
        auto& collider = holder.addComponent<engine::BoxCollider>();
        trigger.onTriggerEnter(collider);
        EXPECT_EQ(obstacle.activeSelf(), !c.deactivates);
        // Takes the car out of the world before the next case builds one in the same place.
        root.setActive(false);
    }
}

TEST_F(ObstacleTest, ReleasedBodiesFallUnderGravity) {
    auto& release = world.createObject("Release").addComponent<RigidbodyActivation>();
    std::vector<engine::RigidBody*> crates;
    for (float x : {0.0f, 3.0f}) {
        engine::Object& crate = world.createObject("Crate");
        crate.transform().setPosition({x, 10, 0});
        crate.addComponent<engine::BoxCollider>();
        auto& body = crate.addComponent<engine::RigidBody>();
        body.setKinematic(true);
        crates.push_back(&body);
        release.toActivateRigidbodies.emplace_back(body);
    }
    world.frames(25, engine::Time::fixedDeltaTime);
    EXPECT_NEAR(crates[0]->transform().position().y, 10.0f, 1e-4f);

    release.activateRigidbodies();
    world.frames(25, engine::Time::fixedDeltaTime);
    for (engine::RigidBody* body : crates) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_LT(body->transform().position().y, 9.0f);  // half a second of free fall: over a metre
    }
}

TEST_F(ObstacleTest, AnimationsRunOnlyWhileTheObstacleIsSeen) {
    engine::Object& cameraObject = world.createObject("Camera");
    cameraObject.addComponent<engine::Camera>();
    engine::Object& fan = world.createObject("Fan");
    fan.transform().setPosition({0, 0, 10});
    fan.addComponent<engine::MeshRenderer>().mesh = cubeMesh();
    auto& spin = fan.addComponent<engine::Animator>();
    auto& bob = fan.addComponent<tween::TweenAnimation>();
    bob.property = tween::Property::LocalPosition;
    bob.endValue = {0, 2, 0};
    bob.relative = true;
    bob.duration = 10.0f;
    auto& stopAnim = fan.addComponent<StopAnim>();
    stopAnim.anim = {spin, nullptr};
    stopAnim.Doanim = {nullptr, bob};

    world.frames(30);
    EXPECT_EQ(stopAnim.mrenderer.ptr(), fan.getComponent<engine::MeshRenderer>());
    EXPECT_TRUE(spin.enabled());
    EXPECT_TRUE(bob.enabled());
    EXPECT_GT(spin.playedTime(), 0.3f);

    cameraObject.transform().setEulerAngles({0, 180, 0});  // looks away
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_FALSE(spin.enabled());
    EXPECT_FALSE(bob.enabled());
    const float played = spin.playedTime();
    const glm::vec3 pose = fan.transform().localPosition();
    world.frames(30);
    EXPECT_EQ(spin.playedTime(), played);  // frozen in its pose
    EXPECT_EQ(fan.transform().localPosition(), pose);

    cameraObject.transform().setEulerAngles({0, 0, 0});
    world.frames(30);
    EXPECT_TRUE(spin.enabled());
    EXPECT_GT(spin.playedTime(), played);
    EXPECT_GT(fan.transform().localPosition().y, pose.y);
}

}  // namespace
