#include "app/sim/simulation.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "content/GameScenes.h"
#include "flow/GameManager.h"
#include "flow/RaceRecording.h"
#include "garage/GameData.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/store.h"
#include "platform/engine/tags.h"
#include "platform/splines.h"
#include "race/CarSplineMover.h"
#include "race/ConsumableKinds.h"
#include "race/NewCarUserControl.h"

namespace sim {

namespace {

// Watches the cars frame by frame: crashes, the race time each one reached
// the player's finish, and the latest standings while the race scene lives.
class RaceWatch {
public:
    void afterFrame(engine::World& world) {
        const auto* race = NewCarController::RaceRecording::instance.ptr();
        const std::vector<CarSplineMover*> movers = world.findAll<CarSplineMover>();
        if (!race || movers.empty()) return;
        if (race_.ptr() != race) restart(race);
        const auto* manager = NewCarController::GameManager::instance.ptr();
        const bool loops = manager && manager->isBossLevel;
        if (!finishLine_) finishLine_ = finishLine(world, loops);
        // The race clock stops at the player's finish; the cars behind are timed on past it.
        if (race->finished() && !finishedAt_) {
            finishedAt_ = race->raceTime();
            finishedAtWorld_ = world.time().time;
        }
        const double now = race->finished() ? *finishedAt_ + (world.time().time - *finishedAtWorld_) : race->raceTime();

        now_ = now;
        watchPacks(manager, race->raceTime());

        cars_.resize(movers.size());
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const CarSplineMover& mover = *movers[i];
            Car& car = cars_[i];
            car.result.player = mover.isPlayer;
            car.result.name = mover.isPlayer ? "player" : "ai " + std::to_string(aiNumber(i, movers));
            car.result.rank = mover.myRank;
            car.result.laps = mover.currentLaps;
            const bool crashed = mover.currentCarState == CarState::Crushed;
            if (crashed && !car.crashed) ++car.result.crashes;
            car.crashed = crashed;
            if (car.result.finishTime) continue;
            if (mover.isPlayer) {
                if (race->finished()) car.result.finishTime = now;
                continue;
            }
            // An AI car finishes where the player's finish is, measured on the player's lane; on a loop at
            // its own second lap's end, as the player does.
            const bool past =
                loops ? mover.currentLaps >= 2 : finishLine_ && mover.percentageOfTrackDone >= *finishLine_;
            if (past) car.result.finishTime = now;
        }
        raceSeconds_ = race->raceTime();
        finished_ = race->finished();
        if (finished_) ++framesSinceFinish_;
    }

    // A driven race waits a little longer, to time the opponents close behind.
    explicit RaceWatch(int settleFrames) : settleFrames_(settleFrames) {}
    bool settled() const { return finished_ && framesSinceFinish_ > settleFrames_; }
    bool finished() const { return finished_; }
    // Every opponent home and the player still out well after the last of them.
    bool farBehindTheField() const {
        if (finished_ || cars_.empty()) return false;
        double lastHome = 0.0;
        for (const Car& car : cars_) {
            if (car.result.player) continue;
            if (!car.result.finishTime) return false;
            lastHome = std::max(lastHome, *car.result.finishTime);
        }
        return now_ - lastHome > kBehindTheField;
    }
    const std::vector<PackFired>& packsFired() const { return packsFired_; }
    double raceSeconds() const { return raceSeconds_; }
    std::vector<CarResult> results() const {
        std::vector<CarResult> out;
        for (const Car& car : cars_) out.push_back(car.result);
        return out;
    }

private:
    struct Car {
        CarResult result;
        bool crashed = false;
    };
    // A pack shows as the player's boost or shield coming on.
    void watchPacks(const NewCarController::GameManager* manager, double raceTime) {
        const NewCarUserControl* control = manager ? manager->myPlayerCarControl.ptr() : nullptr;
        const CarSplineMover* mover = manager ? manager->playerSplineMover.ptr() : nullptr;
        if (!control || !mover) return;
        const double at = mover->currentLaps + double{mover->percentageOfTrackDone};
        if (control->isInBoost && !boosting_) packsFired_.push_back({"nitro", at, raceTime});
        if (control->isInShield && !shielded_) packsFired_.push_back({"shield", at, raceTime});
        boosting_ = control->isInBoost;
        shielded_ = control->isInShield;
    }
    static int aiNumber(std::size_t index, const std::vector<CarSplineMover*>& movers) {
        int number = 0;
        for (std::size_t i = 0; i <= index; ++i)
            if (!movers[i]->isPlayer) ++number;
        return number;
    }
    // The finish gate's place on the player's lane, as the cars' progress measures it.
    static std::optional<double> finishLine(engine::World& world, bool loops) {
        if (loops) return 2.0;
        const engine::Object* finish = world.findWithTag(engine::tags::Finish);
        const auto* manager = NewCarController::GameManager::instance.ptr();
        const CarSplineMover* player = manager ? manager->playerSplineMover.ptr() : nullptr;
        const TrackProjector* projector = player ? player->myTrackProjector.ptr() : nullptr;
        if (!finish || !projector || !projector->spline) return std::nullopt;
        return projector->spline->project(finish->transform().position()).percent;
    }
    void restart(const NewCarController::RaceRecording* race) {
        race_ = const_cast<NewCarController::RaceRecording*>(race);
        cars_.clear();
        finishLine_.reset();
        finishedAt_.reset();
        finishedAtWorld_.reset();
        finished_ = false;
        framesSinceFinish_ = 0;
        packsFired_.clear();
        boosting_ = shielded_ = false;
    }

    engine::Ref<NewCarController::RaceRecording> race_;  // empty once its scene is gone
    std::vector<Car> cars_;
    std::optional<double> finishLine_;
    std::optional<double> finishedAt_, finishedAtWorld_;  // race and world clock at the player's finish
    double raceSeconds_ = 0.0;
    double now_ = 0.0;  // race time, running on past the player's finish
    std::vector<PackFired> packsFired_;
    bool boosting_ = false, shielded_ = false;
    bool finished_ = false;
    int framesSinceFinish_ = 0;
    int settleFrames_;
};

void openSavedGame(const Race& race) {
    if (race.packs && (race.replay || !race.dataDir.empty()))
        throw std::invalid_argument("packs are stocked in a fresh saved game only, never in one on disk");
    if (race.replay) return;  // the playback opens a copy of the replay's own
    if (race.dataDir.empty())
        engine::openStoreInMemory();
    else
        engine::openStoreIn(race.dataDir);
    // Saved as the game's --level saves it: past the last level file the level
    // manager cycles the files.
    if (race.level) GameData::SetCurrentLevelIndex(*race.level - 1);
    if (race.packs)
        for (Consumable kind : consumablesInPlay()) GameData::Set(consumableKind(kind).stock, *race.packs);
}

}  // namespace

Result simulate(Race race) {
    engine::log::clear();
    openSavedGame(race);
    Result result;
    RaceWatch watch(race.driver ? kSettleFrames + 120 : kSettleFrames);
    {
        engine::World world;
        engine::Input& input = world.service<engine::Input>();
        input.setScreenSize(1280,
                            720);  // the window's default size, which scripts are written against
        auto& replays = world.service<engine::replay::Replays>();
        replays.useSeed(race.seed);
        if (!race.dataDir.empty()) replays.readBestRunsFrom(std::filesystem::path(race.dataDir) / "replays");
        content::registerGameScenes(world);

        std::unique_ptr<Driver> driver = race.driver ? makeDriver(*race.driver) : nullptr;
        const auto step = [&](float frameTime) {
            if (race.script) race.script->play(input, world.time().unscaledTime);
            if (driver) driver->drive(world, input, frameTime);
            world.frame(frameTime);
            ++result.frames;
            watch.afterFrame(world);
            if (race.afterFrame) race.afterFrame(world);
        };
        const long limit = race.frames.value_or(kLongestRace);
        if (race.replay) {
            result.replayed = true;
            replays.startPlayback(std::move(*race.replay));
            watch.afterFrame(world);
            while (result.frames < limit) {
                const std::optional<float> frameTime = replays.nextFrameTime();
                if (!frameTime) break;
                step(*frameTime);
            }
            result.replayDrift = replays.firstDrift();
            result.seed = replays.playedBack()->seed;
        } else {
            world.loadSceneNow(content::kStartUpScene);
            while (result.frames < limit && !watch.settled()) {
                step(kFrameTime);
                if (driver && watch.farBehindTheField()) {
                    result.stoppedLast = true;
                    break;
                }
            }
            result.seed = race.seed;
        }
        result.raceStartFrame = replays.raceStartFrame();
        if (const engine::replay::Replay* recorded = replays.current()) {
            result.recorded = *recorded;
            result.level = std::int64_t{recorded->levelIndex} + 1;
        }
        result.cars = watch.results();
        result.packsFired = watch.packsFired();
        result.raceSeconds = watch.raceSeconds();
        result.finished = watch.finished();
        if (race.driver) result.driver = race.driver->name;
        result.cash = GameData::GetCurrentCash();
        result.savedLevel = std::int64_t{GameData::GetCurrentLevelIndex()} + 1;
    }
    for (const engine::LogLine& line : engine::log::lines()) result.log.push_back(line.text);
    engine::closeStore();
    return result;
}

nlohmann::json toJson(const Result& result) {
    nlohmann::json cars = nlohmann::json::array();
    for (const CarResult& car : result.cars)
        cars.push_back({{"name", car.name},
                        {"player", car.player},
                        {"rank", car.rank},
                        {"laps", car.laps},
                        {"finishTime", car.finishTime ? nlohmann::json(*car.finishTime) : nlohmann::json(nullptr)},
                        {"crashes", car.crashes}});
    nlohmann::json out = {{"level", result.level},
                          {"seed", result.seed},
                          {"frames", result.frames},
                          {"raceSeconds", result.raceSeconds},
                          {"finished", result.finished},
                          {"stoppedLast", result.stoppedLast},
                          {"cars", cars},
                          {"player", {{"cash", result.cash}, {"savedLevel", result.savedLevel}}},
                          {"log", result.log}};
    if (!result.driver.empty()) out["driver"] = result.driver;
    nlohmann::json packs = nlohmann::json::array();
    for (const PackFired& pack : result.packsFired)
        packs.push_back({{"kind", pack.kind}, {"at", pack.at}, {"raceTime", pack.raceTime}});
    out["packsFired"] = packs;
    if (result.replayed)
        out["replay"] = {
            {"matchesRecording", !result.replayDrift},
            {"firstDrift", result.replayDrift ? nlohmann::json(*result.replayDrift) : nlohmann::json(nullptr)},
            {"raceStartFrame",
             result.raceStartFrame ? nlohmann::json(*result.raceStartFrame) : nlohmann::json(nullptr)}};
    return out;
}

// Log lines carry paths and the like, which need not be UTF-8: such bytes are
// replaced rather than losing the whole report.
std::string reportText(const Result& result) {
    return toJson(result).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sim
