// Every test process gets a data directory of its own, so tests never touch
// the player's saved game and parallel test processes never share a store.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct IsolatedDataDirectory {
    std::string made;

    IsolatedDataDirectory() {
        if (std::getenv("RACER_DATA_DIR")) return;  // a parent test chose one for us
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        made = pattern;
        setenv("RACER_DATA_DIR", made.c_str(), 1);
    }

    ~IsolatedDataDirectory() {
        if (made.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    }
};

IsolatedDataDirectory g_dataDirectory;

}  // namespace
