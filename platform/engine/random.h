#pragma once
// The one seedable random generator: the simulator and the tests replay a race exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    // An integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // A float in [min, max].
    float range(float min, float max);
    // A float in [0, 1].
    float value();

private:
    std::uint64_t next();
    std::uint64_t state_ = 0;
};

Random& random();

}  // namespace engine
