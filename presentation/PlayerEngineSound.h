#pragma once
// Kept by the race manager and disabled at the player's finish; the player's
// engine note itself comes from the car's CarAudioController.
#include "platform/engine/component.h"

class PlayerEngineSound : public engine::Component {
public:
    void setPitch(float speed);
};
