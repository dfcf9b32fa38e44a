#pragma once
// Runs the game executable in a real window (Xvfb in the test command) and
// reads back its screenshots, for the suites that look at what it draws.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game_window {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs `racer` with the arguments (after an optional environment prefix), its output into outputFile.
RunResult runGame(const std::string& environment, const std::string& arguments, const fs::path& outputFile);

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The share of pixels in the box (fractions of the picture, y from the top) that pass the test.
    double share(float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& test) const;
    // The mean brightness (0..255) of the box.
    double brightness(float x0, float y0, float x1, float y1) const;
};

Picture load(const fs::path& file);

inline bool skyBlue(int r, int g, int b) { return b > 150 && b > r + 30 && b >= g; }
inline bool roadGrey(int r, int g, int b) {
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return hi - lo < 30 && hi > 35 && hi < 140;
}
inline bool grass(int r, int g, int b) { return g > r + 25 && g > b + 25; }
// Paint: a strong colour, unlike the grey road, the dark tyres, the grass and the sky.
inline bool carPaint(int r, int g, int b) {
    return std::max({r, g, b}) - std::min({r, g, b}) > 80 && !grass(r, g, b) && !skyBlue(r, g, b);
}
// The interface's gold lettering and bars.
inline bool gold(int r, int g, int b) { return r > 200 && g > 150 && b < 120; }
inline bool white(int r, int g, int b) { return r > 225 && g > 225 && b > 225; }

// A scratch directory for one test, removed at the end.
struct ScratchDirectory {
    fs::path path;
    ScratchDirectory();
    ~ScratchDirectory();
};

}  // namespace game_window
