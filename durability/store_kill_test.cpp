// Kills a process that is saving, again and again, and checks that every
// write it was told had landed is still there and that the store opens clean.
//
// The child writes 1, 2, 3 ... under one key and reports each value whose
// write returned success through a pipe; the parent kills it with SIGKILL
// at a random moment (during opening, mid-write, between writes), reopens
// the same directory and compares. Runs build on each other's files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "durability/harness.h"
#include "platform/engine/log.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr const char* kKey = "counter";

[[noreturn]] void saveUntilKilled(const std::filesystem::path& directory, int reportTo) {
    auto store = engine::KeyValueStore::openIn(directory);
    if (!store->persistent()) _exit(3);
    for (int value = store->getInt(kKey, 0) + 1;; ++value) {
        if (!store->setInt(kKey, value)) _exit(4);
        if (write(reportTo, &value, sizeof value) != sizeof value) _exit(5);
    }
}

// The last value the child reported before it died.
int lastAcknowledged(int readFrom) {
    int value = 0, last = 0;
    while (read(readFrom, &value, sizeof value) == sizeof value) last = value;
    return last;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an exception ends the run as a failure, with its message
int main(int argc, char** argv) {
    const durability::HarnessOptions options = durability::parseHarnessOptions(argc, argv, 30);
    engine::log::setEcho(false);
    const testsupport::ScratchDirectory scratch("racer-kill");
    const std::filesystem::path& directory = scratch.path();
    std::mt19937 random(static_cast<unsigned>(options.seed));
    // Up to 60 ms: long enough to land after the open, short enough to catch it
    // too.
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);

    int lost = 0, unclean = 0, acknowledgedTotal = 0, failed = 0;
    for (int run = 0; run < options.runs; ++run) {
        const auto childRun =
            durability::startReportingChild([&](int reportEnd) { saveUntilKilled(directory, reportEnd); });
        if (!childRun) return 1;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(childRun->pid, SIGKILL);
        int status = 0;
        waitpid(childRun->pid, &status, 0);
        const int acknowledged = lastAcknowledged(childRun->reports);
        close(childRun->reports);
        if (!WIFSIGNALED(status)) ++failed;  // the child stopped by itself: it could not open or save

        auto reopened = engine::KeyValueStore::openIn(directory);
        const int found = reopened->getInt(kKey, 0);
        if (found < acknowledged) {
            ++lost;
            std::fprintf(stderr, "run %d: acknowledged %d, found %d\n", run, acknowledged, found);
        }
        if (!durability::opensClean(*reopened, directory)) {
            ++unclean;
            std::fprintf(stderr, "run %d: the store did not open clean\n", run);
        }
        acknowledgedTotal = std::max(acknowledgedTotal, found);
    }
    std::printf(
        "kill -9: %d runs, %d writes acknowledged in all, %d lost, %d "
        "unclean opens, %d children that stopped early\n",
        options.runs, acknowledgedTotal, lost, unclean, failed);
    return lost == 0 && unclean == 0 && failed == 0 ? 0 : 1;
}
