#pragma once
// What a player sees of a race on the screen, measured in the player's lane:
// the car, the obstacles standing ahead within sight, the race pages and the
// consumable counts on the HUD. Simulated drivers decide from this alone.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"

class TrackSpline;

namespace sim {

struct SeenObstacle {
    double ahead = 0.0;      // metres along the lane from the car's nose to the obstacle
    float across = 0.0f;     // metres right of the player's lane
    float halfWidth = 0.0f;  // across the road, the whole sweep of a turning bar
};

struct RoadView {
    bool onMenu = false;  // the menu page waits for the start
    bool racing = false;
    bool finished = false;
    float carAcross = 0.0f;               // metres right of the player's lane
    float carSpeed = 0.0f;                // metres per second along the lane, as the road rushes by
    std::vector<SeenObstacle> obstacles;  // nearest first
    int nitroPacks = 0;
    int shieldPacks = 0;
    bool protectedNow = false;    // a shield or a boost is running: obstacles are harmless
    float protectionLeft = 0.0f;  // seconds, from the countdown on the HUD
};

// Keeps what it has measured of the track between frames (the obstacles do
// not move along the road), so looking costs little after the first frame.
class RoadWatcher {
public:
    explicit RoadWatcher(double sightMetres) : sight_(sightMetres) {}
    RoadView look(engine::World& world, float frameTime);

private:
    struct Placed {
        double along = 0.0;  // metres along the player's lane
        float across = 0.0f;
        float halfWidth = 0.0f;
    };
    const Placed& placed(engine::Object& obstacle);
    void forgetTrack();

    double sight_;
    engine::Ref<TrackSpline> lane_;  // empty once its scene is gone
    double laneLength_ = 0.0;
    bool loops_ = false;
    std::unordered_map<const engine::Object*, Placed> obstacles_;
    double carAlong_ = 0.0;
    bool seenCar_ = false;
};

}  // namespace sim
