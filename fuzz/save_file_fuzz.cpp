// A save file as found on disk: every record loads or reads as none, and a
// later save keeps what could be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/savefile.h"
#include "tests/support/scratch_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setEcho(false), true);
    (void)quiet;
    // libFuzzer ends with exit(), which removes the directory with the static.
    static const testsupport::ScratchDirectory scratch("racer-fuzz-save");
    scratch.empty();  // nothing left from the input before
    const std::filesystem::path& directory = scratch.path();
    engine::SaveFile file(directory, "savedata.json");
    std::ofstream(file.path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const char* key : {"CarUpgrades", "Skins", "Levels"}) (void)file.load(key);
    // Part of the input as a record, text that may not be UTF-8 included.
    const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    if (!file.save("Fuzz", nlohmann::json{{"name", text}, {"value", size}})) return 0;
    if (!file.load("Fuzz")) std::abort();  // a record that was saved must load
    engine::log::clear();
    return 0;
}
