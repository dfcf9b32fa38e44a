#include "engine/store/connection.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/engine/log.h"

namespace engine {
namespace {

[[noreturn]] void fail(sqlite3* db, int code, std::string_view doing) {
    std::string message(doing);
    message += ": ";
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code, message);
}

void exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, sql);
}

// Runs a statement that answers with one text (pragmas) and returns it.
std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, sql);
    rc = sqlite3_step(statement);
    std::string answer;
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        if (text)
            answer.assign(reinterpret_cast<const char*>(text),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(db, rc, sql);
    return answer;
}

// A setting that SQLite may silently refuse is read back before we rely on it.
void setAndVerify(sqlite3* db, const char* set, const char* get, std::string_view expected) {
    if (set) exec(db, set);
    std::string actual = queryText(db, get);
    if (actual != expected)
        throw SqliteError(SQLITE_ERROR,
                          std::string(get) + " answered \"" + actual + "\", needed \"" + std::string(expected) + "\"");
}

sqlite3_stmt* prepareKept(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, sql);
    return statement;
}

sqlite3* openDatabase(const std::string& name, int flags, std::unique_ptr<KeyValueStore::Connection>& connection) {
    int rc = sqlite3_open_v2(name.c_str(), &connection->db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) fail(connection->db, rc, "opening " + name);
    return connection->db;
}

// The save is the player's alone, whatever the umask made of it. SQLite gives
// the log files it makes later the database file's mode.
void keepToOwner(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        ::chmod(companion.c_str(), 0600);  // a companion that is not there is fine
    }
}

// Catches damage that opening alone does not notice; the first problem is
// enough to report.
void checkIntegrity(sqlite3* db) {
    std::string check = queryText(db, "PRAGMA quick_check(1)");
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        throw SqliteError(SQLITE_CORRUPT, "integrity check: " + check);
    }
}

void prepareEntries(KeyValueStore::Connection& connection) {
    sqlite3* db = connection.db;
    exec(db,
         "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
         "value NOT NULL) WITHOUT ROWID");
    connection.read = prepareKept(db, "SELECT value FROM entries WHERE key = ?1");
    connection.write = prepareKept(db,
                                   "INSERT INTO entries (key, value) VALUES (?1, ?2) ON "
                                   "CONFLICT (key) DO UPDATE SET value = excluded.value");
}

}  // namespace

std::unique_ptr<KeyValueStore::Connection> openFileConnection(const std::filesystem::path& file,
                                                              Durability durability) {
    auto connection = std::make_unique<KeyValueStore::Connection>();
    sqlite3* db = openDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, connection);
    // SQLite falls back to reading a file it may not write; that is a read-only
    // store, not a saving one.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw SqliteError(SQLITE_READONLY, "opening " + file.string() + ": the file cannot be written");

    keepToOwner(file);

    // A copy of the game that is still shutting down gets a moment to let go of the file.
    sqlite3_busy_timeout(db, 500);
    // One game owns its save file: a second copy must not interleave its
    // progress with ours. Holding the file also spares every read the
    // shared-memory locking (a read costs a fifth as much).
    setAndVerify(db, "PRAGMA locking_mode=EXCLUSIVE", "PRAGMA locking_mode", "exclusive");
    // WAL with a full sync on every commit: a write is on disk when it
    // returns, across a crash or power loss, at the cost of one fsync.
    setAndVerify(db, "PRAGMA journal_mode=WAL", "PRAGMA journal_mode", "wal");
    if (durability == Durability::EveryCommit)
        setAndVerify(db, "PRAGMA synchronous=FULL", "PRAGMA synchronous", "2");
    else
        setAndVerify(db, "PRAGMA synchronous=NORMAL", "PRAGMA synchronous", "1");
    // The automatic checkpoint would stall the write that triggers it; we
    // checkpoint at scene loads instead.
    setAndVerify(db, "PRAGMA wal_autocheckpoint=0", "PRAGMA wal_autocheckpoint", "0");
    reportCommits(db);
    checkIntegrity(db);
    prepareEntries(*connection);
    connection->file = file;
    return connection;
}

namespace {

// SQLite's URI form of a path: '?', '#' and '%' would otherwise end or escape
// it.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

std::unique_ptr<KeyValueStore::Connection> copyIntoMemory(const std::filesystem::path& file, const char* query) {
    auto source = std::make_unique<KeyValueStore::Connection>();
    sqlite3* from = openDatabase(fileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, source);
    // Exclusive locking lets SQLite read a write-ahead log without creating its
    // shared-memory file.
    setAndVerify(from, "PRAGMA locking_mode=EXCLUSIVE", "PRAGMA locking_mode", "exclusive");
    checkIntegrity(from);

    auto copy = std::make_unique<KeyValueStore::Connection>();
    sqlite3* to = openDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, copy);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) fail(to, sqlite3_errcode(to), "copying " + file.string());
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) fail(nullptr, stepped, "copying " + file.string());
    prepareEntries(*copy);
    return copy;
}

}  // namespace

std::unique_ptr<KeyValueStore::Connection> openReadOnlyCopy(const std::filesystem::path& file) {
    try {
        return copyIntoMemory(file, "mode=ro");
    } catch (const SqliteError& failure) {
        if (failure.damaged()) throw;
    }
    // Where no shared-memory file can be made (a read-only directory), SQLite
    // reads a WAL-mode file only as immutable. The game closes the file with its
    // log folded in, so that is the whole save unless the last session was
    // killed; then its newest writes are missed.
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > 0)
        log::warning("saved data: " + log.string() + " cannot be read here; the newest progress in it is missing");
    return copyIntoMemory(file, "immutable=1");
}

std::unique_ptr<KeyValueStore::Connection> openMemoryConnection() {
    auto connection = std::make_unique<KeyValueStore::Connection>();
    openDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, connection);
    prepareEntries(*connection);
    return connection;
}

KeyValueStore::Connection::~Connection() {
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(db);
}

}  // namespace engine
