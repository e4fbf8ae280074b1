// ventolux-report run as a process on files and standard input.

#include <gtest/gtest.h>

#include "tool_process.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

std::string fixture(const std::string& name) { return readFile(fs::path(VENTOLUX_FIXTURES_DIR) / name); }

// Offers three ways to start the tool, which differ in what its standard streams are tied to. The
// input text goes to stdin.txt in the scratch folder under the same name each time, so runs within
// one test must follow one another.
class ReportTool : public ScratchFolderTest {
protected:
    // Runs the tool with the arguments (already quoted for the shell) and an
    // optional standard input text; `output` replaces the redirection of
    // standard output to the file that `out` is read from.
    ToolRun run(const std::string& arguments, const std::string& input = "", const std::string& output = "") {
        // Standard input comes from a file even when the text is empty, so a tool that reads it
        // meets the end at once instead of waiting on whatever the test itself was started with.
        return runRedirected(arguments, "<'" + write("stdin.txt", input).string() + "'", output);
    }

    // The same with the shell's redirections of standard input and output.
    ToolRun runRedirected(const std::string& arguments, const std::string& input, const std::string& output) {
        return runCommand("'" + std::string(VENTOLUX_REPORT_TOOL) + "' " + arguments + " " + input, output);
    }

    // Runs the tool into a reader that takes one byte and leaves, with
    // SIGPIPE ignored, so that the tool's later writes fail.
    ToolRun runIntoReaderThatLeaves(const std::string& arguments, const std::string& input) {
        const fs::path in = write("stdin.txt", input);
        const fs::path err = dir_ / "stderr.txt";
        const fs::path status = dir_ / "status.txt";
        // A shell pipeline ends with the status of its last command, here head, so the tool's own
        // status is saved to a file from inside the braces. The trap must come first: an ignored
        // signal stays ignored in the programs the shell starts, while with the default action
        // SIGPIPE would kill the tool before it could report the failed write.
        const std::string command = "trap '' PIPE; { '" + std::string(VENTOLUX_REPORT_TOOL) + "' " + arguments + " <'" +
                                    in.string() + "' 2>'" + err.string() + "'; echo $? >'" + status.string() +
                                    "'; } | head -c 1 >/dev/null";
        // This status is that of head. The tool's is read from the file below, and `out` stays
        // empty because head discards what it took.
        EXPECT_EQ(std::system(command.c_str()), 0);
        ToolRun result;
        result.status = std::stoi(readFile(status));
        result.err = readFile(err);
        return result;
    }
};

// Gives the first line of a fixture that is neither empty nor a comment, without its newline, so
// callers add their own. A fixture with no such line gives an empty string.
std::string profileLine(const std::string& fixtureName) {
    std::istringstream lines(fixture(fixtureName));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() != '#') return line;
    }
    return "";
}

TEST_F(ReportTool, PrintsTheFixedWidthReportAsSaveWritesIt) {
    const fs::path file = write("low.txt", fixture("low_profile.txt"));
    const ToolRun r = run("--category low '" + file.string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, fixture("low_fixed_width.txt"));
}

TEST_F(ReportTool, SeveralProfilesFromStandardInputFollowOneAnother) {
    const std::string line = profileLine("high_profile.txt");
    // Comment, empty and blank lines between profiles leave no trace: the two reports follow each
    // other directly and the status stays 0. This run also covers the --category=high spelling.
    const ToolRun r = run("--category=high", "# two calculations\n" + line + "\n\n   \n" + line + "\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, fixture("high_fixed_width.txt") + fixture("high_fixed_width.txt"));
}

TEST_F(ReportTool, ResultsListLines) {
    // A lone - as FILE stands for standard input.
    const ToolRun r = run("--category mid --results-list -", fixture("mid_profile.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, fixture("mid_results_list.txt"));
}

TEST_F(ReportTool, JsonLinesWithEveryValueUnrounded) {
    const ToolRun r = run("--json --category high", fixture("high_profile.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, fixture("high_results.jsonl"));
}

TEST_F(ReportTool, BadLinesAreNamedSkippedAndMakeTheStatusOne) {
    const std::string good = profileLine("high_profile.txt");
    const std::string input = "# profiles\n" + good + "\n" +                                      // line 2
                              "180 10 270\n" +                                                    // line 3
                              "180 10 270 10 270 20 270 30 270 40 270 50 0 0 270 20 3000J\n" +    // line 4
                              "180 10 270 40000 270 20 270 30 270 40 270 50 0 0 270 20 3000\n" +  // line 5
                              good + "\n";                                                        // line 6
    // Both good profiles are reported although bad lines stand between them, and status 1 sets
    // this apart from the errors that stop the tool with 2.
    const ToolRun r = run("--category high", input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, fixture("high_fixed_width.txt") + fixture("high_fixed_width.txt"));
    EXPECT_EQ(r.err,
              "ventolux-report: line 3: expected 17 values, found 3\n"
              "ventolux-report: line 4: The CAPE field holds \"3000J\", which is not a number.\n"
              "ventolux-report: line 5: The 800 mb speed field holds \"40000\", which cannot be rounded to a whole "
              "number from -32768 to 32767.\n");
}

TEST_F(ReportTool, HelpPrintsTheUsage) {
    const ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // output begins and leaves the rest of the help text open.
    EXPECT_EQ(r.out.rfind("Usage: ventolux-report --category low|mid|high [--results-list | --json] [FILE]\n", 0), 0u);
    EXPECT_EQ(r.err, "");
}

TEST_F(ReportTool, UsageErrorsExitTwoWithTheUsage) {
    const struct {
        const char* arguments;
        const char* problem;
    } cases[] = {
        {"", "--category is required"},
        {"--category", "--category needs low, mid or high"},
        {"--category medium", "unknown category \"medium\""},
        {"--category low --category mid", "--category given twice"},
        {"--category low --json --results-list", "give at most one of --results-list and --json"},
        {"--category low --verbose", "unknown option \"--verbose\""},
        {"--category low a.txt b.txt", "give at most one FILE"},
    };
    for (const auto& c : cases) {
        // A valid profile waits on standard input in every case, so the empty output checked below
        // shows that the arguments are refused before any profile is reported.
        const ToolRun r = run(c.arguments, profileLine("low_profile.txt") + "\n");
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err.rfind(std::string("ventolux-report: ") + c.problem + "\n\nUsage: ventolux-report", 0), 0u)
            << c.arguments << "\n"
            << r.err;
    }
}

TEST_F(ReportTool, AMissingFileExitsTwo) {
    // The spaces in the name reach the tool as part of one argument because of the single quotes.
    const ToolRun r = run("--category low '" + (dir_ / "no such file.txt").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
}

// Enough profiles that the output passes any pipe's buffer many times over,
// and after them a bad line, whose message shows that the tool went on.
std::string manyProfilesThenABadLine() {
    std::string input;
    const std::string line = profileLine("low_profile.txt") + "\n";
    for (int i = 0; i < 3000; ++i) input += line;
    return input + "1 2 3\n";
}

TEST_F(ReportTool, AnOutputThatCannotBeWrittenIsNamedAndStopsTheToolAtOnce) {
    // /dev/full fails each write as a full disk would, and >&- starts the tool with no standard
    // output at all, so the two cases bring different system errors.
    const struct {
        const char* name;
        const char* output;
        const char* error;
    } cases[] = {
        {"a full disk", ">/dev/full", "No space left on device"},
        {"a closed standard output", ">&-", "Bad file descriptor"},
    };
    const std::string input = manyProfilesThenABadLine();
    for (const auto& c : cases) {
        const ToolRun r = run("--category low", input, c.output);
        EXPECT_EQ(r.status, 2) << c.name;
        // The comparison is exact, so a message about the bad last line, which would mean that the
        // tool read on after the failed write, fails the test.
        EXPECT_EQ(r.err, std::string("ventolux-report: cannot write the output: ") + c.error + "\n") << c.name;
    }
    // Two profiles are less than one large write: the last write is checked too.
    const ToolRun two =
        run("--category low", profileLine("low_profile.txt") + "\n" + profileLine("low_profile.txt"), ">/dev/full");
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, "ventolux-report: cannot write the output: No space left on device\n");
    // The help text goes through the same check, although no profile is read.
    const ToolRun help = run("--help", "", ">/dev/full");
    EXPECT_EQ(help.status, 2);
    EXPECT_EQ(help.err, "ventolux-report: cannot write the output: No space left on device\n");
}

TEST_F(ReportTool, AReaderThatLeavesEarlyIsNamedWhenSigpipeIsIgnored) {
    // The input has to be this long: a short output could fit into the pipe's buffer before the
    // reader leaves, and then no write would fail.
    const ToolRun r = runIntoReaderThatLeaves("--category low", manyProfilesThenABadLine());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ventolux-report: cannot write the output: Broken pipe\n");
}

TEST_F(ReportTool, AnInputThatCannotBeReadIsNamedAndExitsTwo) {
    const std::string folder = dir_.string();
    // Calls runRedirected() directly because standard input is itself part of a case. A folder
    // given as FILE is refused when it is opened, while one redirected by the shell is already
    // open and fails at the first read, hence the two wordings.
    const struct {
        const char* name;
        std::string arguments;
        std::string input;
        std::string error;
    } cases[] = {
        {"a folder as FILE", "--category low '" + folder + "'", "</dev/null",
         "cannot open \"" + folder + "\": it is a folder, not a file"},
        {"a folder as standard input", "--category low -", "<'" + folder + "'",
         "cannot read standard input: Is a directory"},
        // Reading the start of a process's own memory, which is never mapped, fails with EIO.
        {"a read error", "--category low /proc/self/mem", "</dev/null",
         "cannot read \"/proc/self/mem\": Input/output error"},
    };
    for (const auto& c : cases) {
        const ToolRun r = runRedirected(c.arguments, c.input, "");
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err, "ventolux-report: " + c.error + "\n") << c.name;
    }
}

TEST_F(ReportTool, AHugeLineIsNamedByItsNumberAndTheNextLineStillCounts) {
    const std::string good = profileLine("low_profile.txt");
    // Past the longest line the tool holds (16 MiB), and a line of millions
    // of texts within it.
    const std::string tooLong((1 << 24) + 1, '7');
    std::string manyTexts;
    // Two bytes for each text make 6,000,000 bytes, well under the limit, so this line is not
    // refused for its length and its texts are counted to the end.
    for (int i = 0; i < 3000000; ++i) manyTexts += "1 ";
    const ToolRun r =
        run("--category low", good + "\n" + tooLong + "\n" + good + "\n" + manyTexts + "\n" + good + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, fixture("low_fixed_width.txt") + fixture("low_fixed_width.txt") + fixture("low_fixed_width.txt"));
    EXPECT_EQ(r.err,
              "ventolux-report: line 2: longer than 16777216 bytes\n"
              "ventolux-report: line 4: expected 19 values, found 3000000\n");
}

TEST_F(ReportTool, ControlBytesFromTheInputAreEscapedInMessages) {
    // Holds 18 of the 19 values of a Low line, ending in a space, so that whatever a case appends
    // becomes the CAPE text.
    const std::string texts = "180 10 270 10 270 20 270 30 270 40 270 50 270 60 0 0 270 20 ";
    const struct {
        std::string arguments;
        std::string input;
        std::string message;
    } cases[] = {
        {"--category low", texts + "3\x1B[2J\x9B\\\xC3\xA9\n",
         "line 1: The CAPE field holds \"3\\x1B[2J\\x9B\\\\\xC3\xA9\", which is not a number."},
        {"--category low", "180 10 270 10 270 20 270 30 270 40 270 50 270 60 0 0 270 20\x07 3000\n",
         "line 1: The Storm 2 speed field holds \"20\\x07\", which is not a number."},
        {"--category low '--\x1B]0;title\x07'", "", "unknown option \"--\\x1B]0;title\\x07\""},
        {"--category '\x1B[31mlow'", "", "unknown category \"\\x1B[31mlow\""},
        {"--category low '" + (dir_ / "no\rsuch").string() + "'", "",
         "cannot open \"" + (dir_ / "no\\rsuch").string() + "\": No such file or directory"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.arguments, c.input);
        // Only the first line is compared, since usage errors print the usage after it. Were there
        // no newline, find() would give npos, the + 1 would wrap to 0 and the empty text would
        // fail the comparison.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "ventolux-report: " + c.message + "\n") << c.arguments;
    }
}

}  // namespace
