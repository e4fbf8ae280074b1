#pragma once
// Opening and reading an input file the same way in every window and tool:
// only a regular file is opened, so a named pipe, a device or a socket is
// refused by what it is instead of holding the program up (a pipe without a
// writer blocks an ordinary open for good; /dev/zero never ends), and every
// failure names the system's reason.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace ventolux {

// "it is a folder, not a file", "it is a named pipe (FIFO), not a file", ...
// for a file mode that is not a regular file's; nothing for a regular file.
std::optional<std::string> notARegularFile(mode_t mode);

// An open input file; closes it when it goes.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens `path` for reading when it names a regular file. The kind is
    // looked up before the file is opened, so nothing else is ever opened,
    // and checked again on what was opened (without waiting: O_NONBLOCK), in
    // case the name was replaced in between. False with failure() set: the
    // system's reason ("No such file or directory", "Permission denied") or
    // what the file is.
    bool open(const char* path);

    // Reads the whole file into `content` (its storage reused), at most
    // `limit` + 1 bytes: one byte past the limit tells the caller the file is
    // too large without holding more of it. False with failure() set when a
    // read fails ("Input/output error").
    bool readAtMost(std::size_t limit, std::string& content);

    int fd() const { return fd_; }
    const std::string& failure() const { return failure_; }

private:
    int fd_ = -1;
    std::string failure_;
};

// Reads `fd` to its end into `content` (its storage reused), at most
// `limit` + 1 bytes; the system's reason when a read fails.
std::optional<std::string> readAtMost(int fd, std::size_t limit, std::string& content);

// A whole file, at most `limit` + 1 bytes, or why it could not be read.
struct FileContent {
    std::string content;
    std::optional<std::string> failure;  // content is then empty
};
FileContent readInputFile(const char* path, std::size_t limit);

}  // namespace ventolux
