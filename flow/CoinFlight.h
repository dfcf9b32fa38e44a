#pragma once
// The reward's coins: scattered around the finish panel, then flown one by
// one to the cash counter's icon, each landing with a punch of the counter,
// the coin sound and its share of the reward counted up. A fixed set of coin
// objects, shown, moved and hidden again.
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/tween.h"

namespace NewCarController {

class CoinFlight {
public:
    std::vector<engine::Ref<engine::Object>> dummyCurrencyImages;
    engine::Ref<engine::Object> targetCurencyImage;
    engine::Ref<tween::TweenAnimation> currencyIndicatorBG;  // its "coinHit" tween punches at each landing
    engine::Ref<engine::AudioSource> cashAS;

    // Flies `array` to `targetPos`, counting `targetScore` up through `count`:
    // an equal share as each coin lands, the rounding remainder right after the
    // last launch. Start it on the component that owns this flight.
    engine::Routine fly(engine::World& world, std::vector<engine::Ref<engine::Object>> array,
                        engine::Ref<engine::Object> targetPos, int targetScore, std::function<void(int)> count);

private:
    void land(engine::Object& coin);
};

}  // namespace NewCarController
