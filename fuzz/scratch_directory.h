#pragma once
// A directory of the fuzz target's own for the files each input becomes,
// emptied before each input and removed when the process ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

inline const std::filesystem::path& scratchDirectory(const char* name) {
    static const std::filesystem::path made = [name] {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // libFuzzer ends with exit(): the directory goes with the process.
    static const bool cleanedUpAtExit = (std::atexit([] { std::filesystem::remove_all(made); }), true);
    (void)cleanedUpAtExit;
    return made;
}

// The scratch directory with nothing left in it from the input before.
inline const std::filesystem::path& emptiedScratchDirectory(const char* name) {
    const std::filesystem::path& directory = scratchDirectory(name);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) std::filesystem::remove_all(entry);
    return directory;
}

}  // namespace fuzzing
