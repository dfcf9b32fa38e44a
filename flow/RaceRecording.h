#pragma once
// Tells the replay service about the race: its level when the scene loads,
// the player's car body every frame from the start to the finish, and the
// finish time, which the finish panel shows against the best kept for the
// level.
#include <optional>

#include "platform/engine.h"
#include "platform/replay.h"
#include "presentation/RaceTimeline.h"

namespace NewCarController {

class RaceRecording : public RaceTimeline {
public:
    static inline engine::Ref<RaceRecording> instance;

    double raceTime() const override { return raceTime_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    // The best finished run on this level as the race began (the race itself may
    // replace it).
    const std::optional<engine::replay::Replay>& bestRun() const override { return best_; }

    void onCreate() override;
    void onFrame(float dt) override;
    void onLateFrame() override;

private:
    engine::replay::Replays& replays() const;

    std::optional<engine::replay::Replay> best_;
    double raceTime_ = 0.0;
    bool started_ = false;
    bool finished_ = false;
    bool pathClosed_ = false;
};

}  // namespace NewCarController
