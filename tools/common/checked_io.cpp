#include "checked_io.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ventolux {

namespace {

// The first buffer's size.
constexpr std::size_t MIN_READ_SIZE = 1 << 16;

// The first line end among `count` bytes, or null; also for an empty buffer,
// which may have no storage at all.
const char* findLineEnd(const char* bytes, std::size_t count) {
    return count == 0 ? nullptr : static_cast<const char*>(std::memchr(bytes, '\n', count));
}

}  // namespace

LineReader::LineReader(int fd, std::size_t maxLength) : fd_(fd), maxLength_(maxLength) {}

LineReader::Status LineReader::next(std::string_view& line) {
    std::size_t scanned = 0;  // bytes after start_ known to hold no line end
    for (;;) {
        const char* unread = buffer_.data() + start_;
        const std::size_t count = end_ - start_;
        if (const char* found = findLineEnd(unread + scanned, count - scanned)) {
            if (zeroBefore(found)) return Status::NotText;
            const std::size_t length = static_cast<std::size_t>(found - unread);
            if (length > maxLength_) {
                start_ += length + 1;
                return Status::TooLong;
            }
            line = std::string_view(unread, length);
            start_ += length + 1;
            return Status::Line;
        }
        scanned = count;
        if (count > maxLength_) return skipRestOfLine();
        if (atEnd_) {
            if (count == 0) return Status::End;
            if (zeroBefore(nullptr)) return Status::NotText;
            line = std::string_view(unread, count);  // a last line without a line end
            start_ = end_;
            return Status::Line;
        }
        if (!fill() && error_ != 0) return Status::Error;
    }
}

LineReader::Status LineReader::skipRestOfLine() {
    for (;;) {
        const char* unread = buffer_.data() + start_;
        const char* found = findLineEnd(unread, end_ - start_);
        // Every byte from start_ on belongs to this line.
        if (zeroBefore(found)) return Status::NotText;
        if (found != nullptr) {
            start_ += static_cast<std::size_t>(found - unread) + 1;
            return Status::TooLong;
        }
        start_ = end_;  // dropped: fill() reuses the space
        if (atEnd_) return Status::TooLong;
        if (!fill() && error_ != 0) return Status::Error;
    }
}

bool LineReader::fill() {
    const std::size_t count = end_ - start_;
    if (start_ > 0) {
        base_ += start_;
        std::memmove(buffer_.data(), buffer_.data() + start_, count);
        start_ = 0;
        end_ = count;
    }
    if (end_ == buffer_.size()) {
        // Doubling, but straight to the longest line and its line end when
        // the next doubling would pass it, so that the largest buffer is
        // never held beside one almost as large.
        const std::size_t limit = maxLength_ + 1;
        std::size_t size = std::max(MIN_READ_SIZE, 2 * buffer_.size());
        if (2 * size > limit) size = limit;
        std::vector<char> grown;
        grown.reserve(size);
        grown.assign(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(end_));
        grown.resize(size);
        buffer_.swap(grown);
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            if (firstZero_ == NO_ZERO) {
                if (const void* zero = std::memchr(buffer_.data() + end_, '\0', static_cast<std::size_t>(got)))
                    firstZero_ = base_ + static_cast<std::size_t>(static_cast<const char*>(zero) - buffer_.data());
            }
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            atEnd_ = true;
            return false;
        }
        if (errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
}

bool LineReader::zeroBefore(const char* at) const {
    if (firstZero_ == NO_ZERO) return false;
    return at == nullptr || firstZero_ < base_ + static_cast<std::size_t>(at - buffer_.data());
}

int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written >= 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

}  // namespace ventolux
