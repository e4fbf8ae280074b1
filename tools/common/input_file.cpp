/*
 * Opens regular files and reads them with a bound on memory, turning failed system calls into
 * text. InputFile owns one descriptor, which open() replaces and the destructor closes; its
 * readAtMost() hands that descriptor to the free function of the same name. readInputFile() chains
 * both steps and returns the content or the reason there is none.
 */
#include "input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ventolux {

namespace {

constexpr std::size_t CHUNK = std::size_t{1} << 16;

std::string reason(int error) { return std::strerror(error); }

}  // namespace

std::optional<std::string> notARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a named pipe (FIFO)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string("it is ") + kind + ", not a file";
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const char* path) {
    // The earlier descriptor goes first, so a failed open leaves fd_ at -1 and not at the old
    // file.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    failure_.clear();
    struct stat named {};
    if (::stat(path, &named) != 0) {
        failure_ = reason(errno);
        return false;
    }
    if (auto kind = notARegularFile(named.st_mode)) {
        failure_ = std::move(*kind);
        return false;
    }
    // O_NONBLOCK: should the name have become a pipe since, the open does
    // not wait for a writer; O_NOCTTY: a terminal never becomes ours.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure_ = reason(errno);
        return false;
    }
    // fstat looks at the descriptor itself, so its answer holds even if the path names something
    // else by now.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        failure_ = reason(errno);
        ::close(fd);
        return false;
    }
    if (auto kind = notARegularFile(opened.st_mode)) {
        failure_ = std::move(*kind);
        ::close(fd);
        return false;
    }
    // A regular file: reads block as usual again.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return true;
}

std::optional<std::string> readAtMost(int fd, std::size_t limit, std::string& content) {
    content.clear();
    const std::size_t most = limit + 1;
    while (content.size() < most) {
        const std::size_t before = content.size();
        const std::size_t want = std::min(CHUNK, most - before);
        content.resize(before + want);
        const ssize_t got = ::read(fd, content.data() + before, want);
        // Trims the part the read did not fill, so the next round appends right after the last
        // byte. Shrinking allocates nothing, so errno is still the read's own below.
        content.resize(before + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            content.clear();
            return reason(error);
        }
        if (got == 0) break;
    }
    return std::nullopt;
}

bool InputFile::readAtMost(std::size_t limit, std::string& content) {
    if (auto failure = ventolux::readAtMost(fd_, limit, content)) {
        failure_ = std::move(*failure);
        return false;
    }
    return true;
}

FileContent readInputFile(const char* path, std::size_t limit) {
    FileContent read;
    InputFile file;
    // A file that did not open is not read, and failure() holds the reason of whichever step
    // failed.
    if (!file.open(path) || !file.readAtMost(limit, read.content)) read.failure = file.failure();
    return read;
}

}  // namespace ventolux
