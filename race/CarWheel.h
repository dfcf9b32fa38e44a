#pragma once
// Spins a wheel model with the car's speed and rests it on the ground below its mount.
#include "garage/DressedParts.h"
#include "platform/engine.h"
#include "platform/engine/render.h"

class CarSplineMover;

class CarWheel : public WheelMount {
public:
    engine::Ref<CarSplineMover> carMover;
    bool invertRotation = false;        // mounts on the other side spin the other way
    engine::Ref<engine::Object> wheel;  // the wheel model; the mount's first child at start

    void updateChangedWheel(engine::Transform* newWheel) override;

    void onStart() override;
    void onFrame(float dt) override;

private:
    // The wheel model's mesh: a wheel no camera sees is not fitted to the ground.
    engine::Ref<engine::MeshRenderer> wheelRenderer_;
    void findRenderer();
};
