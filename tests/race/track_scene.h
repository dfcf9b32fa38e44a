#pragma once
// A straight 100 m lane, checkpoints on it, and the player's car reduced to
// what a respawn moves: the control, the mover (its own motion off), the
// follower and the body.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "platform/splines.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CheckPoint.h"
#include "race/NewCarUserControl.h"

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

    NewCarUserControl& playerCar(double percent) {
        world.build([&] {
            engine::Object& root = world.createObject("Player car");
            root.setTag("Player");
            follower = &root.addComponent<TrackFollower>();
            follower->spline = lane;
            mover = &root.addComponent<CarSplineMover>();
            control = &root.addComponent<NewCarUserControl>();
            engine::Object& body = world.createObject("Body", &root.transform());
            body.transform().setLocalPosition({0, 1, 0});
            auto& rigidBody = body.addComponent<engine::RigidBody>();
            rigidBody.setKinematic(true);
            body.addComponent<engine::BoxCollider>().setSize({2, 1, 4});
            auto& physicBody = body.addComponent<CarPhysicBody>();
            mover->carPhysicalBody = rigidBody;
            mover->splineFollower = *follower;
            mover->myCarControl = *control;
            mover->isPlayer = true;
            control->myCarSplineMover = *mover;
            control->myCarPhysicsBody = physicBody;
            physicBody.setEnabled(false);
        });
        mover->setEnabled(false);
        follower->setPercent(percent);
        world.frame(kFrame);  // starts: the control collects the checkpoints
        return *control;
    }

    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) world.frame(kFrame);
    }

    engine::World world;
    TrackSpline* lane = nullptr;
    TrackFollower* follower = nullptr;
    CarSplineMover* mover = nullptr;
    NewCarUserControl* control = nullptr;
};

}  // namespace track_test
