#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "tests/support/cube_mesh.h"
#include "tests/support/test_world.h"

namespace {

using testsupport::cubeMesh;

class VisibilityTest : public ::testing::Test {
protected:
    // The reference returned is to a component held by the world, so it must not outlive the
    // fixture.
    engine::MeshRenderer& obstacleAt(const glm::vec3& position) {
        engine::Object& object = world.createObject("Obstacle");
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<engine::MeshRenderer>();
        renderer.mesh = cubeMesh();
        return renderer;
    }

    engine::World world;
    // Declared after world because its initializer creates the camera in it; members are built in
    // the order they are declared.
    engine::Camera& camera = world.createObject("Main Camera").addComponent<engine::Camera>();
};

struct PlacementCase {
    glm::vec3 position;
    bool visible;
};

// At 10 m a 60° upright view reaches 10 * tan(30°) = 5.8 m up, so the cube at height 8, whose
// lower face is at 7.5, stays out. On a 16:9 screen the view reaches 10.3 m sideways, which takes
// in the cube at x = 5 and leaves out the one at x = 30.
TEST_F(VisibilityTest, RendererIsVisibleOnlyInsideACameraFrustum) {
    const std::vector<PlacementCase> cases = {
        {{0, 0, 10}, true},     // straight ahead
        {{0, 0, -10}, false},   // behind
        {{0, 0, 2000}, false},  // past the far plane
        {{0, 0, 0.1f}, true},   // the box reaches past the near plane
        {{30, 0, 10}, false},   // far off to the side
        {{5, 0, 10}, true},     // inside the side view of a landscape screen
        {{0, 8, 10}, false},    // above a 60° view at that distance
    };
    world.service<engine::Input>().setScreenSize(1920, 1080);
    // The addresses are kept while more obstacles are added, so the test relies on components
    // staying where they were created.
    std::vector<engine::MeshRenderer*> renderers;
    for (const PlacementCase& c : cases) renderers.push_back(&obstacleAt(c.position));
    world.frame(1 / 60.f);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << "case " << i;

    // With width and height swapped the side view shrinks to 5.8 * 9 / 16 = 3.2 m at 10 m. Case 5
    // starts at x = 4.5 and drops out, while case 0 on the axis stays in.
    world.service<engine::Input>().setScreenSize(1080, 1920);
    world.frame(1 / 60.f);
    EXPECT_FALSE(renderers[5]->isVisible()) << "a portrait screen's narrower view leaves it out";
    EXPECT_TRUE(renderers[0]->isVisible());
}

TEST_F(VisibilityTest, VisibilityFollowsTheCamerasEachFrame) {
    engine::MeshRenderer& behind = obstacleAt({0, 0, -10});
    world.frame(1 / 60.f);
    ASSERT_FALSE(behind.isVisible());

    // Half a turn about the upright axis makes the camera look along -z, so the cube at -10 is now
    // 10 m ahead.
    camera.transform().setEulerAngles({0, 180, 0});
    world.frame(1 / 60.f);
    EXPECT_TRUE(behind.isVisible()) << "the camera turned round";

    // The cube is still in front of the camera, so only the mask can hide it here.
    camera.cullingMask = engine::layers::mask(engine::layers::Car);
    world.frame(1 / 60.f);
    EXPECT_FALSE(behind.isVisible()) << "the camera does not show the obstacle's layer";

    // The full mask is put back first; otherwise the cube would stay hidden by its layer and the
    // switched-off camera would prove nothing.
    camera.cullingMask = engine::layers::Everything;
    camera.setEnabled(false);
    world.frame(1 / 60.f);
    EXPECT_FALSE(behind.isVisible()) << "no enabled camera";
}

TEST_F(VisibilityTest, BoundsFollowARendererMovedThroughItsParent) {
    engine::Object& carrier = world.createObject("Carrier");
    engine::MeshRenderer& crate = obstacleAt({0, 0, 10});
    // The carrier still stands at the origin with no turn or scale, so the crate's local and world
    // positions are both (0, 0, 10) after this.
    crate.transform().setParent(&carrier.transform());
    world.frame(1 / 60.f);
    ASSERT_TRUE(crate.isVisible());

    // The crate itself is not touched: -20 + 10 puts it at z = -10, so its box must be worked out
    // again from the parent's move.
    carrier.transform().setPosition({0, 0, -20});
    world.frame(1 / 60.f);
    EXPECT_FALSE(crate.isVisible()) << "carried behind the camera";
    EXPECT_NEAR(crate.worldBounds().center().z, -10.0f, 1e-4f);

    // The parent's scale stretches the local offset as well as the mesh: -20 + 4 * 10 = 20, back
    // in front of the camera.
    carrier.transform().setLocalScale(glm::vec3(4.0f));  // now 40 m ahead of the carrier, and four times as large
    world.frame(1 / 60.f);
    EXPECT_TRUE(crate.isVisible());
    EXPECT_NEAR(crate.worldBounds().center().z, 20.0f, 1e-3f);
    EXPECT_NEAR(crate.worldBounds().size().x, 4.0f, 1e-4f);
}

// A long plank turned and stretched: its world box is the box around its turned corners.
TEST_F(VisibilityTest, BoundsOfATurnedStretchedRendererHoldItsCorners) {
    engine::MeshRenderer& plank = obstacleAt({3, 0, 10});
    plank.transform().setLocalScale({4.0f, 1.0f, 2.0f});  // the cube is 1 m: 4 x 1 x 2
    struct TurnCase {
        float degrees;
        glm::vec3 size;
    };
    // At 45° a side of 4 and a side of 2 each cast their length / sqrt(2) on both x and z, which
    // gives 4.24 for either one. The height stays 1 because the turn is about y.
    const float diagonal = 3.0f * std::sqrt(2.0f);  // (4 + 2) / sqrt(2)
    for (const TurnCase& turn : std::vector<TurnCase>{{0, {4, 1, 2}}, {90, {2, 1, 4}}, {45, {diagonal, 1, diagonal}}}) {
        // The rotation is set outright, not added to the last one, so the cases do not depend on
        // their order. The plank turns about its own centre, so the centre of the box stays put.
        plank.transform().setRotation(glm::angleAxis(glm::radians(turn.degrees), glm::vec3(0, 1, 0)));
        world.frame(1 / 60.f);
        const engine::Bounds box = plank.worldBounds();
        EXPECT_NEAR(glm::distance(box.size(), turn.size), 0.0f, 1e-4f) << turn.degrees << " degrees";
        EXPECT_NEAR(glm::distance(box.center(), glm::vec3(3, 0, 10)), 0.0f, 1e-4f) << turn.degrees << " degrees";
    }
}

// What a read tells is the end of the last frame, however late in the next one it comes.
TEST_F(VisibilityTest, AReadAnswersTheLastCheckWhateverMovedSince) {
    engine::MeshRenderer& ahead = obstacleAt({0, 0, 10});
    engine::MeshRenderer& behind = obstacleAt({0, 0, -10});
    world.frame(1 / 60.f);

    // Both changes would alter the answers, but no frame has run since, so the two reads below
    // still tell of the old view.
    camera.transform().setEulerAngles({0, 180, 0});
    ahead.transform().setPosition({0, 0, -30});
    EXPECT_TRUE(ahead.isVisible());
    EXPECT_FALSE(behind.isVisible());

    world.frame(1 / 60.f);
    EXPECT_TRUE(ahead.isVisible()) << "moved round with the camera";
    EXPECT_TRUE(behind.isVisible());
    // Switching off is the exception to waiting for a frame: the read that follows must already
    // say no.
    behind.setEnabled(false);
    EXPECT_FALSE(behind.isVisible()) << "a renderer switched off is seen by no one from then on";
}

TEST(MeshRendererTest, MaterialListIsReadAndWrittenWhole) {
    engine::World world;
    auto& renderer = world.createObject("body").addComponent<engine::MeshRenderer>();
    auto paint = std::make_shared<engine::Material>(engine::Material{"Paint", {1, 0, 0, 1}, nullptr});
    auto glass = std::make_shared<engine::Material>(engine::Material{"Glass", {1, 1, 1, 0.5f}, nullptr});
    auto blue = std::make_shared<engine::Material>(engine::Material{"Blue", {0, 0, 1, 1}, nullptr});
    renderer.setMaterials({paint, glass});

    // The copy shares the materials themselves but not the list, so replacing an entry here leaves
    // the renderer's first material as paint until setMaterials hands the list back.
    std::vector<engine::MaterialPtr> list = renderer.materials();
    list[0] = blue;
    EXPECT_EQ(renderer.material(), paint) << "the list read is a copy";

    renderer.setMaterials(list);
    EXPECT_EQ(renderer.material(), blue);
    EXPECT_EQ(renderer.materials(), (std::vector<engine::MaterialPtr>{blue, glass}));
}

TEST(AnimatorTest, SwitchedOffItHoldsItsPoseAndGoesOnWhenSwitchedOn) {
    testsupport::TestWorld world;
    engine::Object& obstacle = world.createObject("Swinger");
    engine::Object& arm = world.createObject("Arm", &obstacle.transform());
    auto& animator = obstacle.addComponent<engine::Animator>();
    animator.motion = engine::AnimatorMotion::Rotate;
    animator.speed = 90.0f;
    animator.target = &arm;

    world.frames(30);
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 45.0f, 0.1f);
    EXPECT_EQ(obstacle.transform().localRotation(), glm::quat(1, 0, 0, 0)) << "only the target turns";

    animator.setEnabled(false);
    world.frames(30);
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 45.0f, 0.1f);

    animator.setEnabled(true);
    world.frames(30);
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 90.0f, 0.1f);
}

}  // namespace
