/*
 * Keeps one KeyValueStore for the whole process in g_store and lets callers replace, use,
 * checkpoint or close it. The open functions each install a new store and return a reference into
 * g_store, and that reference dies when the store is next replaced or closed.
 */
#include "platform/engine/store.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore> g_store;
}

KeyValueStore& openStoreIn(const std::filesystem::path& directory) {
    g_store.reset();  // one connection per file at a time
    g_store = KeyValueStore::openIn(directory);
    return *g_store;
}

KeyValueStore& openStoreInMemory() {
    g_store = KeyValueStore::inMemory();
    return *g_store;
}

KeyValueStore& openStoreCopiedFrom(const std::filesystem::path& directory, const std::string& reason) {
    g_store.reset();
    g_store = KeyValueStore::copiedFrom(directory, reason);
    return *g_store;
}

KeyValueStore& openStore(int argc, const char* const* argv) { return openStoreIn(dataDirectory(argc, argv)); }

// Opens on first use with no arguments, so callers need no earlier open call. After closeStore()
// the next call opens again.
KeyValueStore& store() {
    if (!g_store) openStore(0, nullptr);
    return *g_store;
}

void closeStore() { g_store.reset(); }

// Does not open a store: with none open it reports a default SaveStatus.
SaveStatus currentSaveStatus() { return g_store ? g_store->saveStatus() : SaveStatus{}; }

void checkpointStore() {
    if (g_store) g_store->checkpoint();
}

}  // namespace engine
