#pragma once
// Directories for the player's own data: saves and replays are nobody
// else's to read, whatever the umask.
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

// Makes `directory` and its missing parents, each 0700. Returns the
// directories it made, outermost first; sets `error` when `directory` is not a
// directory afterwards.
std::vector<std::filesystem::path> createPrivateDirectories(const std::filesystem::path& directory,
                                                            std::error_code& error);

}  // namespace engine
