// Opening the store on a directory, and what happens when that goes wrong:
// the game always starts, with its saved data if it can and from defaults if not.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/private_directories.h"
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

bool anyExists(const fs::path& base) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path p = base;
        p += suffix;
        if (fs::exists(p, ignored)) return true;
    }
    return false;
}

// "<file>.damaged-<UTC time>", numbered when a copy set aside in the same
// second holds that name.
fs::path freeAsideName(const fs::path& file) {
    fs::path base = file;
    base += ".damaged-" + utcStamp();
    fs::path aside = base;
    for (int n = 1; anyExists(aside); ++n) {
        aside = base;
        aside += "-" + std::to_string(n);
    }
    return aside;
}

// Keeps the damaged file for inspection. Its log goes with it: replayed onto
// a fresh database it would damage that one too.
fs::path moveAside(const fs::path& file) {
    const fs::path aside = freeAsideName(file);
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
    auto connection = openMemoryConnection();
    connection->health = SaveHealth::NotSaving;
    connection->healthReason = reason;
    return connection;
}

// A file we may read but not write still holds the player's progress: show it,
// and say it cannot be saved.
std::unique_ptr<KeyValueStore::Connection> readOnlyInstead(const fs::path& directory, const fs::path& file,
                                                           const std::string& reason) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return inMemoryInstead(directory, reason);
    try {
        auto connection = openReadOnlyCopy(file);
        connection->health = SaveHealth::ReadOnly;
        connection->healthReason = reason;
        log::warning("saved data: " + file.string() + " cannot be written (" + reason +
                     "); progress is loaded but will not be saved this session");
        return connection;
    } catch (const SqliteError& failure) {
        return inMemoryInstead(directory, reason + "; reading it failed too: " + failure.what());
    }
}

// Whether the file was never written after it was made: SQLite made it and the
// game ended before the first write. False when the file system cannot tell.
bool neverWritten(const fs::path& file) {
#ifdef STATX_BTIME
    struct statx status {};
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) return false;
    if (!(status.stx_mask & STATX_BTIME)) return false;
    return status.stx_btime.tv_sec == status.stx_mtime.tv_sec && status.stx_btime.tv_nsec == status.stx_mtime.tv_nsec;
#else
    (void)file;
    return false;
#endif
}

// SQLite takes an empty file for a new database. One left by a game that ended
// before its first save is just that; a player who had progress in it should
// hear that it is gone.
void reportEmptyFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != 0 || error) return;
    if (neverWritten(file))
        log::info("saved data: " + file.string() + " is new and empty; starting a new save in it");
    else
        log::warning("saved data: " + file.string() + " is empty (0 bytes); starting a new save in it");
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
    for (const fs::path& made : createPrivateDirectories(directory, error)) syncDirectory(made.parent_path());
}

std::unique_ptr<KeyValueStore::Connection> openConnectionIn(const fs::path& directory) {
    std::error_code error;
    createDirectoriesDurably(directory, error);
    if (error) return inMemoryInstead(directory, error.message());

    fs::path file = directory / kFileName;
    reportEmptyFile(file);
    try {
        return openFileConnection(file);
    } catch (const SqliteError& failure) {
        if (failure.busy()) return inMemoryInstead(directory, "another copy of the game is using " + file.string());
        if (!failure.damaged()) return readOnlyInstead(directory, file, failure.what());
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

std::unique_ptr<KeyValueStore> KeyValueStore::copiedFrom(const fs::path& directory, const std::string& reason) {
    const fs::path file = directory / kFileName;
    std::unique_ptr<Connection> connection;
    std::error_code error;
    if (fs::is_regular_file(file, error)) {
        try {
            connection = openReadOnlyCopy(file);
        } catch (const SqliteError& failure) {
            log::warning("saved data: " + file.string() + " could not be read (" + failure.what() + ")");
        }
    }
    if (!connection) connection = openMemoryConnection();
    connection->health = SaveHealth::NotSaving;
    connection->healthReason = reason;
    log::warning("saved data: " + reason + "; progress is loaded from " + directory.string() +
                 " but will not be saved this session");
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(connection)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::openIn(const fs::path& directory) {
    std::unique_ptr<KeyValueStore> opened(new KeyValueStore(openConnectionIn(directory)));
    if (opened->persistent()) log::info("saved data: " + opened->file().string());
    return opened;
}

}  // namespace engine
