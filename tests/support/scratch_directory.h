#pragma once
// A fresh directory of one's own under the system's temporary folder, for the
// tests, benchmarks, fuzz targets and harnesses that write files: a unique
// name each time, so runs side by side never share one.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

// Makes "<temporary folder>/<prefix>-XXXXXX"; throws when the system cannot.
inline std::filesystem::path makeScratchDirectory(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a scratch directory " + pattern);
    return pattern;
}

// Owns a scratch directory and removes it, with whatever was left in it, when it goes.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string_view prefix) : path_(makeScratchDirectory(prefix)) {}
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Removes what is in it and keeps the directory.
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry);
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
