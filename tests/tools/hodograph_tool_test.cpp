// ventolux-hodograph run as a process on files and standard input.

#include <gtest/gtest.h>

#include "tool_process.hpp"

#include <sys/wait.h>
#include <unistd.h>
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
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    const auto big = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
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
        const fs::path in = write("stdin.txt", input);
        return runCommand(std::string("DISPLAY=:4242 QT_QPA_PLATFORM=xcb '") + VENTOLUX_HODOGRAPH_TOOL + "' " + arguments +
                          " <'" + in.string() + "'");
    }
};

TEST_F(HodographTool, WritesOnePicturePerProfileNumberedInOrder) {
    const fs::path file = write("high.txt", "# two profiles\n" + WORKED_HIGH + "\n\n" + VEERING_HIGH + "\n");
    const fs::path pictures = dir_ / "pictures";  // created by the tool
    const ToolRun r = run("--category high --output '" + pictures.string() + "' '" + file.string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(fs::exists(pictures / "profile-0001.png"));
    ASSERT_TRUE(fs::exists(pictures / "profile-0002.png"));
    EXPECT_FALSE(fs::exists(pictures / "profile-0003.png"));
    EXPECT_EQ(pngSize(pictures / "profile-0001.png"), (PngSize{720, 800}));
    // Two profiles, two pictures; the same profile again, the same picture.
    EXPECT_NE(readFile(pictures / "profile-0001.png"), readFile(pictures / "profile-0002.png"));
    const ToolRun again = run("--category high --output '" + (dir_ / "again").string() + "'", VEERING_HIGH + "\n");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(readFile(dir_ / "again" / "profile-0001.png"), readFile(pictures / "profile-0002.png"));
}

// A folder of soundings into pictures: the fixtures hold one sounding in
// four formats, so the four pictures are the same.
TEST_F(HodographTool, DrawsWhatTheSoundingToolWrites) {
    const std::string fixtures = std::string(VENTOLUX_FIXTURES_DIR) + "/soundings/";
    const fs::path pictures = dir_ / "soundings";
    const std::string command = std::string("'") + VENTOLUX_SOUNDING_TOOL + "' --category mid '" + fixtures +
                                "sounding.csv' '" + fixtures + "spc_oax.txt' '" + fixtures + "wyoming_page.html' '" +
                                fixtures + "wyoming_table.txt' | '" + VENTOLUX_HODOGRAPH_TOOL +
                                "' --category mid --output '" + pictures.string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(readFile(dir_ / "err.txt"), "");
    const std::string first = readFile(pictures / "profile-0001.png");
    EXPECT_EQ(pngSize(pictures / "profile-0001.png"), (PngSize{720, 800}));
    for (const char* name : {"profile-0002.png", "profile-0003.png", "profile-0004.png"})
        EXPECT_EQ(readFile(pictures / name), first) << name;
    EXPECT_FALSE(fs::exists(pictures / "profile-0005.png"));
}

TEST_F(HodographTool, SizeAndOptionSpellings) {
    const ToolRun r = run("--category=high --size=400x450 --output=" + (dir_ / "a").string() + " -", WORKED_HIGH);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize(dir_ / "a" / "profile-0001.png"), (PngSize{400, 450}));
    const ToolRun s = run("--category high --size 1200x900 --output " + (dir_ / "b").string(), WORKED_HIGH);
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(pngSize(dir_ / "b" / "profile-0001.png"), (PngSize{1200, 900}));
}

TEST_F(HodographTool, BadLinesAreReportedAndKeepTheirNumber) {
    const std::string input = WORKED_HIGH + "\n" +            // line 1: picture 1
                              "180 10 270\n" +                 // line 2: wrong count, number 2 unused
                              "# a comment\n" +                // line 3
                              "180 10 270 10 270 2O 270 30 270 40 270 50 0 0 270 20 3000\n" +  // line 4: number 3
                              VEERING_HIGH + "\n";             // line 5: picture 4
    const ToolRun r = run("--category high --output '" + (dir_ / "p").string() + "'", input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "ventolux-hodograph: line 2: expected 17 values, found 3\n"
              "ventolux-hodograph: line 4: The 700 mb speed field holds \"2O\", which is not a number.\n");
    EXPECT_TRUE(fs::exists(dir_ / "p" / "profile-0001.png"));
    EXPECT_FALSE(fs::exists(dir_ / "p" / "profile-0002.png"));
    EXPECT_FALSE(fs::exists(dir_ / "p" / "profile-0003.png"));
    EXPECT_TRUE(fs::exists(dir_ / "p" / "profile-0004.png"));
}

TEST_F(HodographTool, UsageErrors) {
    const std::string out = "--output '" + (dir_ / "u").string() + "'";
    for (const std::string& arguments :
         std::vector<std::string>{"--category high", "--output x", "--category sea " + out, "--category high --size 90x90 " + out,
          "--category high --size 800 " + out, "--category high --size 800x " + out,
          "--category high --size 100000x800 " + out, "--category high --bogus " + out,
          "--category high " + out + " a b", "--category high --category low " + out}) {
        SCOPED_TRACE(arguments);
        const ToolRun r = run(arguments, WORKED_HIGH);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("Usage: ventolux-hodograph"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "u"));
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
    const struct {
        fs::path file;
        std::string message;
    } cases[] = {
        {dir_ / "no\rthing\x07.txt", "cannot open \"" + dir_.string() + "/no\\rthing\\x07.txt\""},
        {folder, "\"" + dir_.string() + "/f\\x1B[2J\\nolder\" is a folder, not a file"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run("--category high " + out + " " + shellQuoted(c.file));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "ventolux-hodograph: " + c.message + "\n");
    }
}

TEST_F(HodographTool, AnOutputThatCannotBeWrittenStopsAtOnce) {
    // The output "folder" is a file.
    const fs::path notAFolder = write("plain-file", "x");
    const ToolRun file = run("--category high --output '" + notAFolder.string() + "'", WORKED_HIGH);
    EXPECT_EQ(file.status, 2);
    EXPECT_NE(file.err.find("cannot create the folder"), std::string::npos) << file.err;

    // The first picture's name is taken by a folder: the error is named, nothing after it is drawn.
    const fs::path pictures = dir_ / "taken";
    fs::create_directories(pictures / "profile-0001.png");
    const ToolRun taken =
        run("--category high --output '" + pictures.string() + "'", WORKED_HIGH + "\n" + VEERING_HIGH + "\n");
    EXPECT_EQ(taken.status, 2);
    EXPECT_NE(taken.err.find("cannot write \"" + (pictures / "profile-0001.png").string() + "\": "), std::string::npos)
        << taken.err;
    EXPECT_GT(taken.err.size(), std::string("ventolux-hodograph: cannot write \"\": \n").size() +
                                    (pictures / "profile-0001.png").string().size());
    EXPECT_TRUE(fs::is_directory(pictures / "profile-0001.png"));
    EXPECT_FALSE(fs::exists(pictures / "profile-0002.png"));
    // Nothing but the folder that was there: no temporary file left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pictures)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(HodographTool, AFolderWithoutWritePermissionIsNamed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
    const fs::path pictures = dir_ / "locked";
    fs::create_directories(pictures);
    fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec);
    const ToolRun r = run("--category high --output '" + pictures.string() + "'", WORKED_HIGH);
    fs::permissions(pictures, fs::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace
