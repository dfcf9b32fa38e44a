#include "engine/store/commit_listener.h"

#include <sqlite3.h>

#include <utility>

#include "engine/store/connection.h"

namespace engine {
namespace {

std::function<void()>& commitListener() {
    static std::function<void()> listener;
    return listener;
}

// SQLite calls this after each commit to the write-ahead log, once the write lock is released.
int afterCommit(void*, sqlite3*, const char*, int) {
    if (const auto& listener = commitListener()) listener();
    return SQLITE_OK;
}

}  // namespace

void setStoreCommitListener(std::function<void()> listener) { commitListener() = std::move(listener); }

void reportCommits(sqlite3* db) { sqlite3_wal_hook(db, afterCommit, nullptr); }

}  // namespace engine
