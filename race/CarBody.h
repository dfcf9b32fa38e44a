#pragma once
// Paints the car's body model.
#include "garage/DressedParts.h"
#include "platform/engine.h"
#include "platform/engine/render.h"

class CarBody : public PaintedBody {
public:
    engine::Ref<engine::MeshRenderer> myMR;

    void setMaterial(engine::MaterialPtr myMat) override;
};
