#include "checked_io.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ventolux {
namespace {

namespace fs = std::filesystem;

// What a reader gives for a whole input: each line as read, "<too long>" for
// a skipped one, "<error>" for a failed read.
std::vector<std::string> readAll(const std::string& input, std::size_t maxLength) {
    const fs::path path = fs::temp_directory_path() / ("ventolux-line-reader-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << input;
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    LineReader reader(fd, maxLength);
    std::vector<std::string> lines;
    std::string_view line;
    for (LineReader::Status status; (status = reader.next(line)) != LineReader::Status::End;) {
        if (status == LineReader::Status::Error || status == LineReader::Status::NotText) {
            lines.push_back(status == LineReader::Status::Error ? "<error>" : "<not text>");
            break;
        }
        lines.push_back(status == LineReader::Status::TooLong ? "<too long>" : std::string(line));
    }
    ::close(fd);
    fs::remove(path);
    return lines;
}

TEST(LineReader, SplitsLinesAndSkipsThoseBeyondTheLimit) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* input;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"12345678\n123456789\nab\n", {"12345678", "<too long>", "ab"}},
        {"ab\r\n123456789012345678901234567890\ncd", {"ab\r", "<too long>", "cd"}},
        {"ab\n123456789", {"ab", "<too long>"}},
        {"123456789\n123456789\n", {"<too long>", "<too long>"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.input, 8), c.lines) << c.input;
}

// A zero byte stops the reading at its own line, whether that line is short,
// last, or too long, and after the lines before it in the same read.
TEST(LineReader, AZeroByteStopsTheReadingAtItsLine) {
    using Lines = std::vector<std::string>;
    using namespace std::string_literals;
    const struct {
        std::string input;
        Lines lines;
    } cases[] = {
        {"ab\ncd\0e\nfg\n"s, {"ab", "<not text>"}},
        {"ab\ncd\0"s, {"ab", "<not text>"}},
        {"\0"s, {"<not text>"}},
        {"ab\n1234567890\0 123\nfg\n"s, {"ab", "<not text>"}},
        {"ab\n1234567890123\n\0\n"s, {"ab", "<too long>", "<not text>"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.input, 8), c.lines) << c.input;
    // Far into a long input, past many refills of the buffer.
    std::string input;
    Lines expected;
    for (int n = 0; n < 3000; ++n) {
        input += std::string(100, 'x') + "\n";
        expected.push_back(std::string(100, 'x'));
    }
    input += std::string(200000, 'y') + '\0' + "\nz\n";
    expected.push_back("<not text>");
    EXPECT_EQ(readAll(input, 1000), expected);
}

// Lines that cross the edges of many reads, near and beyond the limit, come
// back whole and in order.
TEST(LineReader, LinesAcrossManyReadsComeBackWhole) {
    std::string input;
    std::vector<std::string> expected;
    const std::size_t maxLength = 70000;
    for (std::size_t n = 0; n < 400; ++n) {
        const std::size_t length = (n * 7919) % 100000;
        input += std::string(length, static_cast<char>('a' + n % 26)) + "\n";
        expected.push_back(length > maxLength ? "<too long>" : std::string(length, static_cast<char>('a' + n % 26)));
    }
    EXPECT_EQ(readAll(input, maxLength), expected);
}

TEST(LineReader, AFailedReadGivesItsError) {
    const int fd = ::open("/tmp", O_RDONLY);
    ASSERT_GE(fd, 0);
    LineReader reader(fd, 8);
    std::string_view line;
    EXPECT_EQ(reader.next(line), LineReader::Status::Error);
    EXPECT_EQ(reader.error(), EISDIR);
    ::close(fd);
}

TEST(WriteAll, GivesTheErrorOfTheFailedWrite) {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    EXPECT_EQ(writeAll(full, "text"), ENOSPC);
    EXPECT_EQ(writeAll(full, ""), 0);
    ::close(full);
}

}  // namespace
}  // namespace ventolux
