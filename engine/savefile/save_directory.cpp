#include <optional>

#include "platform/engine/store.h"
#include "platform/savefile.h"

namespace engine {

namespace {
std::optional<std::filesystem::path> g_directory;
}  // namespace

void setSaveDataDirectory(std::filesystem::path directory) { g_directory = std::move(directory); }

// Save files live beside the key/value store, so --data-dir, RACER_DATA_DIR
// and a test's temporary store move both together.
std::filesystem::path saveDataDirectory() {
    if (g_directory) return *g_directory;
    const KeyValueStore& kv = store();
    if (kv.persistent()) return kv.file().parent_path();
    return dataDirectory(0, nullptr);
}

}  // namespace engine
