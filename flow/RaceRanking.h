#pragma once
// Who leads: the cars ordered by how far along the track they are, each car's
// rank written on it. A stable order, so cars level with each other keep last
// frame's places and nothing flickers.
#include <vector>

#include "platform/engine/ref.h"

class CarSplineMover;

namespace NewCarController {

class RaceRanking {
public:
    RaceRanking() = delete;

    // Orders `cars` by progress, highest first, and writes every `myRank`.
    // With `countLaps` (a boss race) a car a lap ahead is ahead wherever it is
    // on the lap. Returns the player's rank, 1 when no car is the player's.
    static int rank(std::vector<engine::Ref<CarSplineMover>>& cars, bool countLaps);

    // What the order compares: laps done (when counted) and the lap's fraction, in percent.
    static float progress(const CarSplineMover& car, bool countLaps);
};

}  // namespace NewCarController
