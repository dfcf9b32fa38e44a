#pragma once
// Frame times kept for a summary at exit: the median and the 99th percentile.
#include <cstddef>
#include <string>
#include <vector>

namespace engine::sdl {

class FrameStats {
public:
    FrameStats() { millis_.reserve(1 << 16); }
    void add(double milliseconds) { millis_.push_back(milliseconds); }
    std::size_t count() const { return millis_.size(); }
    // The value below which the fraction of frames lies (nearest rank); 0 when empty.
    double percentile(double fraction) const;
    double median() const { return percentile(0.5); }
    std::string summary(const std::string& what) const;

private:
    std::vector<double> millis_;
};

}  // namespace engine::sdl
