#pragma once
// The parts of a car model that take what the dressing chose: the body its
// paint, each wheel its new tire. The race car's body and wheels implement
// them; the dressing needs nothing else of the race.
#include "platform/engine/component.h"
#include "platform/engine/render.h"
#include "platform/engine/transform.h"

class PaintedBody : public engine::Component {
public:
    // Puts the paint into the model's first material slot.
    virtual void setMaterial(engine::MaterialPtr myMat) = 0;
};

class WheelMount : public engine::Component {
public:
    // The car model assembly swapped the wheel model.
    virtual void updateChangedWheel(engine::Transform* newWheel) = 0;
};
