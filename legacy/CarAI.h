#pragma once
// Tuning notes on an AI car; nothing reads them.
#include "platform/engine/component.h"

class CarAI : public engine::Component {
public:
    float acceleration = 0.0f;
    bool got_hit = false;
};
