#pragma once
// Spins a wheel model with the car's speed and rests it on the ground below its mount.
#include "platform/engine.h"
#include "platform/engine/render.h"

class CarSplineMover;

class CarWheel : public engine::Component {
public:
    engine::Ref<CarSplineMover> carMover;
    bool invertRotation = false;  // mounts on the other side spin the other way
    engine::Ref<engine::Object> wheel;  // the wheel model; the mount's first child at start

    // The car model assembly swapped the wheel model.
    void updateChangedWheel(engine::Transform* newWheel);

    void onStart() override;
    void onFrame(float dt) override;

private:
    // The wheel model's mesh: a wheel no camera sees is not fitted to the ground.
    engine::Ref<engine::MeshRenderer> wheelRenderer_;
    void findRenderer();
};
