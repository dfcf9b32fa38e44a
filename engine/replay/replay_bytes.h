#pragma once
// A replay file's bytes, read as a regular file of bounded size: a FIFO, a
// device or a huge file is refused at once instead of blocking or filling
// memory.
#include <filesystem>
#include <string>

namespace engine::replay {

// Throws ReplayError naming the file.
std::string readReplayBytes(const std::filesystem::path& file);

}  // namespace engine::replay
