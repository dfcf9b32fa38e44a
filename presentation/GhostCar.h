#pragma once
// A see-through car that drives the best run kept for the level on the
// player's lane, matched by race time. It has no collider and no mover, so
// it never touches a car or an obstacle and never ranks.
#include <vector>

#include "platform/engine.h"
#include "platform/replay.h"
#include "presentation/RaceTimeline.h"

class GhostCar : public engine::Component {
public:
    static inline engine::Ref<GhostCar> instance;
    static constexpr float kOpacity = 0.35f;

    // The race it keeps pace with; without one the ghost stays away.
    engine::Ref<RaceTimeline> raceTimeline;

    // The settings switch: saved, and applied to the ghost of the race under way.
    static void SetGhostShown(bool shown);

    // Where the ghost stands at a race time: the recorded pose at a recorded
    // time, and between two recorded times a blend of the two.
    static engine::replay::PathSample poseAt(const std::vector<engine::replay::PathSample>& path, double raceTime,
                                             std::size_t& cursor);

    bool hasRun() const { return !path_.empty(); }
    engine::Object* body() const { return body_.ptr(); }

    void onCreate() override;
    void onDestroy() override;
    void onLateFrame() override;

private:
    void show(bool shown);
    bool buildBody();

    std::vector<engine::replay::PathSample> path_;
    std::size_t cursor_ = 0;
    engine::Ref<engine::Object> body_;
    bool shown_ = true;
};
