#include "flow/RaceClockText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace NewCarController {

std::string raceClockText(double seconds) {
    const long hundredths = std::lround(std::max(seconds, 0.0) * 100.0);
    char text[32];
    std::snprintf(text, sizeof(text), "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

}  // namespace NewCarController
