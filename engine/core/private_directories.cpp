#include "engine/core/private_directories.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace engine {

std::vector<std::filesystem::path> createPrivateDirectories(const std::filesystem::path& directory,
                                                            std::error_code& error) {
    error.clear();
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = directory; !p.empty() && !std::filesystem::exists(p, error); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    std::reverse(missing.begin(), missing.end());
    std::vector<std::filesystem::path> made;
    for (const std::filesystem::path& p : missing) {
        if (::mkdir(p.c_str(), 0700) == 0) {
            made.push_back(p);
        } else if (errno != EEXIST) {
            error.assign(errno, std::system_category());
            return made;
        }
    }
    if (!std::filesystem::is_directory(directory, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return made;
}

}  // namespace engine
