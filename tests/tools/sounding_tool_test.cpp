// ventolux-sounding run as a process, alone and feeding ventolux-report.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sounding/load.hpp"
#include "tool_process.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;
using namespace ventolux;

const fs::path SOUNDINGS = fs::path(VENTOLUX_FIXTURES_DIR) / "soundings";

// The profile line loadSounding gives for a fixture, as the window would fill it.
std::string engineLine(const std::string& fixture, ElevationCategory category) {
    // The category is needed twice: to load the sounding and to pick the levels of its profile.
    // The texts are then joined by single spaces, with none at either end, so the result can be
    // compared with the tool's line byte for byte.
    const SoundingLoad load = loadSounding(readFile(SOUNDINGS / fixture), category);
    std::string line;
    for (const std::string& text : chainTexts(load.sounding.profile(category)))
        line += (line.empty() ? "" : " ") + text;
    return line;
}

std::string quoted(const fs::path& path) { return shellQuoted(path); }

// Standard error without the lines that name the category a station fits
// (the fixtures' station stands at 350 m, a Low station loaded here into
// Mid): station_tools_test checks those lines themselves.
std::string withoutStationAdvice(const std::string& err) {
    // Copies the text line by line, each with its own line feed, and skips the lines that match.
    // What is kept is otherwise unchanged, so the tests can compare it exactly.
    std::string kept;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        // end is one past the line feed, or the end of the text when the last line has none. For
        // "a\nb" the pieces are 0 to 2 and 2 to 3. It always lies beyond start, so the loop ends.
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(start, end - start);
        if (line.find(" Elevation fits it") == std::string::npos) kept += line;
        start = end;
    }
    return kept;
}

class SoundingTool : public ScratchFolderTest {
protected:
    // Runs a bash command line with $SOUNDING and $REPORT set to the tools.
    ToolRun shell(const std::string& commandLine, const std::string& input = "") {
        // Standard input always comes from a file, an empty one by default, so a tool that reads
        // it by mistake meets the end of the file instead of waiting.
        const fs::path in = write("stdin.txt", input);
        // The command line goes into a script file, so it needs no second round of quoting, and
        // bash is named outright because some tests use pipefail. The script's last command is the
        // caller's, so its status becomes the status of the run.
        const fs::path script =
            write("run.sh",
                  "SOUNDING='" VENTOLUX_SOUNDING_TOOL "'\nREPORT='" VENTOLUX_REPORT_TOOL "'\n" + commandLine + "\n");
        ToolRun r = runCommand("/bin/bash " + quoted(script) + " <" + quoted(in));
        // Filtered here once for every test that goes through shell() or run(), in pipelines for
        // both tools. A test that starts the tool in another way has to filter for itself.
        r.err = withoutStationAdvice(r.err);
        return r;
    }

    ToolRun run(const std::string& arguments, const std::string& input = "") {
        return shell("\"$SOUNDING\" " + arguments, input);
    }
};

TEST_F(SoundingTool, WritesACommentAndAProfileLinePerFile) {
    const ToolRun r = run("--category mid " + quoted(SOUNDINGS / "spc_oax.txt") + " " +
                          quoted(SOUNDINGS / "wyoming_page.html") + " " + quoted(SOUNDINGS / "sounding.csv"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string line = engineLine("spc_oax.txt", ElevationCategory::Mid);
    // The levels by hand; storms and CAPE as the window gets them.
    EXPECT_EQ(line.rfind("150 11 210 30 225 35 250 45 260 55 270 65 275 75 ", 0), 0u) << line;
    // The same line is expected three times because the three fixtures hold one sounding in
    // different formats. The CSV names no station, so its comment ends after the path, without a
    // colon.
    EXPECT_EQ(r.out, "# " + (SOUNDINGS / "spc_oax.txt").string() + ": OAX 140616/1900\n" + line + "\n" + "# " +
                         (SOUNDINGS / "wyoming_page.html").string() + ": 72558 OAX Omaha 00Z 17 Jun 2014\n" + line +
                         "\n" + "# " + (SOUNDINGS / "sounding.csv").string() + "\n" + line + "\n");
}

TEST_F(SoundingTool, AFileNameCannotMakeAProfileLine) {
    // Written raw, the line feed would end the comment and leave the rest of
    // the name as a profile line of its own for the report tool.
    const std::string injected = "180 10 270 10 270 20 270 30 270 40 270 50 270 60 0 0 270 20 3000";
    // The name holds an escape character as well as a line feed. In the output below both appear
    // as the visible texts \x1B and \n, so the comment stays on one line. The injected part has 19
    // values like a real Mid line: seven levels, two storms and a CAPE.
    const fs::path file = write("day\x1B[2J\n" + injected, readFile(SOUNDINGS / "sounding.csv"));
    const std::string line = engineLine("sounding.csv", ElevationCategory::Mid);
    const ToolRun r = run("--category mid " + quoted(file));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "# " + dir_.string() + "/day\\x1B[2J\\n" + injected + "\n" + line + "\n");

    // Without pipefail the status would be the report tool's alone, and a failure of the sounding
    // tool would go unseen.
    const ToolRun piped = shell("set -o pipefail; \"$SOUNDING\" --category mid " + quoted(file) +
                                " | \"$REPORT\" --category mid --results-list");
    // The report for the bare profile line is the reference. If any part of the file name reached
    // the report tool as a profile, the piped output would differ from it.
    const ToolRun alone = shell("\"$REPORT\" --category mid --results-list", line + "\n");
    EXPECT_EQ(piped.status, 0) << piped.err;
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(piped.out, alone.out);

    // Messages name the file escaped, on one line.
    const ToolRun missing = run("--category mid " + quoted(dir_ / ("gone\n" + injected)));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "ventolux-sounding: " + dir_.string() + "/gone\\n" + injected +
                               ": cannot open: No such file or directory\n");
}

TEST_F(SoundingTool, ReadsStandardInputForADash) {
    // Also covers the form with an equals sign; most other runs give the category as a separate
    // argument.
    const ToolRun r = run("--category=high -", readFile(SOUNDINGS / "wyoming_table.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "# -\n" + engineLine("wyoming_table.txt", ElevationCategory::High) + "\n");
}

TEST_F(SoundingTool, AfterTwoDashesEveryArgumentIsAFile) {
    // The file has the name of an option. The run below changes into its folder so that the
    // argument is exactly --cape; a full path would not look like an option.
    write("--cape", readFile(SOUNDINGS / "sounding.csv"));
    const std::string line = engineLine("sounding.csv", ElevationCategory::Mid);
    const ToolRun r = shell("cd " + quoted(dir_) + " && \"$SOUNDING\" --category mid -- --cape");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "# --cape\n" + line + "\n");
}

TEST_F(SoundingTool, OverridesAreWrittenAsGiven) {
    const ToolRun r =
        run("--category low --storm1 240.5/30 --storm2=200/08 --cape 1.5e3 " + quoted(SOUNDINGS / "spc_oax.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string line = engineLine("spc_oax.txt", ElevationCategory::Low);
    // Keeps the levels and drops the storms and CAPE. " 273 70" is 7 characters long, so the cut
    // falls just before the space that follows the last level.
    const std::string levels = line.substr(0, line.find(" 273 70 ") + 7);
    // The values must come through as typed: 08 does not become 8, nor 1.5e3 become 1500. Only the
    // slash goes, as each storm is written as two values. Searching for the first line feed skips
    // the comment line.
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), levels + " 240.5 30 200 08 1.5e3\n");
}

TEST_F(SoundingTool, AFileThatCannotBeUsedIsNamedWithItsLineAndTheRunGoesOn) {
    const fs::path rising = write("rising.csv", "p,direction,speed\n950,180,10\n960,200,20\n");
    const fs::path cut = write("cut.txt", "%TITLE%\n X 1\n%RAW%\n900,1000,20,10,270,30\n");
    // Ten bytes with three NULs at the end, hence the explicit length.
    const fs::path binary = write("binary.dat", std::string("\x7f"
                                                            "ELF\x02\x01\x01\0\0\0",
                                                            10));
    const fs::path shortRow = write("short.csv", "p,direction,speed\n950,180,10\n850,200\n");
    const fs::path words = write("words.txt", "%RAW%\n900,1000,twenty,10,270,30\n%END%\n");
    // Seven unusable inputs stand around two good ones, the last of them a good one, so the run
    // has to go on after every failure. The scratch folder itself is passed as one of the files.
    const ToolRun r =
        run("--category mid " + quoted(rising) + " " + quoted(SOUNDINGS / "sounding.csv") + " " +
            quoted(dir_ / "missing.txt") + " " + quoted(cut) + " " + quoted(binary) + " " + quoted(shortRow) + " " +
            quoted(words) + " " + quoted(dir_) + " " + quoted(SOUNDINGS / "spc_oax.txt"));
    EXPECT_EQ(r.status, 1);
    const std::string p = "ventolux-sounding: ";
    EXPECT_EQ(r.err, p + rising.string() +
                         ": line 3: the pressure rises from 950 mb (line 2) to 960 mb: pressures must fall up the "
                         "sounding\n" +
                         p + (dir_ / "missing.txt").string() + ": cannot open: No such file or directory\n" + p +
                         cut.string() +
                         ": line 4: the rows after %RAW% (line 3) end without %END%: the file is cut short\n" + p +
                         binary.string() + ": line 1: a NUL byte: this is not a text file\n" + p + shortRow.string() +
                         ": line 3: expected 3 values as the header names, found 2\n" + p + words.string() +
                         ": line 2: the TEMP value \"twenty\" is not a number\n" + p + dir_.string() +
                         ": cannot open: it is a folder, not a file\n");
    // Only the two good files have lines.
    const std::string line = engineLine("spc_oax.txt", ElevationCategory::Mid);
    EXPECT_EQ(r.out, "# " + (SOUNDINGS / "sounding.csv").string() + "\n" + line + "\n# " +
                         (SOUNDINGS / "spc_oax.txt").string() + ": OAX 140616/1900\n" + line + "\n");
}

TEST_F(SoundingTool, WithoutTemperaturesCapeMustBeGiven) {
    // There are no temperature or dewpoint columns, so a CAPE cannot be worked out. The winds
    // alone are enough for the levels and storms, as the second run shows.
    const fs::path winds = write("winds.csv", "p,direction,speed\n950,180,10\n850,200,20\n400,250,50\n");
    const ToolRun without = run("--category mid " + quoted(winds));
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.out, "");
    EXPECT_EQ(without.err, "ventolux-sounding: " + winds.string() +
                               ": no CAPE: no row has a pressure, a temperature and a dewpoint; give --cape\n");
    const ToolRun with = run("--category mid --cape 800 " + quoted(winds));
    EXPECT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out.substr(with.out.find('\n') + 1).rfind("180 10 200 20 ", 0), 0u) << with.out;
    // CAPE is the last value of a profile line, so " 800" and the line feed are its last 5
    // characters.
    EXPECT_EQ(with.out.substr(with.out.size() - 5), " 800\n");
}

TEST_F(SoundingTool, TheCategoryChecksNameTheCategoriesThatFit) {
    // Pressure falls with height, so a surface at 880 mb is already above the 900 mb level that a
    // Low profile needs.
    const fs::path high = write("high.txt", "%RAW%\n880,1200,20,10,180,10\n300,9000,-40,-50,270,50\n%END%\n");
    const ToolRun r = run("--category low " + quoted(high));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ventolux-sounding: " + high.string() +
                         ": line 2: the surface is at 880 mb, above the 900 mb level of Low Elevation: use Mid or High "
                         "Elevation\n");
}

// The profile lines of every sounding of an archive fixture, as the engine loads them.
std::vector<std::string> engineLines(const std::string& archiveFixture, ElevationCategory category) {
    // Keeps the order of the soundings in the file, which is also the order in which the tool must
    // write them.
    const SoundingLoads loads = loadSoundings(readFile(SOUNDINGS / "archive" / archiveFixture), category);
    std::vector<std::string> lines;
    for (const SoundingLoad& load : loads.soundings) {
        std::string line;
        for (const std::string& text : chainTexts(load.sounding.profile(category)))
            line += (line.empty() ? "" : " ") + text;
        lines.push_back(line);
    }
    return lines;
}

TEST_F(SoundingTool, EverySoundingOfAFileHasItsCommentAndProfileLine) {
    // The first sounding of each archive fixture is the one in spc_oax.txt, which ties these files
    // to the single-sounding tests.
    const std::string common = engineLine("spc_oax.txt", ElevationCategory::Mid);
    struct Case {
        const char* file;
        int lines[2];  // where the two soundings start
        const char* stations[2];
    };
    for (const Case& c : {Case{"two_stations_spc.txt", {1, 25}, {"OAX 140616/1900", "TOP 140616/1900"}},
                          Case{"two_stations_page.html",
                               {7, 34},
                               {"72558 OAX Omaha 00Z 17 Jun 2014", "72456 TOP Topeka 00Z 17 Jun 2014"}},
                          Case{"two_stations_list.txt",
                               {2, 28},
                               {"72558 OAX Omaha 00Z 17 Jun 2014", "72456 TOP Topeka 00Z 17 Jun 2014"}}}) {
        const fs::path file = SOUNDINGS / "archive" / c.file;
        const ToolRun r = run("--category mid " + quoted(file));
        EXPECT_EQ(r.status, 0) << c.file << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.file;
        const std::vector<std::string> lines = engineLines(c.file, ElevationCategory::Mid);
        ASSERT_EQ(lines.size(), 2u) << c.file;
        EXPECT_EQ(lines[0], common) << c.file;
        // The second line has to differ, or a tool that wrote the first sounding twice could pass.
        EXPECT_NE(lines[1], common) << c.file;
        // In a file with more than one sounding the comment also gives the line where each starts.
        // Files with one sounding get no such note.
        EXPECT_EQ(r.out, "# " + file.string() + " (line " + std::to_string(c.lines[0]) + "): " + c.stations[0] + "\n" +
                             lines[0] + "\n# " + file.string() + " (line " + std::to_string(c.lines[1]) +
                             "): " + c.stations[1] + "\n" + lines[1] + "\n")
            << c.file;
    }
    // Both reach the report tool as profiles of their own.
    const ToolRun piped =
        shell("set -o pipefail; \"$SOUNDING\" --category mid " +
              quoted(SOUNDINGS / "archive" / "two_stations_spc.txt") + " | \"$REPORT\" --category mid --results-list");
    EXPECT_EQ(piped.status, 0) << piped.err;
    const std::size_t first = piped.out.find("Environmental Parameters");
    ASSERT_NE(first, std::string::npos) << piped.out;
    // The search goes on one character after the first heading, so only a second report can
    // satisfy it.
    EXPECT_NE(piped.out.find("Environmental Parameters", first + 1), std::string::npos) << piped.out;
}

TEST_F(SoundingTool, ByteOrderMarksAndUnitsLoadAsThePlainFile) {
    const std::string common = engineLine("spc_oax.txt", ElevationCategory::Mid);
    const fs::path spc = SOUNDINGS / "archive" / "bom_spc.txt";
    const fs::path excel = SOUNDINGS / "archive" / "excel_utf8.csv";
    const fs::path unitsRow = SOUNDINGS / "archive" / "units_row.csv";
    const ToolRun r = run("--category mid " + quoted(spc) + " " + quoted(excel) + " " + quoted(unitsRow));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The station and time after the mark are kept.
    EXPECT_EQ(r.out, "# " + spc.string() + ": OAX 140616/1900\n" + common + "\n# " + excel.string() + "\n" + common +
                         "\n# " + unitsRow.string() + "\n" + common + "\n");
}

TEST_F(SoundingTool, ASoundingThatCannotBeUsedIsNamedAndTheOthersAreWritten) {
    const std::string good =
        "%TITLE%\n B 2\n%RAW%\n950,500,20,10,180,10\n850,1500,15,5,200,20\n400,7500,-20,-30,250,50\n%END%\n";
    const fs::path file = write("two.txt", "%TITLE%\n A 1\n%RAW%\n950,500,-500,-510,180,10\n%END%\n" + good);
    const fs::path unit = write("unit.csv", "pressure (inHg),direction,speed\n28.1,180,10\n");
    const ToolRun r = run("--category mid " + quoted(file) + " " + quoted(unit));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ventolux-sounding: " + file.string() +
                         " (line 1): line 4: the temperature -500 C is outside -150 to 60 C\n"
                         "ventolux-sounding: " +
                         unit.string() +
                         ": line 1: the pressure unit \"inHg\" is not one this reader knows (hPa, mb or Pa)\n");
    const std::string out = r.out;
    EXPECT_EQ(out.rfind("# " + file.string() + " (line 6): B 2\n180 10 200 20 ", 0), 0u) << out;
    // Two line feeds are one comment and one profile line, so neither the bad sounding nor
    // unit.csv left anything in the output.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
}

TEST_F(SoundingTool, AHundredMegabyteFileIsRefused) {
    const fs::path big = write("big.txt", "%RAW%\n");
    // Growing the file fills it with NUL bytes up to 104857600 bytes. The expected message is
    // about the size, not about a NUL byte, so the size has to be checked before the content.
    fs::resize_file(big, 100u << 20);
    const ToolRun r = run("--category mid " + quoted(big) + " " + quoted(SOUNDINGS / "spc_oax.txt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ventolux-sounding: " + big.string() + ": the text is larger than 16 MB: not a sounding\n");
    EXPECT_NE(r.out.find("OAX"), std::string::npos);
}

TEST_F(SoundingTool, FeedsTheReportTool) {
    // The pattern stands outside the quotes so that bash expands it. It takes only names with a
    // dot, which leaves out the archive folder. A file added to the soundings folder changes the
    // count expected below.
    const ToolRun r = shell("set -o pipefail; \"$SOUNDING\" --category mid " + quoted(SOUNDINGS) +
                            "/*.* | \"$REPORT\" --category mid --results-list");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // One report per fixture, each with the storms of the sounding.
    std::size_t reports = 0;
    for (std::size_t at = r.out.find("Environmental Parameters"); at != std::string::npos;
         at = r.out.find("Environmental Parameters", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 4u) << r.out;
}

TEST_F(SoundingTool, AFullDiskIsAWriteError) {
    // The redirection is part of the bash command line, so only the tool's standard output goes to
    // the full device and its message is still captured.
    const ToolRun r = shell("\"$SOUNDING\" --category mid " + quoted(SOUNDINGS / "spc_oax.txt") + " >/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ventolux-sounding: cannot write the output: No space left on device\n");
}

TEST_F(SoundingTool, AClosedPipeIsAWriteError) {
    // The reading end is closed before the tool starts, so every write fails.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    // This test starts the tool itself instead of through shell(), so it has to collect standard
    // error in a file of its own.
    const fs::path err = dir_ / "stderr.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child puts the pipe and the file in place of its standard output and error, then becomes
    // the tool. _exit is reached only if execl fails, and its 127 cannot be mistaken for the
    // expected 2.
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(errFile, STDERR_FILENO);
        const std::string file = (SOUNDINGS / "spc_oax.txt").string();
        ::execl(VENTOLUX_SOUNDING_TOOL, "ventolux-sounding", "--category", "mid", file.c_str(), file.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. The
    // tool has to outlive it to report the error and choose its own status.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(withoutStationAdvice(readFile(err)), "ventolux-sounding: cannot write the output: Broken pipe\n");
}

TEST_F(SoundingTool, UsageErrorsExitWithTwoAndWriteNothing) {
    const std::string file = quoted(SOUNDINGS / "spc_oax.txt");
    // The lists cover missing, wrong, incomplete and repeated values, an unknown option and a
    // missing file. In "--category " + file the path is taken as the category. The inner quotes
    // around 240 /30 keep it one argument, so the space reaches the tool.
    for (const std::string& arguments :
         std::vector<std::string>{file, "--category " + file, "--category medium " + file, "--category mid",
                                  "--category mid --storm1 240 " + file, "--category mid --storm2 240/ " + file,
                                  "--category mid --storm1 '240 /30' " + file, "--category mid --cape lots " + file,
                                  "--category mid --cape 1 --cape 2 " + file, "--category mid --category low " + file,
                                  "--category mid --verbose " + file}) {
        const ToolRun r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("Usage: ventolux-sounding"), std::string::npos) << arguments;
    }
}

TEST_F(SoundingTool, HelpGoesToStandardOutput) {
    // Help needs neither a category nor a file. It goes to standard output with status 0, while
    // the usage text after an error goes to standard error with status 2.
    const ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: ventolux-sounding --category low|mid|high", 0), 0u);
    EXPECT_EQ(r.err, "");
}

}  // namespace
