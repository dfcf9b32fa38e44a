#pragma once
// A physics car on a flat test road with a lane spline down its middle,
// stepped one physics step per frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/carcontroller.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "platform/splines.h"
#include "tests/physics/physics_scene.h"

namespace carcontrol_test {

class CarRig : public physics_test::PhysicsScene {
protected:
    void SetUp() override {
        road(physics_test::roadStrip([](float s) { return glm::vec3(0.0f, 0.0f, s - 20.0f); }, 1200.0f, 24.0f, 300));
        engine::Object& lane = world.createObject("Lane");
        spline = &lane.addComponent<TrackSpline>();
        spline->setPoints({{{0, 0, -10}}, {{0, 0, 500}}, {{0, 0, 1150}}}, false);
    }

    // A car standing on its wheels at z, facing down the road.
    carcontrol::PhysicsCarParts placeCar(float z = 0.0f, float x = 0.0f) {
        engine::Object& root = world.createObject("Car");
        root.transform().setPosition({x, 0.5f, z});
        parts = carcontrol::buildPhysicsCar(root);
        parts.car->spline = *spline;
        world.frames(50);  // settles on its suspension
        return parts;
    }

    void drive(float throttle, float steering = 0.0f) {
        parts.control->isAI = false;
        parts.control->inputSource = [=] { return carcontrol::DriveInput{throttle, steering}; };
        parts.control->giveControl();
    }

    int steps(float s) const { return static_cast<int>(std::lround(s / engine::Time::fixedDeltaTime)); }
    float speed() const { return parts.car->speedKmh(); }
    glm::vec3 position() const { return parts.car->transform().position(); }

    TrackSpline* spline = nullptr;
    carcontrol::PhysicsCarParts parts;
};

}  // namespace carcontrol_test
