#include "app/sim/drivers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "app/sim/road_view.h"
#include "flow/InputManager.h"
#include "flow/KeyboardGamepadInput.h"
#include "platform/engine/random.h"

namespace sim {

namespace {

using engine::Key;

// A player reads obstacles on a phone screen up to about this far ahead.
constexpr double kSightMetres = 110.0;
// How far the car goes either side of its lane: a key held long enough stops there.
constexpr float kReach = 4.0f;
constexpr float kCarHalfWidth = 1.0f;
constexpr float kHugging = 2.5f;
constexpr float kPassingRoom = 0.35f;   // metres a driver wants between the car and an obstacle
constexpr float kSidewaysSpeed = 2.0f;  // metres per second across the road at speed, as it feels
constexpr float kSettled = 0.005f;      // metres a frame: the car has stopped sliding
constexpr int kSettledFrames = 15;
constexpr double kNothing = std::numeric_limits<double>::infinity();
// A stretch is busy when this many obstacles stand within the car's reach in the next few seconds of road:
// more than a player at the steer driver's pace trusts to weave through.
constexpr int kBusyStretchObstacles = 3;
constexpr double kBusyStretchSeconds = 3.0;

// Presses and releases so that exactly the wanted keys are held.
class Keys {
public:
    void set(engine::Input& input, Key key, bool wanted) {
        bool& held = held_[static_cast<std::size_t>(key)];
        if (wanted && !held) input.keyDown(key);
        if (!wanted && held) input.keyUp(key);
        held = wanted;
    }
    void press(engine::Input& input, Key key) {
        set(input, key, false);
        input.keyDown(key);
        input.keyUp(key);
    }

private:
    bool held_[static_cast<std::size_t>(Key::Count)] = {};
};

class HoldDriver : public Driver {
public:
    void drive(engine::World& world, engine::Input& input, float frameTime) override {
        const RoadView view = watcher_.look(world, frameTime);
        // Space starts the race from the menu and, held, drives.
        keys_.set(input, Key::Space, view.onMenu || view.racing);
    }

private:
    RoadWatcher watcher_{kSightMetres};
    Keys keys_;
};

struct Style {
    float reaction = 0.35f;
    float lateStart = 0.6f;   // the start of a move comes up to this share of the reaction late...
    float earlyStart = 0.2f;  // ... or this share early
    bool plansAhead = false;  // weighs every obstacle in sight and the road it crosses on the way
    bool usesPacks = false;   // fires the packs it owns (a fresh save owns none)
};

// Lines are chosen with room to spare; a crash is only what would touch.
bool blocks(const SeenObstacle& obstacle, float line, float room = kPassingRoom) {
    return std::fabs(obstacle.across - line) < obstacle.halfWidth + kCarHalfWidth + room;
}

class SteeringDriver : public Driver {
public:
    SteeringDriver(Style style, std::uint64_t seed) : style_(style), dice_(seed * 0x9E3779B97F4A7C15ull + 7) {}

    void drive(engine::World& world, engine::Input& input, float frameTime) override {
        const RoadView view = watcher_.look(world, frameTime);
        keys_.set(input, Key::Space, view.onMenu || view.racing);
        if (!view.racing) {
            releaseSteering(input);
            return;
        }
        clock_ += frameTime;
        if (tapFrames_ == 0 && !move_) noticeWhereTheCarIs(view);
        if (style_.usesPacks) firePackIfNeeded(input, view);
        decide(view);
        if (move_ && clock_ >= move_->at) startMove(world, move_->line);
        steerTap(input);
    }

private:
    struct Move {
        double at = 0.0;
        float line = 0.0f;
    };

    std::vector<SeenObstacle> dangers(const RoadView& view) const {
        std::vector<SeenObstacle> out;
        const double safe = view.protectedNow ? view.protectionLeft * view.carSpeed - 5.0 : -kNothing;
        for (const SeenObstacle& o : view.obstacles)
            if (o.ahead > safe) out.push_back(o);
        return out;
    }

    // Distance to the first obstacle on a line; with planning, also what the car slides past on the way there.
    double firstBlock(const std::vector<SeenObstacle>& seen, const RoadView& view, float line,
                      float room = kPassingRoom) const {
        const float from = view.carAcross;
        const double speed = std::max(10.0f, view.carSpeed);
        for (const SeenObstacle& o : seen) {
            if (blocks(o, line, room)) return o.ahead;
            if (!style_.plansAhead) continue;
            // Where the car will be across the road when it comes level with this obstacle.
            const double seconds = std::max(0.0, o.ahead) / speed - style_.reaction;
            const float travelled = static_cast<float>(std::max(0.0, seconds) * kSidewaysSpeed);
            const float step = std::clamp(line - from, -travelled, travelled);
            if (blocks(o, from + step, room)) return o.ahead;
        }
        return kNothing;
    }

    void decide(const RoadView& view) {
        const std::vector<SeenObstacle> seen = dangers(view);
        const float heading = move_ ? move_->line : line_;
        const double onLine = firstBlock(seen, view, heading);
        if (onLine == kNothing) return;
        float best = heading;
        double bestClear = onLine;
        for (const float line : lines()) {
            const double clear = firstBlock(seen, view, line);
            const bool nearer = std::fabs(line - view.carAcross) < std::fabs(best - view.carAcross);
            if (clear > bestClear + 1.0 || (clear == bestClear && clear == kNothing && nearer)) {
                best = line;
                bestClear = clear;
            }
        }
        if (best == heading) return;
        const float error = dice_.range(-style_.earlyStart, style_.lateStart);
        move_ = Move{clock_ + style_.reaction * (1.0f + error), best};
    }

    // Where the driver puts the car: the middle of its lane or either edge of its reach, and for a
    // driver who plans, also just beside whatever stands on the lane.
    std::vector<float> lines() const {
        if (style_.plansAhead) return {0.0f, -kReach, kReach, -kHugging, kHugging};
        return {0.0f, -kReach, kReach};
    }

    void firePackIfNeeded(engine::Input& input, const RoadView& view) {
        if (view.protectedNow || (view.nitroPacks <= 0 && view.shieldPacks <= 0)) return;
        if (style_.plansAhead ? crashCannotBeSteeredAway(view) : busyStretchAhead(view))
            keys_.press(input, view.shieldPacks > 0 ? Key::S : Key::N);
    }

    // What a player who reacts slowly does with a pack: fires it going into a stretch crowded with obstacles.
    bool busyStretchAhead(const RoadView& view) const {
        const double stretch = kBusyStretchSeconds * std::max(10.0f, view.carSpeed);
        const auto inReach = [&](const SeenObstacle& o) {
            return o.ahead > 0.0 && o.ahead < stretch && std::fabs(o.across) < kReach + o.halfWidth + kCarHalfWidth;
        };
        return std::count_if(view.obstacles.begin(), view.obstacles.end(), inReach) >= kBusyStretchObstacles;
    }

    // The expert fires one only at the last moment before an obstacle that no move gets the car clear of.
    bool crashCannotBeSteeredAway(const RoadView& view) const {
        const std::vector<SeenObstacle> seen = dangers(view);
        const float heading = move_ ? move_->line : line_;
        // A car that settled a little short of a line beside an obstacle still passes it.
        const double hit = firstBlock(seen, view, heading, 0.0f);
        if (hit == kNothing) return false;
        // Time left before the nose reaches it, against the time any move needs to get clear.
        const double seconds = hit / std::max(1.0f, view.carSpeed);
        double quickest = kNothing;
        for (const float line : lines())
            if (firstBlock(seen, view, line) > hit + 1.0)
                quickest =
                    std::min(quickest, double{style_.reaction + std::fabs(line - view.carAcross) / kSidewaysSpeed});
        // Fired at the last moment, so that the pack lasts past what it is for.
        return quickest >= seconds * 0.9 && seconds <= 0.6;
    }

    void startMove(engine::World& world, float line) {
        move_.reset();
        const float distance = line - line_;
        line_ = line;
        if (std::fabs(distance) < 0.2f) return;
        tapKey_ = distance > 0.0f ? Key::Right : Key::Left;
        tapFrames_ = framesFor(world, std::fabs(distance), std::fabs(line) >= kReach);
    }

    // A held key swings the steering over at a steady pace and every frame it is held moves the
    // car's line a little further: the player knows by feel how long a tap takes for a distance.
    static int framesFor(engine::World& world, float distance, bool toTheEdge) {
        const auto* keys = world.findFirst<NewCarController::KeyboardGamepadInput>();
        const auto* touch = world.findFirst<NewCarController::InputManager>();
        const float rate =
            (keys ? keys->keys.keySteerRatePerSensitivity : 1.5f) * (touch ? touch->m_InputSensitivity : 1.5f) / 60.0f;
        float moved = 0.0f, swing = 0.0f;
        int frames = 0;
        const float wanted = toTheEdge ? distance + 0.6f : distance;
        while (frames < 120) {
            const float next = std::min(1.0f, swing + rate);
            if (!toTheEdge && std::fabs(moved + next - wanted) > std::fabs(moved - wanted)) break;
            swing = next;
            moved += swing;
            ++frames;
            if (toTheEdge && moved >= wanted) break;
        }
        return frames;
    }

    void steerTap(engine::Input& input) {
        keys_.set(input, Key::Left, tapFrames_ > 0 && tapKey_ == Key::Left);
        keys_.set(input, Key::Right, tapFrames_ > 0 && tapKey_ == Key::Right);
        if (tapFrames_ > 0) --tapFrames_;
    }

    void releaseSteering(engine::Input& input) {
        tapFrames_ = 0;
        move_.reset();
        keys_.set(input, Key::Left, false);
        keys_.set(input, Key::Right, false);
    }

    // A tap seldom lands the car exactly where it was meant to; once it has stopped sliding the
    // driver takes its line from where the car is.
    void noticeWhereTheCarIs(const RoadView& view) {
        if (std::fabs(view.carAcross - lastAcross_) < kSettled)
            ++stillFrames_;
        else
            stillFrames_ = 0;
        lastAcross_ = view.carAcross;
        if (stillFrames_ >= kSettledFrames && std::fabs(view.carAcross - line_) > 0.4f)
            line_ = std::clamp(view.carAcross, -kReach, kReach);
    }

    Style style_;
    engine::Random dice_;
    RoadWatcher watcher_{kSightMetres};
    Keys keys_;
    double clock_ = 0.0;
    float line_ = 0.0f;  // where the driver has steered the car to
    std::optional<Move> move_;
    Key tapKey_ = Key::Right;
    int tapFrames_ = 0;
    float lastAcross_ = 0.0f;
    int stillFrames_ = 0;
};

}  // namespace

const std::vector<std::string>& driverNames() {
    static const std::vector<std::string> names = {"hold", "steer", "expert"};
    return names;
}

std::unique_ptr<Driver> makeDriver(const DriverSettings& settings) {
    if (settings.name == "hold") return std::make_unique<HoldDriver>();
    if (settings.name == "steer") {
        Style style;
        style.reaction = settings.reactionSeconds;
        style.usesPacks = true;
        return std::make_unique<SteeringDriver>(style, settings.seed);
    }
    if (settings.name == "expert") {
        Style style;
        style.reaction = 0.1f;
        style.lateStart = 0.3f;
        style.earlyStart = 0.0f;
        style.plansAhead = true;
        style.usesPacks = true;
        return std::make_unique<SteeringDriver>(style, settings.seed);
    }
    throw std::invalid_argument("no driver named '" + settings.name + "'");
}

}  // namespace sim
