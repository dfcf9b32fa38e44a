#include "flow/RacePage.h"

#include "flow/WidgetWrites.h"
#include "platform/engine/audio.h"
#include "platform/engine/time.h"
#include "race/RaceRules.h"

namespace NewCarController {

void RacePage::showLapCounter(bool shown) {
    if (!lapCounter && currentLapsElapsed) lapCounter = currentLapsElapsed->object();
    setShown(lapCounter, shown);
}

void RacePage::setLapsElapsed(int elapsed) {
    writeText(currentLapsElapsed,
              lapSideHeading + " " + std::to_string(elapsed) + "/" + std::to_string(race_rules::kBossLaps));
}

void RacePage::showPaused(bool paused) {
    // Paused, time stops before the panel shows; resumed, the audio comes back first.
    if (paused) {
        engine::time().timeScale = 0.0f;
        engine::audio().setPaused(true);
    } else {
        engine::audio().setPaused(false);
        engine::time().timeScale = 1.0f;
    }
    setShown(settingsP, paused);
}

}  // namespace NewCarController
