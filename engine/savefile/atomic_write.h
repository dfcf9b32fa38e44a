#pragma once
// Replaces a file's contents so that a crash at any moment leaves either the
// old file or the new one: temporary file, flush, fsync, rename, fsync of the
// directory. The file and any directory made for it are its owner's only
// (0600 and 0700).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::savefile_detail {

// An empty string on success, else what failed.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace engine::savefile_detail
