#pragma once
// Simulated players. Each frame a driver looks at the race as a player sees it
// (RoadView) and answers with the keys a player would press: Space to start
// and drive, Left and Right to move across the road, N for nitro, S for the
// shield.
//
//   hold    holds the accelerator and never steers
//   steer   moves away from an obstacle it sees on its line, after a reaction
//           time with a seeded error in when it starts the move; a shield or
//           nitro it owns it fires going into a stretch crowded with obstacles
//   expert  reacts in 0.1 s, picks a line clear of everything in sight, and
//           fires a shield or nitro it owns when a crash cannot be steered away
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/world.h"

namespace sim {

struct DriverSettings {
    std::string name = "hold";
    float reactionSeconds = 0.35f;  // steer only; expert reacts in 0.1 s
    std::uint64_t seed = 1;
};

class Driver {
public:
    virtual ~Driver() = default;
    // Before each frame: look, then press or release keys on the input.
    virtual void drive(engine::World& world, engine::Input& input, float frameTime) = 0;
};

const std::vector<std::string>& driverNames();
// Throws std::invalid_argument for a name not in driverNames().
std::unique_ptr<Driver> makeDriver(const DriverSettings& settings);

}  // namespace sim
