// Cuts the power under the store at random I/O events and checks that every
// write it acknowledged survives and that the store opens clean.
//
// The store runs on a file system that keeps unsynced writes in memory
// (durability/vfs). At the chosen event the power goes: the unsynced writes
// are dropped all together, some of them whole, or in 512-byte sectors.
// Then the directory is reopened on the real file system and compared. A
// control run with synchronous=NORMAL must lose something, which shows the
// harness can catch a store that acknowledges too early.
#include <random>
#include <stdexcept>

#include "durability/harness.h"
#include "durability/vfs/fault_vfs.h"
#include "engine/store/connection.h"
#include "platform/engine/log.h"
#include "tests/support/scratch_directory.h"

namespace {

using durability::FaultVfs;
using durability::PowerCut;

constexpr const char* kKey = "counter";
constexpr int kWritesPerRun = 40;
constexpr int kCheckpointEvery = 16;  // as scene loads do now and then

struct Tally {
    int cuts = 0, lost = 0, unclean = 0;
};

std::unique_ptr<engine::KeyValueStore> openStore(const std::filesystem::path& directory,
                                                 engine::Durability durability) {
    if (durability == engine::Durability::EveryCommit) return engine::KeyValueStore::openIn(directory);
    return std::make_unique<engine::KeyValueStore>(engine::openFileConnection(directory / "racer.db", durability));
}

// Saves until the power goes (or the writes run out); returns the last
// acknowledged value.
int saveUntilThePowerGoes(const std::filesystem::path& directory, engine::Durability durability, FaultVfs& vfs) {
    int acknowledged = 0;
    try {
        auto store = openStore(directory, durability);
        for (int value = 1; value <= kWritesPerRun && !vfs.powerIsOff(); ++value) {
            const bool saved = store->setInt(kKey, value);
            if (saved && store->persistent() && store->saveStatus().health == engine::SaveHealth::Saving)
                acknowledged = value;
            if (value % kCheckpointEvery == 0) store->checkpoint();
        }
    } catch (const std::exception&) {
        // The power went while opening: nothing was acknowledged.
    }
    return acknowledged;
}

// How many I/O events a whole run takes, so cuts can land anywhere in it.
std::int64_t eventsInARun(engine::Durability durability) {
    const testsupport::ScratchDirectory directory("racer-power");
    FaultVfs& vfs = FaultVfs::installAsDefault();
    vfs.holdUnsyncedWrites(true);
    saveUntilThePowerGoes(directory.path(), durability, vfs);
    const std::int64_t events = vfs.events();
    FaultVfs::restoreRealDefault();
    return events;
}

void cutOnce(engine::Durability durability, PowerCut kind, std::int64_t event, unsigned seed, Tally& tally) {
    const testsupport::ScratchDirectory scratch("racer-power");
    const std::filesystem::path& directory = scratch.path();
    FaultVfs& vfs = FaultVfs::installAsDefault();
    vfs.holdUnsyncedWrites(true);
    vfs.cutPowerAt(event, kind, seed);
    const int acknowledged = saveUntilThePowerGoes(directory, durability, vfs);
    vfs.reset();
    FaultVfs::restoreRealDefault();

    ++tally.cuts;
    {
        auto reopened = engine::KeyValueStore::openIn(directory);
        if (reopened->getInt(kKey, 0) < acknowledged) ++tally.lost;
        if (!durability::opensClean(*reopened, directory)) ++tally.unclean;
    }
}

Tally cutMany(engine::Durability durability, int runs, std::mt19937& random) {
    const std::int64_t events = eventsInARun(durability);
    std::uniform_int_distribution<std::int64_t> when(1, events);
    const PowerCut kinds[] = {PowerCut::DropAll, PowerCut::DropSomeWrites, PowerCut::DropSectors};
    Tally tally;
    for (int run = 0; run < runs; ++run) cutOnce(durability, kinds[run % 3], when(random), random(), tally);
    return tally;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an exception ends the run as a failure, with its message
int main(int argc, char** argv) {
    const durability::HarnessOptions options = durability::parseHarnessOptions(argc, argv, 150);
    engine::log::setEcho(false);
    std::mt19937 random(static_cast<unsigned>(options.seed));

    const Tally full = cutMany(engine::Durability::EveryCommit, options.runs, random);
    const Tally control = cutMany(engine::Durability::Relaxed, std::max(options.runs / 5, 30), random);
    std::printf(
        "power cuts, synchronous=FULL: %d cuts (all, some whole or "
        "512-byte pieces of the unsynced writes dropped), "
        "%d lost, %d unclean opens\n",
        full.cuts, full.lost, full.unclean);
    std::printf("control, synchronous=NORMAL: %d cuts, %d lost (must be above 0)\n", control.cuts, control.lost);
    return full.lost == 0 && full.unclean == 0 && control.lost > 0 ? 0 : 1;
}
