#pragma once
// Test helpers: the process-wide store on a fresh temporary directory (removed
// afterwards), and running one test of this binary in a separate process.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/store.h"
#include "tests/support/scratch_directory.h"

namespace testing_store {

class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    const std::filesystem::path& directory() const { return directory_.path(); }
    engine::KeyValueStore& store() { return engine::store(); }
    // Closes and reopens the same file, as the next launch would.
    engine::KeyValueStore& reopen() { return engine::openStoreIn(directory_.path()); }

private:
    testsupport::ScratchDirectory directory_;
};

// Runs the (usually DISABLED_) test "Suite.Name" of this binary in a new
// process with RACER_DATA_DIR set to dataDirectory; returns its exit code, or
// -1 if it was killed by a signal.
int runTestInChildProcess(std::string_view suiteDotName, const std::filesystem::path& dataDirectory);
// The same, without waiting: the child's process id (for a test that kills it), or -1.
int startTestInChildProcess(std::string_view suiteDotName, const std::filesystem::path& dataDirectory);

}  // namespace testing_store
