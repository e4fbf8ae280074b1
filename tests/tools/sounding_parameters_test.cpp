// ventolux-sounding --parameters run as a process: the figures of whole
// soundings as CSV or JSON lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sounding/analysis.hpp"
#include "sounding/parameter_columns.hpp"
#include "tool_process.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;
using namespace ventolux;

// Both folders are joined from the fixtures path that the build passes in as a string macro, so
// the tests do not depend on the folder they are started from.
const fs::path SOUNDINGS = fs::path(VENTOLUX_FIXTURES_DIR) / "soundings";
const fs::path ANALYSIS = fs::path(VENTOLUX_FIXTURES_DIR) / "analysis";

std::string quoted(const fs::path& path) { return shellQuoted(path); }

// Splits the output at its line feeds and returns the lines without them. For "a\nb\n" start moves
// 0, 2, 4 and ends at the size, 4. For "a\nb" it stops at 2 of 3: the check fails and "b" is not
// in the result. An empty text gives no lines and passes.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "the output ends without a line end";
    return out;
}

// Built from the engine's own column list, so a column added there changes the expected header
// without an edit here.
std::string headerLine() {
    std::vector<std::string> names;
    for (const std::string_view n : parameterColumns()) names.emplace_back(n);
    return csvLine(names);
}

// The row the engine gives for a file, named as the command line names it.
std::vector<std::string> engineRow(const fs::path& file) {
    return parameterRow(analyseSoundingText(readFile(file)), file.string());
}

class SoundingParameters : public ScratchFolderTest {
protected:
    // The arguments are pasted into a shell command as they are, so paths in them must already be
    // quoted, and a "<" in them redirects standard input. An output redirection goes in the second
    // parameter.
    ToolRun run(const std::string& arguments, const std::string& redirect = "") {
        return runCommand("'" VENTOLUX_SOUNDING_TOOL "' " + arguments, redirect);
    }
};

TEST_F(SoundingParameters, AHeaderAndOneRowPerFileWithoutACategory) {
    const std::vector<fs::path> files = {SOUNDINGS / "spc_oax.txt", SOUNDINGS / "wyoming_page.html",
                                         SOUNDINGS / "sounding.csv", ANALYSIS / "elevated_inflow.txt"};
    std::string arguments = "--parameters";
    for (const fs::path& f : files) arguments += " " + quoted(f);
    const ToolRun r = run(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = lines(r.out);
    // One header and four rows. The assertion stops the test before the loop below could index
    // past the end, as row i stands at out[i + 1].
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], headerLine());
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(out[i + 1], csvLine(engineRow(files[i]))) << files[i];
    // The three formats hold one sounding: every figure but the file's name
    // (and the CSV's unnamed station and time) is the same.
    const std::vector<std::string> spc = engineRow(files[0]);
    const std::vector<std::string> csv = engineRow(files[2]);
    // Columns 0, 1 and 2 are the file, the station and the time, so the comparison starts at 3,
    // the 965.0 in the row checked below.
    for (std::size_t c = 3; c < spc.size(); ++c) EXPECT_EQ(spc[c], csv[c]) << parameterColumns()[c];
    EXPECT_NE(out[1].find(",OAX,140616/1900,965.0,350,low,"), std::string::npos) << out[1];
}

TEST_F(SoundingParameters, JsonHasOneObjectPerSounding) {
    const ToolRun r = run("--parameters --json " + quoted(SOUNDINGS / "spc_oax.txt") + " " +
                          quoted(ANALYSIS / "elevated_inflow.txt"));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    // JSON lines have no header, so two files give exactly two lines and out[0] is already the
    // first sounding.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], jsonObject(engineRow(SOUNDINGS / "spc_oax.txt")));
    EXPECT_EQ(out[1], jsonObject(engineRow(ANALYSIS / "elevated_inflow.txt")));
    // A figure the sounding does not have is a bare null, not an empty string or a left-out key.
    EXPECT_NE(out[0].find("\"sb_el_m\":null"), std::string::npos);
}

TEST_F(SoundingParameters, AFileThatCannotBeReadIsNamedWithItsLineAndGetsNoRow) {
    const fs::path rising = write("rising.csv", "p,t,td,direction,speed\n950,20,10,180,10\n960,19,9,200,20\n");
    // The length is given because the text holds NUL bytes: without it the string would end after
    // 7 bytes instead of 10. The literal is split after \x7f because the E of ELF is a hexadecimal
    // digit and would be read as part of the escape.
    const fs::path binary = write("binary.dat", std::string("\x7f"
                                                            "ELF\x02\x01\x01\0\0\0",
                                                            10));
    const ToolRun r = run("--parameters " + quoted(rising) + " " + quoted(dir_ / "missing.txt") + " " + quoted(binary) +
                          " " + quoted(SOUNDINGS / "spc_oax.txt"));
    EXPECT_EQ(r.status, 1);
    const std::string p = "ventolux-sounding: ";
    EXPECT_EQ(r.err, p + rising.string() +
                         ": line 3: the pressure rises from 950 mb (line 2) to 960 mb: pressures must fall up the "
                         "sounding\n" +
                         p + (dir_ / "missing.txt").string() + ": cannot open: No such file or directory\n" + p +
                         binary.string() + ": line 1: a NUL byte: this is not a text file\n");
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], headerLine());
    EXPECT_EQ(out[1], csvLine(engineRow(SOUNDINGS / "spc_oax.txt")));
}

TEST_F(SoundingParameters, EverySoundingOfAFileGetsItsRow) {
    const fs::path two = SOUNDINGS / "archive" / "two_stations_spc.txt";
    const ToolRun r = run("--parameters " + quoted(two));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NE(out[1].find(",OAX,"), std::string::npos);
    EXPECT_NE(out[2].find(",TOP,"), std::string::npos);
    // rfind with position 0 looks only at the start of the text, so this tests that the row begins
    // with the file's path. Both rows of one file carry the same path; the station tells them
    // apart.
    EXPECT_EQ(out[1].rfind(two.string() + ",", 0), 0u);
    EXPECT_EQ(out[2].rfind(two.string() + ",", 0), 0u);
}

TEST_F(SoundingParameters, StandardInputAndAFullDisk) {
    const ToolRun in = run("--parameters - <" + quoted(SOUNDINGS / "wyoming_table.txt"));
    EXPECT_EQ(in.status, 0) << in.err;
    // at(1) throws if the row is missing, which fails the test instead of reading past the end.
    // The dash itself stands in the file column.
    EXPECT_EQ(lines(in.out).at(1),
              csvLine(parameterRow(analyseSoundingText(readFile(SOUNDINGS / "wyoming_table.txt")), "-")));

    // /dev/full accepts the open and fails each write with "No space left on device". Failed
    // output gives status 2, where an unreadable input gives 1.
    const ToolRun full = run("--parameters " + quoted(SOUNDINGS / "spc_oax.txt"), ">/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "ventolux-sounding: cannot write the output: No space left on device\n");
}

TEST_F(SoundingParameters, UsageErrors) {
    const std::string file = quoted(SOUNDINGS / "spc_oax.txt");
    // In turn: --json without --parameters, a storm and a CAPE that do not go with --parameters,
    // and no file at all. The empty output checked below means that not even the header is written
    // before the arguments are accepted.
    for (const std::string& arguments :
         std::vector<std::string>{"--json " + file, "--parameters --storm1 240/30 " + file,
                                  "--parameters --cape 100 " + file, "--parameters"}) {
        const ToolRun r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("Usage: ventolux-sounding"), std::string::npos) << arguments;
    }
}

}  // namespace
