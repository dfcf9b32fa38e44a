#include "flow/RaceRecording.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "race/CarSplineMover.h"
#include "race/NewCarUserControl.h"

namespace NewCarController {

engine::replay::Replays& RaceRecording::replays() const { return world().service<engine::replay::Replays>(); }

void RaceRecording::onCreate() {
    instance = this;
    // The level the scene races, so its best run is kept under that level's name.
    const int level = levelInPlay();
    replays().raceBegins(level);
    best_ = replays().bestRun(level);
}

void RaceRecording::onFrame(float dt) {
    if (finished_) return;
    if (!started_) {
        started_ = NewCarUserControl::instance && NewCarUserControl::instance->gameStarted;
        if (!started_) return;
        replays().raceStarts();
    }
    raceTime_ += dt;
    const GameManager* manager = GameManager::instance.ptr();
    if (!manager || !manager->gameEnded) return;
    finished_ = true;
    replays().raceFinished(raceTime_);
    if (auto* ui = UIManager::instance.ptr())
        ui->showRaceTime(raceTime_, best_ ? std::optional<double>(best_->finishTime) : std::nullopt);
}

// After every car has moved this frame: where the player's body ended it.
// The frame that finished is the last one sampled.
void RaceRecording::onLateFrame() {
    if (!started_ || pathClosed_) return;
    // Closed before sampling, yet this call still goes on to record its pose; the next one returns
    // early.
    if (finished_) pathClosed_ = true;
    const NewCarUserControl* player = NewCarUserControl::instance.ptr();
    const CarSplineMover* mover = player ? player->myCarSplineMover.ptr() : nullptr;
    const engine::RigidBody* body = mover ? mover->carPhysicalBody.ptr() : nullptr;
    if (body) replays().playerPose(raceTime_, body->transform().position(), body->transform().rotation());
}

}  // namespace NewCarController
