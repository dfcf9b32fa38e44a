#include "engine/savefile/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/private_directories.h"

namespace engine::savefile_detail {

namespace {
std::string failure(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the text: if 4 of 10 bytes went out, the loop goes on with
        // the remaining 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
}  // namespace

std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ec;
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    createPrivateDirectories(directory, ec);
    if (ec) return "cannot create " + directory.string() + ": " + ec.message();

    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return failure("cannot create", temporary);
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        std::string why = failure("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::close(fd) != 0) {
        std::string why = failure("cannot close", temporary);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = failure("cannot replace", path);
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself is durable only once the directory is.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

}  // namespace engine::savefile_detail
