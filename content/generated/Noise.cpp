/*
 * Hashes lattice points to repeatable values and blends the four around a position into smooth,
 * tiling noise.
 */
#include "content/generated/Noise.h"

#include <cmath>

namespace content::generated {

float latticeHash(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float valueNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int cx, int cy) {
        // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3.
        // The period must not be zero.
        return latticeHash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    // Easing flattens the slope at lattice points, so cells join without creases: 0.25 becomes
    // 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace content::generated
