#include "app/sim/road_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "flow/GameManager.h"
#include "flow/SplineIdentifier.h"
#include "flow/UIManager.h"
#include "platform/engine/physics.h"
#include "platform/engine/tags.h"
#include "platform/engine/ui.h"
#include "platform/splines.h"
#include "race/NewCarUserControl.h"

namespace sim {

namespace {

constexpr float kCarHalfLength = 2.1f;

bool shown(const engine::Object* object) { return object && object->activeInHierarchy(); }

template <class Target>
bool shown(const engine::Ref<Target>& target) {
    const Target* t = target.ptr();
    if constexpr (std::is_same_v<Target, engine::Object>)
        return shown(t);
    else
        return t && shown(&t->object());
}

int packsOn(const engine::Ref<engine::TextLabel>& label) {
    const engine::TextLabel* text = label.ptr();
    if (!text) return 0;
    int count = 0;
    const std::string& shownText = text->text();
    std::from_chars(shownText.data(), shownText.data() + shownText.size(), count);
    return count;
}

TrackSpline* playerLane(engine::World& world) {
    for (SplineIdentifier* lane : world.findAll<SplineIdentifier>())
        if (lane->isPlayer) return lane->getComponent<TrackSpline>();
    return nullptr;
}

// The car as drawn: its body, or the spot on the lane while the wreck is thrown about.
glm::vec3 carPosition(const engine::Object& root) {
    if (const auto* body = root.getComponentInChildren<engine::RigidBody>()) return body->transform().position();
    return root.transform().position();
}

}  // namespace

void RoadWatcher::forgetTrack() {
    obstacles_.clear();
    seenCar_ = false;
}

const RoadWatcher::Placed& RoadWatcher::placed(engine::Object& obstacle) {
    const auto known = obstacles_.find(&obstacle);
    if (known != obstacles_.end()) return known->second;
    const glm::vec3 at = obstacle.transform().position();
    const TrackSample s = lane_->project(at);
    Placed where;
    where.along = s.percent * laneLength_;
    where.across = glm::dot(at - s.position, s.right());
    // A bar that turns sweeps its whole length across the road, so it is taken at its longest side.
    if (const auto* box = obstacle.getComponent<engine::BoxCollider>())
        where.halfWidth = 0.5f * std::max(box->size().x, box->size().z);
    return obstacles_.emplace(&obstacle, where).first->second;
}

RoadView RoadWatcher::look(engine::World& world, float frameTime) {
    RoadView view;
    const auto* ui = NewCarController::UIManager::instance.ptr();
    const auto* race = NewCarController::GameManager::instance.ptr();
    engine::Object* car = world.findWithTag(engine::tags::Player);
    if (!ui || !race || !car) return view;
    view.onMenu = !race->gameStarted && shown(ui->gameMenuPage);
    view.finished = race->gameEnded;
    view.racing = race->gameStarted && !race->gameEnded;
    view.nitroPacks = packsOn(ui->currentNitroBoosts);
    view.shieldPacks = packsOn(ui->currentShieldPacks);

    TrackSpline* lane = playerLane(world);
    if (!lane) return view;
    if (lane_.ptr() != lane) {
        forgetTrack();
        lane_ = lane;
        laneLength_ = lane->length();
        loops_ = lane->closed();
    }

    const TrackSample here = lane->project(carPosition(*car), carAlong_ / laneLength_);
    const double along = here.percent * laneLength_;
    if (seenCar_ && frameTime > 0.0f) {
        double moved = along - carAlong_;
        // On a loop a car standing on the seam projects to either end of the lane from frame to frame.
        if (loops_ && moved < -0.5 * laneLength_) moved += laneLength_;
        if (loops_ && moved > 0.5 * laneLength_) moved -= laneLength_;
        view.carSpeed = static_cast<float>(std::max(0.0, moved) / frameTime);
    }
    carAlong_ = along;
    seenCar_ = true;
    view.carAcross = glm::dot(carPosition(*car) - here.position, here.right());

    const engine::Image* shieldTimer = ui->shieldTimerUI.ptr();
    const engine::Image* nitroTimer = ui->nitroTimerUI.ptr();
    const auto* control = car->getComponent<NewCarUserControl>();
    const float packSeconds = control ? control->maxBoostTime : 0.0f;
    for (const engine::Image* timer : {shieldTimer, nitroTimer})
        if (timer && shown(&timer->object())) {
            view.protectedNow = true;
            view.protectionLeft = std::max(view.protectionLeft, timer->fillAmount() * packSeconds);
        }

    for (engine::Object* obstacle : world.findAllWithTag(engine::tags::Obstacle)) {
        if (!obstacle->activeInHierarchy()) continue;
        const Placed& where = placed(*obstacle);
        double ahead = where.along - along;
        if (loops_ && ahead < -0.5 * laneLength_) ahead += laneLength_;
        ahead -= kCarHalfLength;
        // Still beside the car counts: it can be hit until it is behind.
        if (ahead < -2.0 * kCarHalfLength || ahead > sight_) continue;
        view.obstacles.push_back({ahead, where.across, where.halfWidth});
    }
    std::sort(view.obstacles.begin(), view.obstacles.end(),
              [](const SeenObstacle& a, const SeenObstacle& b) { return a.ahead < b.ahead; });
    return view;
}

}  // namespace sim
