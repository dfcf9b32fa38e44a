#pragma once
// The race page: progress bar, rank, speed, the boss race's lap counter, and
// the pause panel over it. (The consumable buttons' widgets are one set per
// kind, kept with the HUD.)
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class RacePage {
public:
    engine::Ref<engine::Object> gamePlayPage;
    engine::Ref<engine::Image> levelFillIndicator;
    engine::Ref<engine::TextLabel> currentLevelIndicator;
    engine::Ref<engine::TextLabel> rankText;
    engine::Ref<engine::TextLabel> speedIndicator;
    engine::Ref<engine::TextLabel> currentLapsElapsed;
    // What shows and hides with the lap counter (its text and backing); the text's object when empty.
    engine::Ref<engine::Object> lapCounter;
    std::string lapSideHeading;
    engine::Ref<engine::Object> settingsP;
    engine::Ref<engine::Object> PauseHomeButton;

    void showLapCounter(bool shown);
    // The heading, a space, the laps done and the lap total: "LAP 1/2".
    void setLapsElapsed(int elapsed);
    // Time scale and audio stop or run again with the pause panel.
    void showPaused(bool paused);
};

}  // namespace NewCarController
