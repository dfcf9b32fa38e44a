#pragma once
// A SQLite file system for tests, laid over the real one. It can keep every
// write in memory until its file is synced, as an operating system's cache
// does, and cut the power at a chosen I/O event: unsynced writes are then
// dropped all together, some of them whole, or in 512-byte sectors, and every
// later call fails as if the machine were off. It can also answer writes as a
// full disk would, and open files read-only as a read-only file system would.
//
// Simplification: creating and deleting files take effect at once (they are
// not held like writes).
#include <cstdint>

namespace durability {

enum class PowerCut { DropAll, DropSomeWrites, DropSectors };

class FaultVfs {
public:
    // Registers the file system as SQLite's default (once a process) and resets
    // it to pass everything through.
    static FaultVfs& installAsDefault();
    // Makes the real file system the default again.
    static void restoreRealDefault();

    void reset();
    void holdUnsyncedWrites(bool on);
    // At I/O event `event` (1 is the first open, read-less events counted: opens,
    // writes, truncations, syncs, deletions) the power goes off.
    void cutPowerAt(std::int64_t event, PowerCut kind, std::uint32_t seed);
    bool powerIsOff() const;
    std::int64_t events() const;

    void setDiskFull(bool full);
    void setReadOnly(bool readOnly);
};

}  // namespace durability
