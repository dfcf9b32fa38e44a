#include "flow/ReplayBadge.h"

#include "flow/RaceClockText.h"
#include "flow/RaceRecording.h"
#include "flow/WidgetWrites.h"
#include "platform/replay.h"

namespace NewCarController {

void ReplayBadge::onFrame(float) {
    const bool playing = world().service<engine::replay::Replays>().playing();
    if (engine::Object* shown = badge.ptr()) {
        if (shown->activeSelf() != playing) shown->setActive(playing);
    }
    if (!playing) return;
    const RaceRecording* race = RaceRecording::instance.ptr();
    writeText(text, "REPLAY " + raceClockText(race ? race->raceTime() : 0.0));
}

}  // namespace NewCarController
