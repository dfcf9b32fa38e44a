#pragma once
// A race time as the interface shows it: minutes, seconds and hundredths.
#include <string>

namespace NewCarController {

std::string raceClockText(double seconds);

}  // namespace NewCarController
