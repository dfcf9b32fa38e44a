// The game executable in a real window (Xvfb in the test command): a scripted
// drive ends in a screenshot whose sky, road and car hold plausible colours.
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The GL driver is unloaded before the leak check runs, so its few
// allocations cannot be told apart from ours; the headless suites check ours.
RunResult runGame(const std::string& environment, const std::string& arguments, const fs::path& outputFile) {
    const std::string command = environment + " ASAN_OPTIONS=detect_leaks=0 '" RACER_BINARY_DIR "/racer' " +
                                arguments + " > '" + outputFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The share of pixels in the box (fractions of the picture, y from the top) that pass the test.
    double share(float x0, float y0, float x1, float y1, const std::function<bool(int, int, int)>& test) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[static_cast<std::size_t>(y * width + x) * 3];
                hits += test(p[0], p[1], p[2]) ? 1 : 0;
                ++total;
            }
        return total ? static_cast<double>(hits) / total : 0.0;
    }
};

Picture load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (data) {
        picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    return picture;
}

bool skyBlue(int r, int g, int b) { return b > 150 && b > r + 30 && b >= g; }
bool roadGrey(int r, int g, int b) {
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return hi - lo < 30 && hi > 35 && hi < 140;
}
bool grass(int r, int g, int b) { return g > r + 25 && g > b + 25; }
// Paint: a strong colour, unlike the grey road, the dark tyres, the grass and the sky.
bool carPaint(int r, int g, int b) {
    return std::max({r, g, b}) - std::min({r, g, b}) > 80 && !grass(r, g, b) && !skyBlue(r, g, b);
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: scripts/test.sh runs these under Xvfb";
        dir = fs::temp_directory_path() / ("racer-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "drive.txt") << "# hold to drive, then steer a little either way\n"
                                            "0.3 down 0.5 0.45\n"
                                            "1.5 drag 2.0 0.5 0.45 0.55 0.45\n"
                                            "2.0 drag 2.5 0.55 0.45 0.5 0.45\n";
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

struct DriveCase {
    const char* name;
    const char* window;
    const char* gl;
};

TEST_F(WindowRun, ScriptedDriveShowsSkyRoadAndCar) {
    // Landscape on desktop OpenGL, portrait on OpenGL ES: the same shaders and any aspect.
    for (const DriveCase& c : {DriveCase{"landscape", "800x450", "desktop"}, DriveCase{"portrait", "360x640", "es"}}) {
        SCOPED_TRACE(c.name);
        const fs::path shot = dir / (std::string(c.name) + ".png");
        const RunResult run = runGame("", std::string("--data-dir '") + dir.string() + "' --window " + c.window +
                                              " --gl " + c.gl + " --script '" + (dir / "drive.txt").string() +
                                              "' --screenshot '" + shot.string() + "' --after 3.5",
                                      dir / "output.txt");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Picture picture = load(shot);
        ASSERT_GT(picture.width, 0) << "no readable screenshot";
        const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
        EXPECT_EQ(size, c.window);
        EXPECT_GT(picture.share(0.25f, 0.08f, 0.75f, 0.2f, skyBlue), 0.8) << "the sky at the top";
        EXPECT_GT(picture.share(0.1f, 0.85f, 0.9f, 0.98f, roadGrey), 0.5) << "the road at the bottom";
        EXPECT_GT(picture.share(0.3f, 0.4f, 0.7f, 0.85f, carPaint), 0.005) << "the player's car ahead of the camera";
    }
}

// The menu's showroom: a second camera draws the turning car into its own band
// of the screen, over its own background, and leaves the rest to the race camera.
TEST_F(WindowRun, TheMenuShowsTheShowroomCarInItsWindow) {
    const fs::path shot = dir / "menu.png";
    const RunResult run = runGame("", std::string("--data-dir '") + dir.string() + "' --window 360x640 --screenshot '" +
                                          shot.string() + "' --after 3",
                                  dir / "output.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = load(shot);
    ASSERT_GT(picture.width, 0) << "no readable screenshot";
    // The studio's dark blue, unlike the sky, the road and the grass.
    const auto studio = [](int r, int g, int b) { return b > 50 && b < 90 && r < 45 && g < 55 && b > r + 25; };
    // The window spans 0.35 to 0.6 of the picture from the top; its corners are background.
    EXPECT_GT(picture.share(0.0f, 0.37f, 0.12f, 0.42f, studio), 0.9) << "the showroom's background";
    EXPECT_GT(picture.share(0.3f, 0.4f, 0.7f, 0.58f, carPaint), 0.05) << "the showroom car";
    EXPECT_LT(picture.share(0.0f, 0.65f, 1.0f, 0.75f, studio), 0.05) << "the race camera's view under the window";
    EXPECT_GT(picture.share(0.25f, 0.05f, 0.75f, 0.1f, skyBlue), 0.5) << "the sky above it";
}

TEST_F(WindowRun, NoDisplayIsAClearFailure) {
    const RunResult run = runGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                  "--data-dir '" + dir.string() + "'", dir / "output.txt");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST_F(WindowRun, BadOptionsAreRefusedWithTheUsage) {
    for (const char* arguments : {"--window 12by9", "--render-scale 3", "--level 0", "--bogus"}) {
        SCOPED_TRACE(arguments);
        const RunResult run = runGame("", arguments, dir / "output.txt");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("usage: racer"), std::string::npos) << run.output;
    }
}

}  // namespace
#endif
