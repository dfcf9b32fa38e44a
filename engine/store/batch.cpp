#include <string>

#include "engine/store/connection.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

bool run(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log::error(std::string("saved data: ") + sql + " failed: " + sqlite3_errmsg(db));
    return false;
}

}  // namespace

void KeyValueStore::batch(const std::function<void()>& writes) {
    sqlite3* db = connection_->db;
    // Already inside a transaction: the outer batch commits for us.
    if (!sqlite3_get_autocommit(db)) {
        writes();
        return;
    }
    // Without a transaction the writes still land, one by one, as they always do.
    const bool inTransaction = run(db, "BEGIN IMMEDIATE");
    try {
        writes();
    } catch (...) {
        if (inTransaction) run(db, "ROLLBACK");
        throw;
    }
    if (inTransaction && !run(db, "COMMIT")) run(db, "ROLLBACK");
}

}  // namespace engine
