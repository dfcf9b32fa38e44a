// The game's folders stand in one line, each including only those below it:
// garage (the saved data) at the bottom, then race, presentation, flow and
// legacy, with content and app above them all. An include against that order
// fails here, naming the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder may include besides itself.
const std::map<std::string, std::set<std::string>> kAllowedIncludes = {
    {"platform", {}},
    {"garage", {"platform"}},
    {"race", {"garage", "platform"}},
    {"presentation", {"race", "garage", "platform"}},
    {"flow", {"presentation", "race", "garage", "platform"}},
    {"legacy", {"flow", "presentation", "race", "garage", "platform"}},
    {"content", {"legacy", "flow", "presentation", "race", "garage", "platform"}},
    {"app", {"content", "legacy", "flow", "presentation", "race", "garage", "platform"}},
};

const std::regex kFolderInclude(R"(^\s*#\s*include\s*"([^/"]+)/)");

// Every "name:line: text" in these lines of a file in `folder` that includes a
// folder the order does not allow it.
std::vector<std::string> includesAgainstTheOrder(const std::string& folder, const std::string& name,
                                                 std::istream& lines) {
    std::vector<std::string> found;
    const std::set<std::string>& allowed = kAllowedIncludes.at(folder);
    std::string line;
    std::smatch match;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!std::regex_search(line, match, kFolderInclude)) continue;
        const std::string target = match[1];
        // Only the ordered folders: engine/ and the libraries have their own test.
        if (target == folder || !kAllowedIncludes.count(target) || allowed.count(target)) continue;
        found.push_back(name + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

std::vector<std::string> includesAgainstTheOrder(const std::string& folder, const std::string& line) {
    std::istringstream lines(line);
    return includesAgainstTheOrder(folder, folder + "/Planted.cpp", lines);
}

TEST(FolderOrder, NoFolderIncludesOneAboveIt) {
    for (const auto& [folder, allowed] : kAllowedIncludes) {
        const fs::path root = fs::path(RACER_SOURCE_DIR) / folder;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream file(entry.path());
            for (const std::string& include : includesAgainstTheOrder(folder, entry.path().string(), file))
                ADD_FAILURE() << include;
        }
    }
}

TEST(FolderOrder, TheCheckCatchesAPlantedIncludeAgainstTheOrder) {
    struct Case {
        const char* folder;
        const char* line;
        bool caught;
    };
    for (const Case c : {
             Case{"race", "#include \"flow/UIManager.h\"", true},
             Case{"race", "  #  include \"presentation/CarAudioController.h\"", true},
             Case{"garage", "#include \"race/CarWheel.h\"", true},
             Case{"garage", "#include \"flow/InputManager.h\"", true},
             Case{"presentation", "#include \"flow/GameManager.h\"", true},
             Case{"flow", "#include \"legacy/CarManager.h\"", true},
             Case{"legacy", "#include \"content/GameScenes.h\"", true},
             Case{"content", "#include \"app/cli/options.h\"", true},
             Case{"race", "#include \"garage/GameData.h\"", false},
             Case{"race", "#include \"race/CarState.h\"", false},
             Case{"presentation", "#include \"race/CarEffects.h\"", false},
             Case{"legacy", "#include \"flow/InputManager.h\"", false},
             Case{"race", "// race/ never includes \"flow/UIManager.h\"", false},
             Case{"race", "#include <glm/glm.hpp>", false},
         }) {
        SCOPED_TRACE(std::string(c.folder) + ": " + c.line);
        EXPECT_EQ(includesAgainstTheOrder(c.folder, c.line).size(), c.caught ? 1u : 0u);
    }
}

}  // namespace
