#pragma once
// Drives one AI car: keeps it accelerating and, every few seconds, looks ahead
// for obstacles and swerves to a random side, slowing down for a while.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "race/RaceOpponent.h"

class NewCarUserControl;
class CarSplineMover;

class AICarController : public RaceOpponent {
public:
    // Sensor points; each looks along its own forward axis. The first that hits decides.
    std::vector<engine::Ref<engine::Object>> rayCastOrigins;
    float maxSenseDistance = 10.0f;
    engine::Ref<NewCarUserControl> carUserControl;

    // Starts the sensing routine (the race start calls this on every AI car).
    // Starting it again restarts it: a car has one sensing routine.
    void startAI() override;
    // After the car's last lap: logs "AI STOPPED", ends sensing and brakes.
    void stopAICar() override;
    // Looks for obstacles ahead; the steering rate to swerve with, 0 when clear.
    float hitRays();

    engine::Routine hitRaysCor();
    engine::Routine applyDecelerateCor();

private:
    CarSplineMover& mover() const;
    engine::RoutineHandle sensing_;
};
