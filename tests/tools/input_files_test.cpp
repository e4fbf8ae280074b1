// The three tools on inputs that are not ordinary text files, run as
// processes: a named pipe and /dev/zero (refused by what they are, without
// waiting), a folder, a 300 MB line (skipped without being held), a
// byte-order mark, a file of two soundings, and pictures saved over symbolic
// links. Each with its message and exit status.

#include <gtest/gtest.h>

#include "tool_process.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

const std::string REPORT = VENTOLUX_REPORT_TOOL;
const std::string SOUNDING = VENTOLUX_SOUNDING_TOOL;
const std::string HODOGRAPH = VENTOLUX_HODOGRAPH_TOOL;
const std::string ARCHIVE = std::string(VENTOLUX_FIXTURES_DIR) + "/soundings/archive/";

const std::string WORKED_HIGH = "180 10 270 10 270 20 270 30 270 40 270 50 0 0 270 20 3000";

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class InputFiles : public ScratchFolderTest {
protected:
    // A tool run that cannot hang the suite: `timeout` ends it (status 124)
    // should it wait on its input.
    ToolRun tool(const std::string& program, const std::string& arguments, const std::string& input = "</dev/null") {
        return runCommand("timeout 20 '" + program + "' " + arguments + " " + input);
    }
    std::string pictures() const { return "--output " + quoted(dir_ / "pictures"); }
};

// A named pipe without a writer, a device and a folder, given as FILE: each
// tool names what it is and goes no further. Nothing waits: a pipe opened
// the ordinary way would hold the tool until `timeout` ended it.
TEST_F(InputFiles, APipeADeviceAndAFolderAreRefusedByWhatTheyAre) {
    const fs::path pipe = dir_ / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path folder = dir_ / "folder.txt";
    fs::create_directories(folder);
    const struct {
        fs::path file;
        std::string kind;
    } inputs[] = {
        {pipe, "a named pipe (FIFO)"},
        {"/dev/zero", "a character device"},
        {folder, "a folder"},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.file.string());
        const std::string because = "it is " + input.kind + ", not a file\n";
        const ToolRun report = tool(REPORT, "--category high " + quoted(input.file));
        EXPECT_EQ(report.status, 2);
        EXPECT_EQ(report.err, "ventolux-report: cannot open \"" + input.file.string() + "\": " + because);
        EXPECT_EQ(report.out, "");
        const ToolRun hodograph = tool(HODOGRAPH, "--category high " + pictures() + " " + quoted(input.file));
        EXPECT_EQ(hodograph.status, 2);
        EXPECT_EQ(hodograph.err, "ventolux-hodograph: cannot open \"" + input.file.string() + "\": " + because);
        // The sounding tool names the file and goes on with the next.
        const ToolRun sounding =
            tool(SOUNDING, "--category low " + quoted(input.file) + " '" + ARCHIVE + "bom_spc.txt'");
        EXPECT_EQ(sounding.status, 1);
        EXPECT_EQ(sounding.err, "ventolux-sounding: " + input.file.string() + ": cannot open: " + because);
        EXPECT_EQ(std::count(sounding.out.begin(), sounding.out.end(), '\n'), 2) << sounding.out;
    }
    struct stat after {};
    EXPECT_TRUE(::stat(pipe.c_str(), &after) == 0 && S_ISFIFO(after.st_mode));
}

// /dev/zero on standard input, which is taken as it comes: the line tools
// stop at its first byte, no text having a NUL; the sounding tool reads one
// byte past its limit and refuses the text as too large.
TEST_F(InputFiles, ZerosOnStandardInputEndSoon) {
    const ToolRun report = tool(REPORT, "--category high", "</dev/zero");
    EXPECT_EQ(report.status, 2);
    EXPECT_EQ(report.err, "ventolux-report: cannot read standard input: line 1: a NUL byte: this is not a text file\n");
    const ToolRun hodograph = tool(HODOGRAPH, "--category high " + pictures(), "</dev/zero");
    EXPECT_EQ(hodograph.status, 2);
    EXPECT_EQ(hodograph.err,
              "ventolux-hodograph: cannot read standard input: line 1: a NUL byte: this is not a text file\n");
    EXPECT_TRUE(namesIn(dir_ / "pictures").empty());
    const ToolRun sounding = tool(SOUNDING, "--category mid -", "</dev/zero");
    EXPECT_EQ(sounding.status, 1);
    EXPECT_EQ(sounding.err, "ventolux-sounding: standard input: the text is larger than 16 MB: not a sounding\n");

    // A zero byte after good lines: they are reported, then the tool stops.
    const fs::path mixed = write("mixed.txt", WORKED_HIGH + "\n" + WORKED_HIGH + std::string("\n1\0 2\n", 6));
    const ToolRun partly = tool(REPORT, "--category high " + quoted(mixed));
    EXPECT_EQ(partly.status, 2);
    EXPECT_EQ(partly.err,
              "ventolux-report: cannot read \"" + mixed.string() + "\": line 3: a NUL byte: this is not a text file\n");
    EXPECT_EQ(std::count(partly.out.begin(), partly.out.end(), '\n'), 2 * 51);
}

// A 300 MB line between two profiles: the line is read through and named,
// never held (no tool's resident memory comes near its size), and the
// profiles on either side are still reported and drawn.
TEST_F(InputFiles, AThreeHundredMegabyteLineIsSkippedWithoutBeingHeld) {
    const fs::path huge = dir_ / "huge.txt";
    {
        std::ofstream out(huge, std::ios::binary);
        out << WORKED_HIGH << "\n";
        const std::string block(1 << 20, '7');
        for (int i = 0; i < 300; ++i) out << block;
        out << "\n" << WORKED_HIGH << "\n";
    }
    ASSERT_GT(fs::file_size(huge), 300u << 20);
    const ToolRun report = runCommand("'" + REPORT + "' --category high " + quoted(huge));
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err, "ventolux-report: line 2: longer than 16777216 bytes\n");
    EXPECT_EQ(std::count(report.out.begin(), report.out.end(), '\n'), 2 * 51);

    const ToolRun hodograph = runCommand("'" + HODOGRAPH + "' --category high " + pictures() + " <" + quoted(huge));
    EXPECT_EQ(hodograph.status, 1);
    EXPECT_EQ(hodograph.err, "ventolux-hodograph: line 2: longer than 16777216 bytes\n");
    EXPECT_EQ(namesIn(dir_ / "pictures"), (std::vector<std::string>{"line-0001.png", "line-0003.png"}));

    const ToolRun sounding = runCommand("'" + SOUNDING + "' --category mid " + quoted(huge));
    EXPECT_EQ(sounding.status, 1);
    EXPECT_EQ(sounding.err,
              "ventolux-sounding: " + huge.string() + ": the text is larger than 16 MB: not a sounding\n");
    fs::remove(huge);
    // The largest resident size of any process this test ran and waited for
    // (the tools are waited for by their shells, and the shells by the test).
    rusage children{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 150 * 1024) << "kilobytes";
}

// A byte-order mark before the first line: profile lines read as without
// it, and a sounding file with one gives its picture its own name.
TEST_F(InputFiles, AByteOrderMarkIsNoPartOfTheFirstLine) {
    const fs::path marked = write("marked.txt", "\xEF\xBB\xBF" + WORKED_HIGH + "\r\n");
    const fs::path plain = write("plain.txt", WORKED_HIGH + "\n");
    const ToolRun report = tool(REPORT, "--category high " + quoted(marked));
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.out, tool(REPORT, "--category high " + quoted(plain)).out);
    const ToolRun hodograph = tool(HODOGRAPH, "--category high " + pictures() + " " + quoted(marked));
    EXPECT_EQ(hodograph.status, 0) << hodograph.err;
    EXPECT_EQ(namesIn(dir_ / "pictures"), (std::vector<std::string>{"line-0001.png"}));

    const ToolRun drawn = runCommand("'" + SOUNDING + "' --category mid '" + ARCHIVE + "bom_spc.txt' | '" + HODOGRAPH +
                                     "' --category mid --output " + quoted(dir_ / "from-sounding"));
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(namesIn(dir_ / "from-sounding"), (std::vector<std::string>{"bom_spc.png"}));
}

// A file of two soundings: a picture for each, named after the file and the
// line its sounding starts at, and a report for each.
TEST_F(InputFiles, TwoSoundingsOfAFileGiveTwoPicturesNamedApart) {
    const std::string sounding = "'" + SOUNDING + "' --category mid '" + ARCHIVE + "two_stations_spc.txt'";
    const ToolRun drawn =
        runCommand(sounding + " | '" + HODOGRAPH + "' --category mid --output " + quoted(dir_ / "two"));
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(namesIn(dir_ / "two"),
              (std::vector<std::string>{"two_stations_spc-line1.png", "two_stations_spc-line25.png"}));
    EXPECT_NE(readFile(dir_ / "two" / "two_stations_spc-line1.png"),
              readFile(dir_ / "two" / "two_stations_spc-line25.png"));
    const ToolRun reported = runCommand(sounding + " | '" + REPORT + "' --category mid");
    EXPECT_EQ(reported.status, 0) << reported.err;
    // Each report under the comment that names its sounding.
    EXPECT_EQ(std::count(reported.out.begin(), reported.out.end(), '\n'), 2 * (1 + 53));
}

// A picture's name is a symbolic link: to a file, the file takes the new
// picture and keeps its mode while the link stays; to a pipe or a device,
// the tool names what it is and stops, and the pipe or device stays.
TEST_F(InputFiles, PicturesSavedOverSymbolicLinks) {
    const fs::path kept = dir_ / "kept";
    fs::create_directories(kept);
    const fs::path folder = dir_ / "pictures";
    fs::create_directories(folder);
    const fs::path input = write("one.txt", WORKED_HIGH + "\n");

    write("kept/picture.png", "an older picture");
    fs::permissions(kept / "picture.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("../kept/picture.png", folder / "line-0001.png");
    const ToolRun saved = tool(HODOGRAPH, "--category high " + pictures() + " " + quoted(input));
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(fs::is_symlink(folder / "line-0001.png"));
    EXPECT_EQ(readFile(kept / "picture.png").compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_EQ(fs::status(kept / "picture.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(kept), (std::vector<std::string>{"picture.png"}));

    const fs::path pipe = kept / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        fs::path target;
        std::string kind;
        bool (*stays)(const struct stat&);
    } targets[] = {
        {pipe, "a named pipe (FIFO)", [](const struct stat& s) { return S_ISFIFO(s.st_mode); }},
        {"/dev/full", "a character device", [](const struct stat& s) { return S_ISCHR(s.st_mode); }},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.target.string());
        fs::remove(folder / "line-0001.png");
        fs::create_symlink(t.target, folder / "line-0001.png");
        const ToolRun refused = tool(HODOGRAPH, "--category high " + pictures() + " " + quoted(input));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "ventolux-hodograph: cannot write \"" + (folder / "line-0001.png").string() +
                                   "\": it is " + t.kind + ", not a file\n");
        struct stat after {};
        EXPECT_TRUE(::stat(t.target.c_str(), &after) == 0 && t.stays(after));
        EXPECT_TRUE(fs::is_symlink(folder / "line-0001.png"));
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"line-0001.png"}));
    }
}

// The output folder cannot be made: the system's reason.
TEST_F(InputFiles, AnOutputFolderThatCannotBeMadeNamesTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from making a folder";
    const fs::path locked = dir_ / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const ToolRun r = tool(HODOGRAPH, "--category high --output " + quoted(locked / "new"), "</dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ventolux-hodograph: cannot create the folder \"" + (locked / "new").string() +
                         "\": Permission denied\n");
}

}  // namespace
