#pragma once
// Writes RGBA pixels (rows from the top) as a PNG file.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::sdl {

// False when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine::sdl
