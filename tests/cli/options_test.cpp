/*
 * Feeds argument lists to the command-line parser and checks the options or the error text that
 * come back. The parser reports a refusal in the error field of its result, so each test reads
 * either that field or the parsed options. The cases cover refused values, both ways of writing an
 * option, the defaults, and the verbose switch together with the RACER_LOG value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/options.h"

namespace {

// Puts the program name in front, as a real argv has it, and then collects pointers into the
// strings. The list must not change once the pointers are taken, or they could dangle.
cli::ParsedCommandLine parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "racer");
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    return cli::parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One refused command line and a piece of text its error must contain; a row may give the whole
// message or just the telling part.
struct Refusal {
    std::vector<std::string> arguments;
    const char* says;
};

TEST(CommandLine, RefusesWhatIsNotAFiniteNumberInRangeAndNamesTheOption) {
    // The rows try different ways to be wrong: 1e400 is too big for a double, 3s has a tail after
    // the number, 99999999999 does not fit a 32-bit int, and a single dot names a directory rather
    // than a file.
    const Refusal cases[] = {
        {{"--after", "nan"}, "--after needs a number, not 'nan'"},
        {{"--after=inf"}, "--after needs a number"},
        {{"--after", "-1"}, "--after takes 0 to 3600 seconds"},
        {{"--after", "1e400"}, "--after needs a number"},
        {{"--after", "3s"}, "--after needs a number"},
        {{"--render-scale", "nan"}, "--render-scale needs a number"},
        {{"--render-scale=0.1"}, "--render-scale takes 0.25 to 1"},
        {{"--render-scale", ""}, "--render-scale needs a number"},
        {{"--level", "0"}, "--level takes a whole number from 1"},
        {{"--level", "1.5"}, "--level takes a whole number from 1"},
        {{"--level", "-2"}, "--level takes a whole number from 1"},
        {{"--level", "99999999999"}, "--level takes a whole number from 1"},
        {{"--level=nan"}, "--level takes a whole number from 1"},
        {{"--window", "1280x"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "99999999999x720"}, "--window takes WIDTHxHEIGHT"},
        {{"--window=32x32"}, "--window takes WIDTHxHEIGHT"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--script", "."}, "--script needs an input script file; '.' is not one"},
        {{"--script", "/no/such/script"}, "is not one"},
        {{"--gl", "vulkan"}, "--gl takes desktop or es"},
        {{"--stats=yes"}, "--stats takes no value"},
        {{"--level"}, "--level needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const Refusal& c : cases) {
        const cli::ParsedCommandLine parsed = parse(c.arguments);
        // A command line accepted by mistake fails here too, since its empty error contains none
        // of the expected texts.
        EXPECT_NE(parsed.error.find(c.says), std::string::npos)
            << c.arguments.front() << ": got '" << parsed.error << "'";
    }
}

TEST(CommandLine, BothFormsOfEveryOptionAreRead) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "racer_cli_test_script.txt";
    // The script option is refused unless it names a real file, so one is written first. The
    // stream is a temporary that closes at the end of this statement, which puts the text on disk
    // before parsing.
    std::ofstream(script) << "0.5 tap 0.5 0.5\n";
    for (bool joined : {false, true}) {
        // The data directory has a space in it to show that a value is taken whole, whether it is
        // joined with an equals sign or given as its own argument.
        const std::vector<std::pair<std::string, std::string>> given = {{"--level", "3"},
                                                                        {"--data-dir", "/tmp/racer data"},
                                                                        {"--window", "800x600"},
                                                                        {"--render-scale", "0.5"},
                                                                        {"--screenshot", "shot.png"},
                                                                        {"--after", "1.5"},
                                                                        {"--script", script.string()},
                                                                        {"--replay", "race.replay"},
                                                                        {"--gl", "es"}};
        std::vector<std::string> arguments;
        for (const auto& [option, value] : given) {
            if (joined)
                arguments.push_back(option + "=" + value);
            else
                arguments.insert(arguments.end(), {option, value});
        }
        // Switches take no value, so they are written the same way in both rounds.
        arguments.insert(arguments.end(), {"--stats", "--plain-road"});
        const cli::ParsedCommandLine parsed = parse(arguments);
        ASSERT_EQ(parsed.error, "") << joined;
        const cli::Options& o = parsed.options;
        EXPECT_EQ(o.level, 3);
        EXPECT_EQ(o.dataDir, "/tmp/racer data");
        EXPECT_EQ(o.windowWidth, 800);
        EXPECT_EQ(o.windowHeight, 600);
        EXPECT_FLOAT_EQ(o.renderScale, 0.5f);
        EXPECT_EQ(o.screenshotFile, "shot.png");
        EXPECT_DOUBLE_EQ(o.screenshotAfter, 1.5);
        EXPECT_EQ(o.script, script.string());
        EXPECT_EQ(o.replay, "race.replay");
        EXPECT_EQ(o.graphics, cli::GraphicsApi::Es);
        EXPECT_TRUE(o.stats);
        EXPECT_TRUE(o.plainRoad);
    }
    std::filesystem::remove(script);
}

TEST(CommandLine, DefaultsAndTheScreenshotDelay) {
    const cli::ParsedCommandLine none = parse({});
    EXPECT_EQ(none.error, "");
    // Zero means that no level was given; it cannot be mistaken for a choice, because the option
    // accepts only numbers from 1.
    EXPECT_EQ(none.options.level, 0);
    EXPECT_FALSE(none.options.dataDir);
    EXPECT_EQ(none.options.graphics, cli::GraphicsApi::Any);
    // Asking for a screenshot without a delay gives a wait of 3 s.
    EXPECT_DOUBLE_EQ(parse({"--screenshot", "a.png"}).options.screenshotAfter, 3.0);
    // An explicit 0 stays 0 whichever comes first.
    EXPECT_DOUBLE_EQ(parse({"--after", "0", "--screenshot", "a.png"}).options.screenshotAfter, 0.0);
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(CommandLine, VerboseFromTheOptionOrRacerLog) {
    // Passes the RACER_LOG value as the third argument, so the cases need not touch the real
    // environment. The check inside is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    const auto verbose = [](std::vector<std::string> arguments, const char* racerLog) {
        arguments.insert(arguments.begin(), "racer");
        std::vector<const char*> argv;
        for (const std::string& a : arguments) argv.push_back(a.c_str());
        const cli::ParsedCommandLine parsed =
            cli::parseCommandLine(static_cast<int>(argv.size()), argv.data(), racerLog);
        EXPECT_EQ(parsed.error, "");
        return parsed.options.verbose;
    };
    EXPECT_FALSE(verbose({}, nullptr));
    EXPECT_FALSE(verbose({}, ""));
    EXPECT_FALSE(verbose({}, "info"));
    EXPECT_TRUE(verbose({}, "debug"));
    EXPECT_TRUE(verbose({"--verbose"}, nullptr));
    // The option wins over a RACER_LOG value that by itself would leave verbose off.
    EXPECT_TRUE(verbose({"--verbose"}, "info"));

    const char* argv[] = {"racer", "--level", "2"};
    EXPECT_EQ(cli::parseCommandLine(3, argv, "loud").error, "RACER_LOG takes debug or info, not 'loud'");
    EXPECT_EQ(parse({"--verbose=yes"}).error, "--verbose takes no value");
}

}  // namespace
