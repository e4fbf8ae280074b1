// ventolux-hodograph run as a process on files and standard input.

#include <gtest/gtest.h>

#include "tool_process.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

// Both profiles hold the 17 values that a high category line takes. Their winds differ, so their
// pictures must differ too, and comparing files tells which profile was drawn.
const std::string WORKED_HIGH = "180 10 270 10 270 20 270 30 270 40 270 50 0 0 270 20 3000";
const std::string VEERING_HIGH = "150 15 190 30 220 40 240 45 250 55 260 65 240 25 250 35 3000";

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PngSize&) const = default;
};

// Width and height from the IHDR chunk that follows the 8-byte signature.
PngSize pngSize(const fs::path& path) {
    const std::string bytes = readFile(path);
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and
    // height (4 each). The length is tested first so that the later reads stay inside the string.
    // Anything else gives 0 by 0, which equals none of the expected sizes.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    const auto big = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        // PNG numbers have their high byte first: 00 00 02 D0 becomes 2 * 256 + 208 = 720. The
        // cast keeps a byte from 0x80 up from being sign-extended into the higher bits.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big(16), big(20)};
}

class HodographTool : public ScratchFolderTest {
protected:
    // Runs the tool with the arguments (already quoted for the shell) and a
    // standard input text. A display is pretended to exist and to be wanted:
    // the tool must not try to reach it.
    ToolRun run(const std::string& arguments, const std::string& input = "") {
        // Standard input is a file even when the text is empty, so a tool that reads it meets the
        // end at once and does not wait for a terminal. A second run in the same test writes the
        // same file name again.
        const fs::path in = write("stdin.txt", input);
        return runCommand(std::string("DISPLAY=:4242 QT_QPA_PLATFORM=xcb '") + VENTOLUX_HODOGRAPH_TOOL + "' " +
                          arguments + " <'" + in.string() + "'");
    }
};

TEST_F(HodographTool, WritesOnePicturePerProfileNamedByItsLine) {
    const fs::path file = write("high.txt", "# two profiles\n\n" + WORKED_HIGH + "\n\n" + VEERING_HIGH + "\n");
    const fs::path pictures = dir_ / "pictures";  // created by the tool
    const ToolRun r = run("--category high --output '" + pictures.string() + "' '" + file.string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(fs::exists(pictures / "line-0003.png"));
    ASSERT_TRUE(fs::exists(pictures / "line-0005.png"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pictures)) ++entries;
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(pngSize(pictures / "line-0003.png"), (PngSize{720, 800}));
    // Two profiles, two pictures; the same profile again, the same picture.
    EXPECT_NE(readFile(pictures / "line-0003.png"), readFile(pictures / "line-0005.png"));
    const ToolRun again = run("--category high --output '" + (dir_ / "again").string() + "'", VEERING_HIGH + "\n");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(readFile(dir_ / "again" / "line-0001.png"), readFile(pictures / "line-0005.png"));
}

// A folder of soundings into pictures: the fixtures hold one sounding in
// four formats, so the four pictures are the same.
TEST_F(HodographTool, DrawsWhatTheSoundingToolWrites) {
    const std::string fixtures = std::string(VENTOLUX_FIXTURES_DIR) + "/soundings/";
    const fs::path pictures = dir_ / "soundings";
    // The error redirection belongs to the last command of the pipe, so err.txt holds the drawing
    // tool's messages alone. The shell likewise returns the status of that last command; a failure
    // of the sounding tool would show in the pictures instead.
    const std::string command = std::string("'") + VENTOLUX_SOUNDING_TOOL + "' --category mid '" + fixtures +
                                "sounding.csv' '" + fixtures + "spc_oax.txt' '" + fixtures + "wyoming_page.html' '" +
                                fixtures + "wyoming_table.txt' | '" + VENTOLUX_HODOGRAPH_TOOL +
                                "' --category mid --output '" + pictures.string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(readFile(dir_ / "err.txt"), "");
    // Each picture is named after its sounding file.
    const std::string first = readFile(pictures / "sounding.png");
    EXPECT_EQ(pngSize(pictures / "sounding.png"), (PngSize{720, 800}));
    for (const char* name : {"spc_oax.png", "wyoming_page.png", "wyoming_table.png"})
        EXPECT_EQ(readFile(pictures / name), first) << name;
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pictures)) ++entries;
    EXPECT_EQ(entries, 4);
}

TEST_F(HodographTool, SizeAndOptionSpellings) {
    // The first run joins each value with an equals sign and names standard input as "-"; the
    // second gives the values as separate arguments and no file at all. Both must read the same
    // profile.
    const ToolRun r = run("--category=high --size=400x450 --output=" + (dir_ / "a").string() + " -", WORKED_HIGH);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize(dir_ / "a" / "line-0001.png"), (PngSize{400, 450}));
    const ToolRun s = run("--category high --size 1200x900 --output " + (dir_ / "b").string(), WORKED_HIGH);
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(pngSize(dir_ / "b" / "line-0001.png"), (PngSize{1200, 900}));
}

// A skipped line's picture is never drawn and never shifts another's name;
// a picture of its name from an earlier run in the same folder goes, so
// nothing there looks like this run's result for it.
TEST_F(HodographTool, BadLinesAreReportedAndShiftNoName) {
    const std::string input = WORKED_HIGH + "\n" +                                             // line 1: line-0001.png
                              "180 10 270\n" +                                                 // line 2: wrong count
                              "# b.txt: OAX 140616/1900\n" +                                   // line 3
                              "180 10 270 10 270 2O 270 30 270 40 270 50 0 0 270 20 3000\n" +  // line 4: b.png
                              "180 10 270 10 270 1e999 270 30 270 40 270 50 0 0 270 20 3000\n" +  // line 5
                              VEERING_HIGH + "\n";  // line 6: line-0006.png
    const fs::path pictures = dir_ / "p";
    fs::create_directories(pictures);
    std::ofstream(pictures / "b.png") << "an older picture";
    std::ofstream(pictures / "line-0002.png") << "an older picture";
    const ToolRun r = run("--category high --output '" + pictures.string() + "'", input);
    // Status 1 stands for a run that went to its end but skipped something; the tests of runs that
    // stop expect 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "ventolux-hodograph: line 2: expected 17 values, found 3 (the older line-0002.png is removed)\n"
              "ventolux-hodograph: line 4: The 700 mb speed field holds \"2O\", which is not a number. (the older "
              "b.png is removed)\n"
              "ventolux-hodograph: line 5: The 700 mb speed field holds \"1e999\", which is too large for a number.\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no particular order, so the names are sorted
    // before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"line-0001.png", "line-0006.png"}));
}

// The names made from comments: a path's base name without its extension,
// the line of a sounding in a file of several, unsafe characters replaced,
// and a name met again numbered on.
TEST_F(HodographTool, PicturesAreNamedAfterTheirSourceComment) {
    const std::string input = "# /data/2014/oax.txt: OAX 140616/1900\n" + WORKED_HIGH + "\n" +
                              "# two.txt (line 1): TOP\n" + WORKED_HIGH + "\n" + "# two.txt (line 25): OAX\n" +
                              VEERING_HIGH + "\n" + "# ../we ird\\x1B$(name).csv\n" + WORKED_HIGH + "\n" +
                              "# oax.txt\n" + VEERING_HIGH + "\n" + "#\n" + WORKED_HIGH + "\n";
    const fs::path pictures = dir_ / "named";
    const ToolRun r = run("--category high --output '" + pictures.string() + "'", input);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"line-0012.png", "oax-2.png", "oax.png", "two-line1.png",
                                               "two-line25.png", "we_ird_x1B__name_.png"}));
    EXPECT_EQ(readFile(pictures / "oax-2.png"), readFile(pictures / "two-line25.png"));
}

TEST_F(HodographTool, UsageErrors) {
    const std::string out = "--output '" + (dir_ / "u").string() + "'";
    // Standard input holds a good profile in each case, so the arguments alone can be the reason
    // for status 2. The sets cover a missing or unknown category, a missing output, malformed and
    // out-of-range sizes, an unknown option, two files and a repeated category.
    for (const std::string& arguments : std::vector<std::string>{
             "--category high", "--output x", "--category sea " + out, "--category high --size 90x90 " + out,
             "--category high --size 800 " + out, "--category high --size 800x " + out,
             "--category high --size 100000x800 " + out, "--category high --bogus " + out,
             "--category high " + out + " a b", "--category high --category low " + out}) {
        SCOPED_TRACE(arguments);
        const ToolRun r = run(arguments, WORKED_HIGH);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Usage: ventolux-hodograph"), std::string::npos) << r.err;
    }
    // A refused command line must not leave even an empty output folder behind.
    EXPECT_FALSE(fs::exists(dir_ / "u"));
    // Help that was asked for goes to standard output with status 0, whereas the usage text after
    // an error goes to standard error with status 2.
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--size WxH"), std::string::npos);
}

TEST_F(HodographTool, InputsThatCannotBeRead) {
    const std::string out = "--output '" + (dir_ / "o").string() + "'";
    const ToolRun missing = run("--category high " + out + " '" + (dir_ / "nothing.txt").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
    const ToolRun folder = run("--category high " + out + " '" + dir_.string() + "'");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << folder.err;
}

TEST_F(HodographTool, FileNamesInMessagesAreEscaped) {
    const std::string out = "--output " + shellQuoted(dir_ / "o");
    const fs::path folder = dir_ / "f\x1B[2J\nolder";
    fs::create_directories(folder);
    // The first path does not exist and the second is a real folder, so each gets its own reason.
    // The expected text takes dir_ as it stands, which holds only while the scratch path has no
    // character that needs escaping.
    const struct {
        fs::path file;
        std::string message;
    } cases[] = {
        {dir_ / "no\rthing\x07.txt",
         "cannot open \"" + dir_.string() + "/no\\rthing\\x07.txt\": No such file or directory"},
        {folder, "cannot open \"" + dir_.string() + "/f\\x1B[2J\\nolder\": it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run("--category high " + out + " " + shellQuoted(c.file));
        EXPECT_EQ(r.status, 2);
        // The whole text is compared, so a control byte that came through raw, or a second
        // message, would fail the test.
        EXPECT_EQ(r.err, "ventolux-hodograph: " + c.message + "\n");
    }
}

TEST_F(HodographTool, AnOutputThatCannotBeWrittenStopsAtOnce) {
    // The output "folder" is a file.
    const fs::path notAFolder = write("plain-file", "x");
    const ToolRun file = run("--category high --output '" + notAFolder.string() + "'", WORKED_HIGH);
    EXPECT_EQ(file.status, 2);
    EXPECT_EQ(file.err,
              "ventolux-hodograph: cannot create the folder \"" + notAFolder.string() + "\": Not a directory\n");

    // The first picture's name is taken by a folder: the error is named, nothing after it is drawn.
    const fs::path pictures = dir_ / "taken";
    // A folder cannot be replaced by a file, not even by root, so this case needs no permission
    // check, unlike the test of the locked folder.
    fs::create_directories(pictures / "line-0001.png");
    const ToolRun taken =
        run("--category high --output '" + pictures.string() + "'", WORKED_HIGH + "\n" + VEERING_HIGH + "\n");
    EXPECT_EQ(taken.status, 2);
    EXPECT_EQ(taken.err, "ventolux-hodograph: cannot write \"" + (pictures / "line-0001.png").string() +
                             "\": it is a folder, not a file\n");
    EXPECT_TRUE(fs::is_directory(pictures / "line-0001.png"));
    EXPECT_FALSE(fs::exists(pictures / "line-0002.png"));
    // Nothing but the folder that was there: no temporary file left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pictures)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(HodographTool, AFolderWithoutWritePermissionIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
    const fs::path pictures = dir_ / "locked";
    fs::create_directories(pictures);
    // Read and execute permission let the folder be listed and entered, but no new entry can be
    // made in it.
    fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec);
    const ToolRun r = run("--category high --output '" + pictures.string() + "'", WORKED_HIGH);
    // Write permission comes back as soon as the tool has ended, since files in a locked folder
    // could not be removed.
    fs::permissions(pictures, fs::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace

// Sounding files drawn directly: one picture per file, named after it; a
// file that cannot be read is named with its reason and the rest are still
// drawn.
TEST_F(HodographTool, SoundingFilesOnePicturePerFileNamedAfterIt) {
    const fs::path dir = dir_;
    const std::string fixtures = std::string(VENTOLUX_FIXTURES_DIR) + "/soundings/";
    std::ofstream(dir / "broken.txt") << "not a sounding at all\n";
    const fs::path pictures = dir / "pictures";
    const ToolRun r =
        runCommand(std::string("QT_QPA_PLATFORM=xcb DISPLAY=:4242 '") + VENTOLUX_HODOGRAPH_TOOL +
                   "' --sounding --size 400x420 --output '" + pictures.string() + "' '" + fixtures + "spc_oax.txt' '" +
                   fixtures + "sounding.csv' '" + (dir / "broken.txt").string() + "' '" + fixtures +
                   "hodograph/veering.txt' '" + (dir / "missing.txt").string() + "' </dev/null");
    ASSERT_TRUE(fs::exists(pictures / "spc_oax.png")) << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("broken.txt: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("missing.txt: cannot open: No such file or directory"), std::string::npos) << r.err;
    EXPECT_EQ(pngSize(pictures / "spc_oax.png"), (PngSize{400, 420}));
    EXPECT_EQ(pngSize(pictures / "sounding.png"), (PngSize{400, 420}));
    EXPECT_TRUE(readFile(pictures / "veering.png") != readFile(pictures / "spc_oax.png"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pictures)) ++entries;
    // Five files were named and two of them fail, which leaves three pictures.
    EXPECT_EQ(entries, 3);

    // Profile lines may come from standard input when no file is named, but --sounding refuses to
    // run without a file and ends with status 2.
    const ToolRun none = runCommand(std::string("'") + VENTOLUX_HODOGRAPH_TOOL + "' --sounding --output '" +
                                    pictures.string() + "' </dev/null");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--sounding needs at least one FILE"), std::string::npos) << none.err;
}
