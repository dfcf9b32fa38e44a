#include "engine/replay/replay_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/replay.h"

namespace engine::replay {

namespace {

class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::string megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

[[noreturn]] void refuse(const std::string& name, const std::string& why) {
    throw ReplayError("cannot read the replay " + name + ": " + why);
}

[[noreturn]] void refuseTooLarge(const std::string& name, std::uint64_t size) {
    refuse(name, "it is larger than a race could be (" + megabytes(size) + "; a replay is at most " +
                     megabytes(kLargestFile) + ")");
}

}  // namespace

std::string readReplayBytes(const std::filesystem::path& file) {
    const std::string name = file.string();
    // Opened without blocking, so that a FIFO cannot hold the game at its open.
    const OpenFile in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) refuse(name, std::strerror(errno));
    struct stat status {};
    if (::fstat(in.get(), &status) != 0) refuse(name, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) refuse(name, "not a regular file");
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > kLargestFile) refuseTooLarge(name, size);

    // One byte more than the file said it holds, to notice one that grows.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > kLargestFile) refuseTooLarge(name, bytes.size());
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kLargestFile + 1));
        }
        const ssize_t got = ::read(in.get(), bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) refuse(name, std::strerror(errno));
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return bytes;
}

}  // namespace engine::replay
