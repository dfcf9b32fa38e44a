// Whatever the store file holds, opening it gives a working store: the file
// is used, moved aside as damaged, or left alone with the store in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

// With RACER_FUZZ_WRITE_SEED=DIR, writes a real store file into DIR for the
// seed corpus and exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seedDirectory = std::getenv("RACER_FUZZ_WRITE_SEED")) {
        {
            auto store = engine::KeyValueStore::openIn(seedDirectory);
            store->setInt("CashLeft", 730);
            store->setInt("CurrentLevelIndex", 3);
            store->setText("PlayerName", "Red Rocket");
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::setEcho(false), true);
    (void)quiet;
    // libFuzzer ends with exit(), which removes the directory with the static.
    static const testsupport::ScratchDirectory scratch("racer-fuzz-store");
    scratch.empty();  // nothing left from the input before
    const std::filesystem::path& directory = scratch.path();
    std::ofstream(directory / "racer.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto store = engine::KeyValueStore::openIn(directory);
    (void)store->getInt("CashLeft", 50);
    (void)store->getText("name", "");
    const bool saved = store->setInt("CashLeft", 75);
    if (saved && store->getInt("CashLeft", 50) != 75) std::abort();
    if (store->persistent() && !saved) std::abort();  // a store opened on disk takes a write
    engine::log::clear();
    return 0;
}
