/*
 * Checks which directory is chosen for saved data from the command line and the environment. Each
 * row of the table sets up both, and the one test body compares the result with the expected path.
 * The environment belongs to the whole process, so the fixture saves it before each case and puts
 * it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/engine/store.h"

namespace {

// For the two variables a null pointer means unset and an empty string means set but empty; the
// rows rely on the difference.
struct Case {
    const char* name;
    std::vector<const char*> arguments;
    const char* racerDataDir;
    const char* xdgDataHome;
    const char* expected;
};

class DataDirectoryTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Copies the text, because a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, so it is unset again and not left empty.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        // Fixes the fallback, so rows without a usable option or variable expect
        // /home/player/.local/share/racer on any machine.
        setenv("HOME", "/home/player", 1);
    }
    void TearDown() override {
        // Relies on the values having been saved in the order of the names.
        for (std::size_t i = 0; i < saved_.size(); ++i)
            saved_[i] ? setenv(kVariables[i], saved_[i]->c_str(), 1) : unsetenv(kVariables[i]);
    }
    static void set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

    static constexpr const char* kVariables[] = {"RACER_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_P(DataDirectoryTest, PicksTheDirectory) {
    const Case& c = GetParam();
    set("RACER_DATA_DIR", c.racerDataDir);
    set("XDG_DATA_HOME", c.xdgDataHome);
    // The first argument is the program's own name, so a row lists only what follows it.
    std::vector<const char*> argv{"racer"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(engine::dataDirectory(static_cast<int>(argv.size()), argv.data()), std::filesystem::path(c.expected));
}

// The rows give the order: the option, then RACER_DATA_DIR, both used as they are, then
// XDG_DATA_HOME with racer appended, then the home directory. An empty or unusable source falls
// through to the next. The row's name becomes part of the test name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryTest,
    ::testing::Values(
        Case{"OptionWins", {"--fullscreen", "--data-dir", "/opt/saves"}, "/env/saves", "/xdg", "/opt/saves"},
        Case{"OptionWithEquals", {"--data-dir=/opt/saves"}, "/env/saves", nullptr, "/opt/saves"},
        Case{"OptionWithoutValueIsIgnored", {"--data-dir"}, nullptr, nullptr, "/home/player/.local/share/racer"},
        Case{"EmptyOptionIsIgnored", {"--data-dir", ""}, "/env/saves", nullptr, "/env/saves"},
        Case{"EmptyOptionWithEqualsIsIgnored", {"--data-dir="}, nullptr, nullptr, "/home/player/.local/share/racer"},
        Case{"EnvironmentOverXdg", {}, "/env/saves", "/xdg", "/env/saves"},
        Case{"XdgDataHome", {}, nullptr, "/xdg", "/xdg/racer"},
        Case{"RelativeXdgIsIgnored", {}, nullptr, "relative", "/home/player/.local/share/racer"},
        Case{"EmptyVariablesAreIgnored", {}, "", "", "/home/player/.local/share/racer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
