// Every test process gets a data directory of its own, so tests never touch
// the player's saved game and parallel test processes never share a store.
#include <cstdlib>
#include <optional>

#include "tests/support/scratch_directory.h"

namespace {

struct IsolatedDataDirectory {
    std::optional<testsupport::ScratchDirectory> made;

    IsolatedDataDirectory() {
        if (std::getenv("RACER_DATA_DIR")) return;  // a parent test chose one for us
        made.emplace("racer-test");
        setenv("RACER_DATA_DIR", made->path().c_str(), 1);
    }
};

IsolatedDataDirectory g_dataDirectory;

}  // namespace
