// The file layer under the fuzzer: the input is written to a file and read
// back the ways the windows and tools read it (readInputFile under a limit,
// the LineReader under a small line limit, InputLines feeding the profile
// line parser and Calculate as the report tool's loop does), each checked
// against what the bytes hold.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "checked_io.hpp"
#include "input_file.hpp"
#include "input_lines.hpp"
#include "profile_line.hpp"
#include "report/calculate.hpp"

namespace {

using namespace ventolux;

void require(bool holds, const char* what, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "INVARIANT BROKEN: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

const std::string& scratchPath() {
    static const std::string path = [] {
        std::atexit([] { ::unlink(scratchPath().c_str()); });
        return "/tmp/ventolux-fuzz-input-" + std::to_string(::getpid());
    }();
    return path;
}

bool writeScratch(std::string_view bytes) {
    std::FILE* file = std::fopen(scratchPath().c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The whole file under a limit: every byte up to one past the limit, in order.
void checkWholeRead(std::string_view bytes, std::size_t limit) {
    const FileContent read = readInputFile(scratchPath().c_str(), limit);
    require(!read.failure, "a regular file was not read", read.failure ? *read.failure : "");
    const std::size_t expected = std::min(bytes.size(), limit + 1);
    require(read.content == bytes.substr(0, expected), "readInputFile gave other bytes", bytes);
}

// Lines under a small limit: each line as split at line feeds, too long ones
// skipped, and the reading ends at the first line that holds a NUL byte.
void checkLineReader(std::string_view bytes, std::size_t maxLength) {
    const int fd = ::open(scratchPath().c_str(), O_RDONLY | O_CLOEXEC);
    require(fd >= 0, "the scratch file did not open");
    LineReader reader(fd, maxLength);
    std::string_view rest = bytes;
    std::string_view line;
    for (;;) {
        const LineReader::Status status = reader.next(line);
        if (rest.empty()) {
            require(status == LineReader::Status::End, "lines after the end of the input", bytes);
            break;
        }
        const std::size_t end = rest.find('\n');
        const std::string_view expected = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (expected.find('\0') != std::string_view::npos) {
            require(status == LineReader::Status::NotText, "a line with a NUL byte was not refused", expected);
            break;
        }
        if (expected.size() > maxLength) {
            require(status == LineReader::Status::TooLong, "a long line was not skipped", expected);
            continue;
        }
        require(status == LineReader::Status::Line, "a line was not read", expected);
        require(line == expected, "a line was read wrongly", expected);
    }
    ::close(fd);
}

// The report tool's loop: InputLines, the parser and Calculate on every
// line; the line numbers count every line and a first line's byte-order
// mark is gone.
void checkToolLoop(std::string_view bytes, ElevationCategory category) {
    InputLines input;
    require(input.open(scratchPath()), "InputLines did not open a regular file", input.failure());
    ProfileLine parsed;
    CalculateOutcome outcome;
    std::string_view line;
    long lines = 0;
    for (;;) {
        const InputLines::Next next = input.next(line);
        if (next == InputLines::Next::End || next == InputLines::Next::Stop) break;
        ++lines;
        require(input.lineNumber() == lines, "InputLines numbered a line wrongly");
        if (next != InputLines::Next::Line) continue;
        if (lines == 1)
            require(line.substr(0, 3) != "\xEF\xBB\xBF" || bytes.substr(3, 3) == "\xEF\xBB\xBF",
                    "a byte-order mark was left on the first line", line);
        parseProfileLine(line, category, parsed);
        if (parsed.kind == LineKind::Profile) calculate(parsed.profile, outcome);
    }
}

}  // namespace

void checkFileLayer(std::string_view bytes, ElevationCategory category) {
    if (!writeScratch(bytes)) return;  // no room on the disk: nothing to check
    const std::size_t limit = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 2);
    checkWholeRead(bytes, limit);
    checkWholeRead(bytes, bytes.size());
    checkLineReader(bytes, 1 + (bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) % 64 : 8));
    checkToolLoop(bytes, category);
}
