#include <climits>

#include "engine/store/connection.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

// Statements are kept between calls; resetting ends the read snapshot so that
// checkpoints and other processes are never held up by an idle statement.
// A default-constructed view has no data pointer, which SQLite would bind as NULL.
const char* textOf(std::string_view text) { return text.data() ? text.data() : ""; }

class StatementForKey {
public:
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the key, so the key's
    // characters must outlive the last step.
    StatementForKey(sqlite3_stmt* statement, std::string_view key) : statement_(statement) {
        sqlite3_bind_text(statement_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    // A statement that has been stepped refuses new bindings until it is reset, so without this
    // the next call would run with the old key. The reset leaves the old bindings in place, but
    // each user binds its parameters again before stepping.
    ~StatementForKey() { sqlite3_reset(statement_); }
    StatementForKey(const StatementForKey&) = delete;
    StatementForKey& operator=(const StatementForKey&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The flag belongs to the connection and is shared by getInt and getText: after one failed read,
// neither logs again, whatever the key.
void reportOnce(bool& logged, sqlite3* db, const char* doing, std::string_view key) {
    if (logged) return;
    logged = true;
    log::error(std::string("saved data: could not ") + doing + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db) +
               " (further failures are not logged)");
}

// A failed write is logged when saving starts failing and when it works
// again, not at every write in between (a full disk fails them all).
bool noteWrite(KeyValueStore::Connection& c, int rc, std::string_view key) {
    // The upsert returns no rows, so SQLITE_DONE is its success code.
    const bool written = rc == SQLITE_DONE;
    // A store in memory keeps the health it was opened with; a successful write there must not
    // make ReadOnly or NotSaving look like Saving.
    if (!c.persistent()) return written;
    // Three failures followed by a success log one error and one info line.
    if (!written && c.health != SaveHealth::Failing) {
        c.health = SaveHealth::Failing;
        c.healthReason = sqlite3_errmsg(c.db);
        log::error("saved data: could not save \"" + std::string(key) + "\": " + c.healthReason +
                   "; progress is not saved until a write succeeds");
    } else if (written && c.health == SaveHealth::Failing) {
        c.health = SaveHealth::Saving;
        c.healthReason.clear();
        log::info("saved data: saving works again");
    }
    return written;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(openMemoryConnection()));
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    Connection& c = *connection_;
    StatementForKey use(c.read, key);
    int rc = sqlite3_step(c.read);
    if (rc == SQLITE_ROW) {
        // The value column has no declared type, so a value keeps the type it was written with.
        // The text "12" is therefore not read as a number and gives the default.
        if (sqlite3_column_type(c.read, 0) != SQLITE_INTEGER) return defaultValue;
        sqlite3_int64 value = sqlite3_column_int64(c.read, 0);
        // 3000000000 fits SQLite's 64-bit integer but not an int, and gives the default rather
        // than a truncated number.
        return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
    }
    // SQLITE_DONE means the key is absent, which is no error. A real failure also answers with the
    // default, so the caller cannot tell the two apart.
    if (rc != SQLITE_DONE) reportOnce(c.readFailureLogged, c.db, "read", key);
    return defaultValue;
}

std::string KeyValueStore::getText(std::string_view key, std::string_view defaultValue) const {
    Connection& c = *connection_;
    StatementForKey use(c.read, key);
    int rc = sqlite3_step(c.read);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(c.read, 0) != SQLITE_TEXT) return std::string(defaultValue);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(c.read, 0));
        // The text belongs to the statement and is gone after the reset, so it is copied here,
        // before the guard's destructor runs. The explicit length keeps zero bytes inside the
        // text.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(c.read, 0)));
    }
    if (rc != SQLITE_DONE) reportOnce(c.readFailureLogged, c.db, "read", key);
    return std::string(defaultValue);
}

bool KeyValueStore::setInt(std::string_view key, int value) {
    Connection& c = *connection_;
    StatementForKey use(c.write, key);
    sqlite3_bind_int(c.write, 2, value);
    return noteWrite(c, sqlite3_step(c.write), key);
}

bool KeyValueStore::setText(std::string_view key, std::string_view value) {
    Connection& c = *connection_;
    StatementForKey use(c.write, key);
    // Like the key, the value is not copied by the binding and must stay alive until the step
    // below is done.
    sqlite3_bind_text(c.write, 2, textOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    return noteWrite(c, sqlite3_step(c.write), key);
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> found;
    // A statement of its own leaves the kept read statement untouched; it is finalized after the
    // loop.
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(connection_->db, "SELECT key, value FROM entries ORDER BY key", -1, &all, nullptr) !=
        SQLITE_OK) {
        log::error(std::string("saved data: could not list the entries: ") + sqlite3_errmsg(connection_->db));
        return found;
    }
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        // The next step invalidates the column pointer, so the key is copied first.
        std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(all, 1);
            // Integers outside the int range are left out, as are values that are neither integer
            // nor text; getInt and getText would answer those with the default.
            if (value >= INT_MIN && value <= INT_MAX) found.push_back({std::move(name), static_cast<int>(value)});
        } else if (sqlite3_column_type(all, 1) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            found.push_back(
                {std::move(name), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(all, 1)))});
        }
    }
    sqlite3_finalize(all);
    return found;
}

void KeyValueStore::set(const Entry& entry) {
    if (const int* number = std::get_if<int>(&entry.value))
        setInt(entry.key, *number);
    else
        setText(entry.key, std::get<std::string>(entry.value));
}

void KeyValueStore::checkpoint() {
    if (!persistent()) return;
    // Passive: copies what no reader still needs and never waits, so a scene load cannot stall on it.
    int rc = sqlite3_wal_checkpoint_v2(connection_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // SQLITE_BUSY only means that part of the log could not be copied now; it stays there for a
    // later checkpoint. Automatic checkpoints are off for file stores, so the log depends on these
    // calls to be folded in while the game runs.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        log::warning(std::string("saved data: checkpoint failed: ") + sqlite3_errmsg(connection_->db));
}

bool KeyValueStore::persistent() const { return connection_->persistent(); }

SaveStatus KeyValueStore::saveStatus() const {
    switch (connection_->health) {
        case SaveHealth::Saving:
            return {SaveHealth::Saving, ""};
        case SaveHealth::ReadOnly:
            return {SaveHealth::ReadOnly, "Progress loaded, but it cannot be saved: the save file is read-only"};
        case SaveHealth::NotSaving:
            return {SaveHealth::NotSaving, "Progress cannot be saved this session"};
        case SaveHealth::Failing:
            return {SaveHealth::Failing, "Progress not saved"};
    }
    return {};
}
const std::filesystem::path& KeyValueStore::file() const { return connection_->file; }

}  // namespace engine
