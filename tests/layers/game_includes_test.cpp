// The game reaches the engine only through platform/: a game or content file
// that includes the engine's own code or the libraries behind it fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The path must begin with a forbidden name, so "engine/..." is caught and "platform/engine/..."
// passes. Only spaces may stand before the #, which keeps includes behind a // out of it.
const std::regex kForbiddenInclude(
    R"(^\s*#\s*include\s*[<"](engine/|SDL|GL/|GLES|AL/|al\.h|alc\.h|bt[A-Z]|Bullet|LinearMath/|sqlite3|emscripten)[^">]*[">])");

// Every "file:line: text" in the folder that includes what it may not.
std::vector<std::string> forbiddenIncludes(const fs::path& folder) {
    std::vector<std::string> found;
    // A folder that does not exist gives an empty list; the iterator would throw on it.
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        // The extension must match exactly, so a .hpp or .inl file is not read.
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number)
            if (std::regex_search(line, kForbiddenInclude))
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(Layers, GameAndContentIncludeOnlyPlatformHeaders) {
    for (const char* folder : {"race", "flow", "garage", "presentation", "legacy", "content", "platform"}) {
        SCOPED_TRACE(folder);
        // Each offending line becomes a failure of its own and the loop goes on, so one run lists
        // them all.
        for (const std::string& include : forbiddenIncludes(fs::path(RACER_SOURCE_DIR) / folder))
            ADD_FAILURE() << include;
    }
}

// Tests the pattern itself, since one that matched nothing would let the test above pass on any
// source. The first list must match, the second must not.
TEST(Layers, TheCheckCatchesEachKindOfForbiddenInclude) {
    for (const char* line : {"#include \"engine/physics/simulation.h\"", "#include <SDL.h>", "#include <GL/gl.h>",
                             "#include <AL/al.h>", "#include <btBulletDynamicsCommon.h>", "#include <sqlite3.h>",
                             "#include <emscripten/html5.h>", "  #  include <LinearMath/btVector3.h>"})
        EXPECT_TRUE(std::regex_search(std::string(line), kForbiddenInclude)) << line;
    for (const char* line : {"#include \"platform/engine/physics.h\"", "#include <glm/glm.hpp>",
                             "#include \"content/generated/Sprites.h\"", "// see engine/physics for why"})
        EXPECT_FALSE(std::regex_search(std::string(line), kForbiddenInclude)) << line;
}

}  // namespace
