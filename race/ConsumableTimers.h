#pragma once
// The HUD's countdown images for running consumables: the race fills them,
// the HUD places them.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"
#include "race/ConsumableKinds.h"

class ConsumableTimers : public engine::Component {
public:
    virtual engine::Ref<engine::Image> timerFor(Consumable kind) = 0;
};
