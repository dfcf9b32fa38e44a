#include "engine/store/connection.h"

#include <algorithm>
#include <string_view>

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
        if (text) answer.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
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
        throw SqliteError(SQLITE_ERROR, std::string(get) + " answered \"" + actual + "\", needed \"" + std::string(expected) + "\"");
}

sqlite3_stmt* prepareKept(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, sql);
    return statement;
}

std::unique_ptr<KeyValueStore::Connection> open(const std::string& name, bool onDisk) {
    auto connection = std::make_unique<KeyValueStore::Connection>();
    int rc = sqlite3_open_v2(name.c_str(), &connection->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) fail(connection->db, rc, "opening " + name);
    sqlite3* db = connection->db;

    // A copy of the game that is still shutting down gets a moment to let go of the file.
    sqlite3_busy_timeout(db, 500);
    if (onDisk) {
        // One game owns its save file: a second copy must not interleave its
        // progress with ours. Holding the file also spares every read the
        // shared-memory locking (a read costs a fifth as much).
        setAndVerify(db, "PRAGMA locking_mode=EXCLUSIVE", "PRAGMA locking_mode", "exclusive");
        // WAL with a full sync on every commit: a write is on disk when it
        // returns, across a crash or power loss, at the cost of one fsync.
        setAndVerify(db, "PRAGMA journal_mode=WAL", "PRAGMA journal_mode", "wal");
        setAndVerify(db, "PRAGMA synchronous=FULL", "PRAGMA synchronous", "2");
        // The automatic checkpoint would stall the write that triggers it; we
        // checkpoint at scene loads instead.
        setAndVerify(db, "PRAGMA wal_autocheckpoint=0", "PRAGMA wal_autocheckpoint", "0");
        // Catches damage that opening alone does not notice; the first problem is enough to report.
        std::string check = queryText(db, "PRAGMA quick_check(1)");
        if (check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            throw SqliteError(SQLITE_CORRUPT, "integrity check: " + check);
        }
    }
    exec(db, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    connection->read = prepareKept(db, "SELECT value FROM entries WHERE key = ?1");
    connection->write = prepareKept(
        db, "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    return connection;
}

}  // namespace

KeyValueStore::Connection::~Connection() {
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(db);
}

std::unique_ptr<KeyValueStore::Connection> openFileConnection(const std::filesystem::path& file) {
    auto connection = open(file.string(), true);
    connection->file = file;
    return connection;
}

std::unique_ptr<KeyValueStore::Connection> openMemoryConnection() { return open(":memory:", false); }

}  // namespace engine
