#pragma once
// The ten car bodies and ten wheels. A body is two meshes: the shell, which
// takes the paint, and the details (glass, lights, bumpers, wings) in their
// own colours. Models stand on the ground at y = 0 and face +Z; wheels turn
// about X and are centred on their axle.
#include "platform/engine/render.h"

namespace content::generated {

constexpr int kCarModelCount = 10;
constexpr int kWheelModelCount = 10;

struct CarBodyModel {
    engine::MeshPtr shell;
    engine::MeshPtr details;
};

// Ids 0..9; any other id is folded into that range.
CarBodyModel carBodyModel(int id);
engine::MeshPtr wheelModel(int id);

// Where the body models expect their wheels: x either side, axle height, z front and back.
constexpr float kWheelTrack = 0.95f;
constexpr float kWheelAxleHeight = 0.4f;
constexpr float kWheelBase = 1.4f;

}  // namespace content::generated
