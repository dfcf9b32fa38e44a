#pragma once
// The level file: a JSON description of one track, read into plain data that
// the level template builder turns into scene objects.
//
//   {
//     "name": "Harbour Sprint",
//     "closed": false,            // a loop: the lanes join up at the start
//     "laps": 1,                  // 2 on a loop raced for two laps
//     "road": { "width": 22, "points": [[0,0,0], [0,0,120], ...] },
//     "lanes": [ { "offset": -6 }, { "offset": -2, "player": true }, ... ],
//     "checkpoints": [0.1, 0.3],  // percents along the player's lane
//     "obstacles": [ { "at": 0.25, "offset": 6, "kind": "block",
//                      "trigger": 15 } ],  // removed when the player is 15 m short of it
//     "finish": 0.95              // percent along the road; a loop has none
//   }
//
// Road points are the centre line in world space; lane offsets and obstacle
// offsets are metres to the right of it. A malformed file is reported as one
// LevelFileError naming the file and the field.
//
// The format has limits far past any real level (the shipped ones have under
// ten points and roads under a kilometre) so that a few bytes cannot describe
// a road that the mesh builders cannot hold, or numbers that do not fit a
// float.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/errors.h"

namespace content {

class LevelFileError : public engine::ContentError {
public:
    LevelFileError(const std::string& file, const std::string& field, const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

struct LevelLimits {
    static constexpr std::size_t maxRoadPoints = 1000;
    static constexpr double maxCoordinate = 10000.0;      // metres from the origin, on each axis
    static constexpr double maxRoadLength = 20000.0;      // metres along the centre line
    static constexpr double minPointSpacing = 0.01;       // metres; closer points collapse into one
    static constexpr double maxRoadWidth = 100.0;         // metres
    static constexpr double maxTriggerDistance = 1000.0;  // metres
};

enum class ObstacleKind { Block, Swing, Spin };

struct LaneData {
    float offset = 0.0f;
    bool player = false;
};

struct ObstacleData {
    double at = 0.0;      // percent along the road
    float offset = 0.0f;  // metres right of the centre line
    ObstacleKind kind = ObstacleKind::Block;
    std::optional<float> triggerDistance;  // metres ahead of the obstacle
};

struct LevelData {
    std::string name;
    bool closed = false;
    int laps = 1;
    float roadWidth = 20.0f;
    std::vector<glm::vec3> roadPoints;
    std::vector<LaneData> lanes;
    std::vector<double> checkpoints;
    std::vector<ObstacleData> obstacles;
    std::optional<double> finish;

    std::size_t playerLane() const;
};

// Parses level JSON; `file` names the source in errors.
LevelData parseLevel(std::string_view json, const std::string& file);
LevelData loadLevelFile(const std::filesystem::path& path);

// Where the shipped level files live: $RACER_LEVELS_DIR, else the source tree's content/levels.
std::filesystem::path levelsDirectory();

}  // namespace content
