#pragma once
// Reading lines from and writing to file descriptors with every call checked,
// so that a failed read or write is reported instead of passing unnoticed.

#include <cstddef>
#include <string_view>
#include <vector>

namespace ventolux {

// Reads a file descriptor line by line into a buffer of at most maxLength + 1
// bytes; a longer line is read through and dropped without being held.
class LineReader {
public:
    enum class Status {
        Line,     // `line` holds the next line, without its line end
        TooLong,  // the next line was longer than maxLength and has been skipped
        End,      // no more input
        Error,    // a read failed: error() holds its errno
        NotText,  // the next line holds a zero byte, which no text has (binary
                  // data, UTF-16, /dev/zero): reading stops there
    };

    LineReader(int fd, std::size_t maxLength);

    // `line` stays valid until the next call.
    Status next(std::string_view& line);
    int error() const { return error_; }

private:
    // Reads once more into the buffer, first moving the unread part to its
    // front and growing it when full; false at the end of the input or on an
    // error.
    bool fill();
    Status skipRestOfLine();
    // Whether a zero byte comes before `at` in the buffer (null: anywhere so far).
    bool zeroBefore(const char* at) const;

    int fd_;
    std::size_t maxLength_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;  // the unread bytes are [start_, end_)
    std::size_t end_ = 0;
    // Where buffer_[0] and the first zero byte read so far are in the input.
    unsigned long long base_ = 0;
    unsigned long long firstZero_ = NO_ZERO;
    static constexpr unsigned long long NO_ZERO = ~0ull;
    bool atEnd_ = false;
    int error_ = 0;
};

// Writes all of `data`, again after a partial write or an interruption;
// 0 when done, otherwise the errno of the write that failed.
int writeAll(int fd, std::string_view data);

}  // namespace ventolux
