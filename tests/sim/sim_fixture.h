#pragma once
// Races of the simulator with every car's body position taken after each frame.
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/sim/simulation.h"
#include "race/CarSplineMover.h"

namespace sim_tests {

// Tap the menu once the start-up card is gone, then hold the finger down to drive.
inline const char* kDriveScript = "2.5 down 0.5 0.4\n2.6 up\n3.0 down 0.5 0.4\n";

inline engine::ScriptedInput script(const std::string& text = kDriveScript) {
    std::istringstream in(text);
    return engine::ScriptedInput::parse(in, "drive script");
}

using Positions = std::vector<std::vector<glm::vec3>>;  // per race frame, per car

// Collects the cars' bodies after every frame that has cars.
inline std::function<void(engine::World&)> recordPositions(Positions& into) {
    return [&into](engine::World& world) {
        std::vector<glm::vec3> frame;
        for (const CarSplineMover* car : world.findAll<CarSplineMover>())
            if (const auto* body = car->carPhysicalBody.ptr()) frame.push_back(body->transform().position());
        if (!frame.empty()) into.push_back(std::move(frame));
    };
}

}  // namespace sim_tests
