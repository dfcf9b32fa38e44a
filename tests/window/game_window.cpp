#include "tests/window/game_window.h"

#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace game_window {

// The GL driver is unloaded before the leak check runs, so its few
// allocations cannot be told apart from ours; the headless suites check ours.
RunResult runGame(const std::string& environment, const std::string& arguments, const fs::path& outputFile) {
    const std::string command = environment + " ASAN_OPTIONS=detect_leaks=0 '" RACER_BINARY_DIR "/racer' " + arguments +
                                " > '" + outputFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

double Picture::share(float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& test) const {
    int hits = 0, total = 0;
    // The end row and column are left out, so 0.5 to 1.0 of a 450-pixel height covers rows 225 to
    // 449. Fractions must stay within 0 to 1, since the index is not checked.
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
        for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
            const unsigned char* p = &rgb[static_cast<std::size_t>(y * width + x) * 3];
            hits += test(p[0], p[1], p[2]) ? 1 : 0;
            ++total;
        }
    // A box that covers no pixel gives 0 instead of dividing by zero.
    return total ? static_cast<double>(hits) / total : 0.0;
}

double Picture::brightness(float x0, float y0, float x1, float y1) const {
    double sum = 0.0;
    int total = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
        for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
            const unsigned char* p = &rgb[static_cast<std::size_t>(y * width + x) * 3];
            // The channels weigh the same, so pure red (255, 0, 0) counts as 85.
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++total;
        }
    return total ? sum / total : 0.0;
}

Picture load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    // The final 3 asks for three channels whatever the file holds, matching the three-byte step
    // used when measuring.
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (data) {
        picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    return picture;
}

ScratchDirectory::ScratchDirectory() {
    // The process id keeps parallel runs apart. The test name needs a running test, because
    // current_test_info is null outside one.
    path = fs::temp_directory_path() / ("racer-window-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
}

ScratchDirectory::~ScratchDirectory() { fs::remove_all(path); }

}  // namespace game_window
#endif
