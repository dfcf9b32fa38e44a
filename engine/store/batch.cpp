#include <sqlite3.h>

#include <string>

#include "engine/store/connection.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

bool run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void logFailure(sqlite3* db, const char* doing) {
    log::error(std::string("saved data: could not ") + doing + " a batch of writes: " + sqlite3_errmsg(db));
}

}  // namespace

void KeyValueStore::batch(const std::function<void()>& writes) {
    sqlite3* db = connection_->db;
    // Inside an open transaction (an outer batch) the writes simply join it.
    if (!sqlite3_get_autocommit(db)) {
        writes();
        return;
    }
    // Immediate: the write lock is taken up front, so the commit cannot fail on a
    // busy reader.
    if (!run(db, "BEGIN IMMEDIATE")) {
        logFailure(db, "start");
        writes();  // each write still lands on its own
        return;
    }
    try {
        writes();
    } catch (...) {
        run(db, "ROLLBACK");
        throw;
    }
    if (!run(db, "COMMIT")) {
        logFailure(db, "save");
        run(db, "ROLLBACK");
    }
}

}  // namespace engine
