#pragma once
// Paints the car's body model.
#include "platform/engine.h"
#include "platform/engine/render.h"

class CarBody : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> myMR;

    // Puts the paint into the model's first material slot.
    void setMaterial(engine::MaterialPtr myMat);
};
