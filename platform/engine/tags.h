#pragma once
// The project's tag table, beside the layer table: the names scene data marks objects with.
#include <string_view>

namespace engine::tags {

constexpr std::string_view Player = "Player";      // the player's car root
constexpr std::string_view Obstacle = "Obstacle";  // crashes a car that runs into it
constexpr std::string_view Finish = "Finish";      // the finish line, or a loop's camera marker
constexpr std::string_view AI = "AI";              // the older flow's opponent cars

}  // namespace engine::tags
