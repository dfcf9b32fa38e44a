#pragma once
// A straight 100 m lane, checkpoints on it, and the player's car without its
// dressing, effects and sensors: what a respawn moves (the control, the mover
// with its own motion off, the follower and a kinematic body).
#include <gtest/gtest.h>

#include <vector>

#include "content/CarBuilder.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "platform/splines.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CheckPoint.h"
#include "race/NewCarUserControl.h"
#include "tests/support/test_world.h"

namespace track_test {

constexpr float kFrame = 1 / 60.f;

class TrackScene : public ::testing::Test {
protected:
    TrackScene() {
        lane = &world.createObject("Lane").addComponent<TrackSpline>();
        lane->setPoints({{{0, 0, 0}}, {{0, 0, 100}}}, false);
    }

    CheckPoint& checkPoint(float z) {
        engine::Object& o = world.createObject("CheckPoint");
        o.transform().setPosition({0, 0, z});
        auto& projector = o.addComponent<TrackProjector>();
        projector.spline = lane;
        auto& cp = o.addComponent<CheckPoint>();
        cp.splineProjector = projector;
        return cp;
    }

    // Percent is the follower's starting place on the lane.
    NewCarUserControl& playerCar(double percent) {
        content::CarSpec design = content::carDefaults();
        design.name = "Player car";
        design.isPlayer = true;
        design.bodyPosition = {0, 1, 0};
        design.bodySize = {2, 1, 4};
        design.bodyCentre = glm::vec3(0.0f);
        design.kinematic = true;
        design.dressed = false;
        design.effects = false;
        design.sensors = false;
        design.lane = lane;
        engine::Object* root = nullptr;
        // The lambda captures root by reference, and the lookups below use what it stored.
        world.build([&] { root = &content::buildCar(world, design); });
        follower = root->getComponent<TrackFollower>();
        mover = root->getComponent<CarSplineMover>();
        control = root->getComponent<NewCarUserControl>();
        // The body and the mover are both switched off before the first frame, so neither acts on
        // the car while it starts.
        root->transform().child(0).object().getComponent<CarPhysicBody>()->setEnabled(false);
        mover->setEnabled(false);
        follower->setPercent(percent);
        world.frame(kFrame);  // starts: the control collects the checkpoints
        return *control;
    }

    testsupport::TestWorld world;
    TrackSpline* lane = nullptr;
    TrackFollower* follower = nullptr;
    CarSplineMover* mover = nullptr;
    NewCarUserControl* control = nullptr;
};

}  // namespace track_test
