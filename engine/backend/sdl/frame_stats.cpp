/*
 * Ranks the recorded frame times on a sorted copy, leaving the samples in arrival order, and
 * formats the figures as one line.
 */
#include "engine/backend/sdl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

double FrameStats::percentile(double fraction) const {
    if (millis_.empty()) return 0.0;
    std::vector<double> sorted = millis_;
    std::sort(sorted.begin(), sorted.end());
    // Rounding up gives a 1-based rank: with 4 frames the median is rank 2, index 1, and fraction
    // 0 is raised to rank 1.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::summary(const std::string& what) const {
    char line[160];
    std::snprintf(line, sizeof line, "%s: median %.2f ms, 99th percentile %.2f ms over %zu frames", what.c_str(),
                  median(), percentile(0.99), count());
    return line;
}

}  // namespace engine::sdl
