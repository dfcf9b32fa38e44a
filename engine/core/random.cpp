/*
 * Draws repeatable numbers from a single 64-bit state: the same seed and calls give the same
 * sequence.
 */
#include "platform/engine/random.h"

namespace engine {

void Random::setSeed(std::uint64_t seed) { state_ = seed; }

// splitmix64: small, fast and the same on every platform.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // max is excluded: range(3, 6) gives 3, 4 or 5. Subtracting in 64 bits keeps the widest int
    // ranges from overflowing.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

// Both 0 and 1 can come out.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
