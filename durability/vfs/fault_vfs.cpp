/*
 * Forwards SQLite's file calls to the "unix" file system, but can queue writes and truncations per
 * path in one global state that all handles share. Reads lay the queue over the real file's bytes,
 * and a sync replays it to the disk in order. Calls that change the disk pass through powered()
 * first, which counts them and, at the chosen event, lets part of the queue survive and turns the
 * power off. Installing resets every setting, so holding and the cut are set after it; the real
 * default must be back before a directory is reopened to see what survived.
 */
#include "durability/vfs/fault_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace durability {
namespace {

// Both the piece size in loseUnsynced() and the sector size reported to SQLite, so what SQLite
// takes for a sector is also what a cut can tear off.
constexpr std::int64_t kSector = 512;

// One write or truncation that the "operating system" holds until a sync.
struct HeldChange {
    // When false, the change is a write of `bytes` at `offset`; when true, `bytes` stays empty.
    bool truncate = false;
    std::int64_t offset = 0;  // a truncation's new size
    std::string bytes;
};

// SQLite reaches the callbacks below as plain functions, so what they need lives here and FaultVfs
// itself carries no data.
struct State {
    sqlite3_vfs* real = nullptr;
    bool holding = false;
    bool diskFull = false;
    bool readOnly = false;
    bool off = false;
    std::int64_t events = 0;
    // -1 means no cut: powered() counts upwards from 1 and so never meets it.
    std::int64_t cutAt = -1;
    PowerCut cutKind = PowerCut::DropAll;
    std::mt19937 random;
    std::map<std::string, std::vector<HeldChange>> held;  // by file path: a file's cache outlives its handle
};

State g;

// SQLite allocates this as raw memory and passes it around as sqlite3_file*, so `base` must stay
// the first member for asFile() to be valid. No constructor or destructor runs by itself: xOpen
// builds `path` in place and xClose destroys it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string path;
};

File* asFile(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Replays the changes in the order they were made, which matters because a later write may overlap
// an earlier one and a truncation cuts only what came before it. It stops at the first failure.
void applyToDisk(const std::string& path, const std::vector<HeldChange>& changes) {
    if (changes.empty()) return;
    // Opened without O_CREAT, so changes held for a deleted file do not bring it back.
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0) return;  // deleted since
    for (const HeldChange& c : changes) {
        if (c.truncate) {
            if (::ftruncate(fd, c.offset) != 0) break;
        } else if (::pwrite(fd, c.bytes.data(), c.bytes.size(), c.offset) != static_cast<ssize_t>(c.bytes.size())) {
            break;
        }
    }
    ::close(fd);
}

// What of the held changes reaches the disk when the power goes.
void loseUnsynced() {
    std::bernoulli_distribution coin(0.5);
    for (auto& [path, changes] : g.held) {
        std::vector<HeldChange> survivors;
        for (const HeldChange& c : changes) {
            // No survivors are collected, so applyToDisk() returns at once and the file stays as
            // its last sync left it.
            if (g.cutKind == PowerCut::DropAll) break;
            // A truncation has no bytes to split, so even DropSectors keeps or drops it whole.
            if (g.cutKind == PowerCut::DropSomeWrites || c.truncate) {
                if (coin(g.random)) survivors.push_back(c);
                continue;
            }
            // Sector by sector, as a disk that loses power mid-request may leave it.
            const auto length = static_cast<std::int64_t>(c.bytes.size());
            std::int64_t at = 0;
            while (at < length) {
                const std::int64_t start = c.offset + at;
                // Pieces end at sector boundaries of the file, not of the write. A write of 1000
                // bytes at offset 300 gives pieces of 212, 512 and 276 bytes, each with its own
                // coin toss.
                const std::int64_t piece = std::min(kSector - start % kSector, length - at);
                if (coin(g.random))
                    survivors.push_back(
                        {false, start, c.bytes.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(piece))});
                at += piece;
            }
        }
        applyToDisk(path, survivors);
    }
    g.held.clear();
    g.off = true;
}

// Counts an event that changes the disk; false once the power is off.
bool powered() {
    if (g.off) return false;
    // The cut comes before the event takes effect: a write at that event is not queued yet and is
    // lost for certain, and a sync at that event fails with its changes already dropped or torn.
    // With a cut at 1 the first open fails.
    if (++g.events == g.cutAt) loseUnsynced();
    return !g.off;
}

// The size SQLite should see once the held changes are replayed over `size`. From 4096, a held
// write of 4096 bytes at 4096 gives 8192, and a truncation to 1024 after it gives 1024.
std::int64_t heldSize(File* f, std::int64_t size) {
    auto it = g.held.find(f->path);
    if (it == g.held.end()) return size;
    for (const HeldChange& c : it->second)
        size =
            c.truncate ? c.offset : std::max<std::int64_t>(size, c.offset + static_cast<std::int64_t>(c.bytes.size()));
    return size;
}

int realSize(File* f, std::int64_t& size) {
    sqlite3_int64 s = 0;
    int rc = f->real->pMethods->xFileSize(f->real, &s);
    size = s;
    return rc;
}

// Held changes stay queued under the path, so closing a file without a sync does not make its
// writes durable.
int xClose(sqlite3_file* file) {
    File* f = asFile(file);
    int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    sqlite3_free(f->real);
    f->path.~basic_string();
    return rc;
}

int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    File* f = asFile(file);
    if (g.off) return SQLITE_IOERR_READ;
    int rc = f->real->pMethods->xRead(f->real, buffer, amount, offset);
    // A short read is no failure yet: held writes may supply the bytes beyond the real end of the
    // file.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    std::int64_t size = 0;
    if (realSize(f, size) != SQLITE_OK) return SQLITE_IOERR_READ;
    auto* bytes = static_cast<char*>(buffer);
    const std::int64_t end = offset + amount;
    if (auto it = g.held.find(f->path); it != g.held.end()) {
        for (const HeldChange& c : it->second) {
            if (c.truncate) {
                // Bytes past the cut must read as zeros even if a later held write extends the
                // file again and leaves a gap before it.
                for (std::int64_t at = std::max<std::int64_t>(c.offset, offset); at < end; ++at) bytes[at - offset] = 0;
                size = c.offset;
                continue;
            }
            const std::int64_t from = std::max<std::int64_t>(c.offset, offset);
            const std::int64_t to = std::min<std::int64_t>(c.offset + static_cast<std::int64_t>(c.bytes.size()), end);
            if (from < to)
                std::memcpy(bytes + (from - offset), c.bytes.data() + (from - c.offset),
                            static_cast<std::size_t>(to - from));
            size = std::max<std::int64_t>(size, c.offset + static_cast<std::int64_t>(c.bytes.size()));
        }
    }
    if (end <= size) return SQLITE_OK;
    // SQLite expects the missing part of a short read to be zeroed. Reading 100 bytes at 960 from
    // a file of 1000 leaves 40 valid and clears 60; a read starting past the end clears the whole
    // buffer.
    const std::int64_t valid = std::max<std::int64_t>(size - offset, 0);
    std::memset(bytes + valid, 0, static_cast<std::size_t>(amount - valid));
    return SQLITE_IOERR_SHORT_READ;
}

int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File* f = asFile(file);
    if (!powered()) return SQLITE_IOERR_WRITE;
    // Checked after powered(), so a write refused for a full disk still counts as an event, and
    // before the queue, so it is never held.
    if (g.diskFull) return SQLITE_FULL;
    if (!g.holding) return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
    // The bytes are copied because the buffer belongs to SQLite and is only good for this call.
    g.held[f->path].push_back(
        {false, offset, std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(amount))});
    return SQLITE_OK;
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = asFile(file);
    if (!powered()) return SQLITE_IOERR_TRUNCATE;
    if (!g.holding) return f->real->pMethods->xTruncate(f->real, size);
    g.held[f->path].push_back({true, size, {}});
    return SQLITE_OK;
}

int xSync(sqlite3_file* file, int flags) {
    File* f = asFile(file);
    if (!powered()) return SQLITE_IOERR_FSYNC;
    // Only this file's queue is written out; changes held for other paths remain at risk until
    // their own sync.
    if (auto it = g.held.find(f->path); it != g.held.end()) {
        applyToDisk(f->path, it->second);
        g.held.erase(it);
    }
    // The power cut is simulated here, so the disk itself need not be flushed
    // (that keeps the harness fast).
    (void)flags;
    return SQLITE_OK;
}

// Includes held changes, so SQLite sees the growth or truncation it has just made.
int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
    File* f = asFile(file);
    if (g.off) return SQLITE_IOERR_FSTAT;
    std::int64_t s = 0;
    int rc = realSize(f, s);
    *size = heldSize(f, s);
    return rc;
}

// Locks go straight to the real handle and are neither counted nor stopped by a power cut, so a
// connection can still unlock while it closes.
int xLock(sqlite3_file* f, int level) { return asFile(f)->real->pMethods->xLock(asFile(f)->real, level); }
int xUnlock(sqlite3_file* f, int level) { return asFile(f)->real->pMethods->xUnlock(asFile(f)->real, level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return asFile(f)->real->pMethods->xCheckReservedLock(asFile(f)->real, out);
}
// Size hints and the like would reach past the held writes; none is needed.
int xFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int xSectorSize(sqlite3_file*) { return static_cast<int>(kSector); }
// Claims nothing about atomic or ordered writes, so SQLite relies on its syncs
// alone.
int xDeviceCharacteristics(sqlite3_file*) { return 0; }

// Version 1: no shared memory. The store holds its file in exclusive locking
// mode, which needs none.
const sqlite3_io_methods kMethods = {1,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = asFile(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it must stay null on every
    // early return and is filled in only once `real` and `path` are both ready.
    f->base.pMethods = nullptr;
    if (!powered()) return SQLITE_CANTOPEN;
    // As on a read-only file system: what exists opens for reading, nothing can
    // be made.
    if (g.readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    f->real = static_cast<sqlite3_file*>(sqlite3_malloc(g.real->szOsFile));
    if (!f->real) return SQLITE_NOMEM;
    // Zeroed so that the failure branch below can tell whether the real open installed its
    // methods; if it did, the handle must be closed before it is freed.
    std::memset(f->real, 0, static_cast<std::size_t>(g.real->szOsFile));
    int rc = g.real->xOpen(g.real, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        sqlite3_free(f->real);
        return rc;
    }
    // The memory holds no string yet, so it is constructed rather than assigned. SQLite passes a
    // null name for temporary files.
    new (&f->path) std::string(name ? name : "");
    f->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (!powered()) return SQLITE_IOERR_DELETE;
    // Without this, a new file of the same name would inherit the deleted file's held writes.
    g.held.erase(name);
    return g.real->xDelete(g.real, name, syncDir);
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (g.off) return SQLITE_IOERR_ACCESS;
    return g.real->xAccess(g.real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g.real->xFullPathname(g.real, name, size, out);
}
int xRandomness(sqlite3_vfs*, int size, char* out) { return g.real->xRandomness(g.real, size, out); }
int xSleep(sqlite3_vfs*, int microseconds) { return g.real->xSleep(g.real, microseconds); }
int xCurrentTime(sqlite3_vfs*, double* now) { return g.real->xCurrentTime(g.real, now); }
int xGetLastError(sqlite3_vfs*, int size, char* out) { return g.real->xGetLastError(g.real, size, out); }

sqlite3_vfs g_vfs;

}  // namespace

FaultVfs& FaultVfs::installAsDefault() {
    static FaultVfs instance;
    static bool registered = false;
    if (!registered) {
        registered = true;
        g.real = sqlite3_vfs_find("unix");
        g_vfs = {};
        g_vfs.iVersion = 1;
        // The path string lives after the base and the real handle pointer; SQLite
        // allocates szOsFile for us.
        g_vfs.szOsFile = sizeof(File);
        g_vfs.mxPathname = g.real->mxPathname;
        g_vfs.zName = "racer-fault";
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
    }
    // SQLite keeps the pointer, which is why g_vfs is static. Registering it again is allowed and
    // just makes it the default once more; connections that are already open keep the file system
    // they started with.
    sqlite3_vfs_register(&g_vfs, 1);
    instance.reset();
    return instance;
}

// Affects only connections opened afterwards, and does nothing before the first install.
void FaultVfs::restoreRealDefault() {
    if (g.real) sqlite3_vfs_register(g.real, 1);
}

// Held changes are discarded, not written, so a run that ended before its cut event loses them as
// under DropAll. The cut kind and generator are left alone because cutPowerAt() sets both.
void FaultVfs::reset() {
    g.holding = g.diskFull = g.readOnly = g.off = false;
    g.events = 0;
    g.cutAt = -1;
    g.held.clear();
}

void FaultVfs::holdUnsyncedWrites(bool on) { g.holding = on; }
// Events count from the last reset. Seeding here makes the same sequence of calls lose the same
// pieces again. Holding must be switched on separately, or the cut finds nothing to drop and only
// makes later calls fail.
void FaultVfs::cutPowerAt(std::int64_t event, PowerCut kind, std::uint32_t seed) {
    g.cutAt = event;
    g.cutKind = kind;
    g.random.seed(seed);
}
bool FaultVfs::powerIsOff() const { return g.off; }
std::int64_t FaultVfs::events() const { return g.events; }
void FaultVfs::setDiskFull(bool full) { g.diskFull = full; }
void FaultVfs::setReadOnly(bool readOnly) { g.readOnly = readOnly; }

}  // namespace durability
