#pragma once
// The SQLite side of the key/value store: one connection, its settings, the
// entries table and the statements kept ready for reads and writes.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/store.h"

namespace engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // The file is not a database or its content is inconsistent: no retry helps.
    bool damaged() const {
        int primary = code_ & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }

    // Another connection holds the file.
    bool busy() const { return (code_ & 0xff) == SQLITE_BUSY; }

private:
    int code_;
};

struct KeyValueStore::Connection {
    std::filesystem::path file;  // empty in memory
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    bool readFailureLogged = false;
    SaveHealth health = SaveHealth::Saving;
    std::string healthReason;  // for the log: why it is not Saving

    bool persistent() const { return !file.empty(); }
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();
};

// How a commit reaches the disk. The store always uses EveryCommit; Relaxed
// (synchronous=NORMAL) exists so the power-cut harness can show that it bites.
enum class Durability { EveryCommit, Relaxed };

// All throw SqliteError; nothing is left open when they do.
std::unique_ptr<KeyValueStore::Connection> openFileConnection(const std::filesystem::path& file,
                                                              Durability durability = Durability::EveryCommit);
// The file's entries copied into memory, without writing to the file.
std::unique_ptr<KeyValueStore::Connection> openReadOnlyCopy(const std::filesystem::path& file);
std::unique_ptr<KeyValueStore::Connection> openMemoryConnection();

// Tells the commit listener (engine/store/commit_listener.h) of the
// connection's commits. It takes SQLite's WAL hook, so it must come after the
// automatic checkpoint is switched off, which uses the same hook.
void reportCommits(sqlite3* db);

}  // namespace engine
