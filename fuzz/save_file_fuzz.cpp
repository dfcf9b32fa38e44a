// A save file as found on disk: every record loads or reads as none, and a
// later save keeps what could be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/savefile.h"

namespace {

const std::filesystem::path& directory() {
    static const std::filesystem::path made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-fuzz-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // libFuzzer ends with exit(): the directory goes with the process.
    static const bool cleanedUpAtExit = (std::atexit([] { std::filesystem::remove_all(directory()); }), true);
    (void)cleanedUpAtExit;
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setEcho(false), true);
    (void)quiet;
    for (const auto& entry : std::filesystem::directory_iterator(directory())) std::filesystem::remove_all(entry);
    engine::SaveFile file(directory(), "savedata.json");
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
