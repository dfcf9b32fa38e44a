// Opening the store on a directory, and what happens when that goes wrong:
// the game always starts, with its saved data if it can and from defaults if not.
#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <system_error>
#include <vector>

#include "engine/store/connection.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "racer.db";

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Keeps the damaged file for inspection. Its log goes with it: replayed onto
// a fresh database it would damage that one too.
fs::path moveAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged-" + utcStamp();
    fs::rename(file, aside);
    std::error_code ignored;
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = file, to = aside;
        from += companion;
        to += companion;
        if (fs::exists(from, ignored)) fs::rename(from, to, ignored);
    }
    return aside;
}

std::unique_ptr<KeyValueStore::Connection> inMemoryInstead(const fs::path& directory, const std::string& reason) {
    log::warning("saved data: the data directory " + directory.string() + " cannot be written (" + reason +
                 "); progress will not be saved this session");
    return openMemoryConnection();
}

void syncDirectory(const fs::path& directory) {
    int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A directory made on the first launch only survives a power loss once its
// parent's entry is on disk too.
void createDirectoriesDurably(const fs::path& directory, std::error_code& error) {
    std::vector<fs::path> missing;
    for (fs::path p = directory; !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    error.clear();
    if (missing.empty()) return;
    fs::create_directories(directory, error);
    if (error) return;
    for (const fs::path& made : missing) syncDirectory(made.parent_path());
}

std::unique_ptr<KeyValueStore::Connection> openConnectionIn(const fs::path& directory) {
    std::error_code error;
    createDirectoriesDurably(directory, error);
    if (error) return inMemoryInstead(directory, error.message());

    fs::path file = directory / kFileName;
    try {
        return openFileConnection(file);
    } catch (const SqliteError& failure) {
        if (failure.busy()) return inMemoryInstead(directory, "another copy of the game is using " + file.string());
        if (!failure.damaged()) return inMemoryInstead(directory, failure.what());
        fs::path aside;
        try {
            aside = moveAside(file);
        } catch (const fs::filesystem_error& cannotMove) {
            return inMemoryInstead(directory, cannotMove.code().message());
        }
        log::error("saved data: " + file.string() + " is damaged (" + failure.what() + "); moved it to " +
                   aside.string() + " and starting from defaults");
    }
    try {
        return openFileConnection(file);
    } catch (const SqliteError& failure) {
        return inMemoryInstead(directory, failure.what());
    }
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::openIn(const fs::path& directory) {
    std::unique_ptr<KeyValueStore> opened(new KeyValueStore(openConnectionIn(directory)));
    if (opened->persistent()) log::info("saved data: " + opened->file().string());
    return opened;
}

}  // namespace engine
