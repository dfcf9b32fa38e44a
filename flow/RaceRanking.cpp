#include "flow/RaceRanking.h"

#include <utility>

#include "race/CarSplineMover.h"

namespace NewCarController {

float RaceRanking::progress(const CarSplineMover& car, bool countLaps) {
    const float lap = countLaps ? static_cast<float>(car.currentLaps) : 0.0f;
    return (lap + car.percentageOfTrackDone) * 100.0f;
}

int RaceRanking::rank(std::vector<engine::Ref<CarSplineMover>>& cars, bool countLaps) {
    // An insertion sort: stable, and the few cars need no scratch memory.
    // A missing car (destroyed under us) sorts last rather than stopping the ranking.
    auto progressOf = [countLaps](const engine::Ref<CarSplineMover>& car) {
        const CarSplineMover* mover = car.ptr();
        return mover ? progress(*mover, countLaps) : -1.0f;
    };
    for (std::size_t i = 1; i < cars.size(); ++i) {
        for (std::size_t j = i; j > 0 && progressOf(cars[j - 1]) < progressOf(cars[j]); --j)
            std::swap(cars[j - 1], cars[j]);
    }
    int playerRank = 1;
    bool playerSeen = false;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarSplineMover* mover = cars[i].ptr();
        if (!mover) continue;
        mover->myRank = static_cast<int>(i) + 1;
        if (mover->isPlayer && !playerSeen) {
            playerRank = mover->myRank;
            playerSeen = true;
        }
    }
    return playerRank;
}

}  // namespace NewCarController
