// The batch side of the station's category and the file names: the sounding
// tool's advice on standard error for a station that does not fit
// --category, --default-cape for the files that give no CAPE, and the
// report tool carrying the "# FILE: STATION TIME" comment to the report of
// the line under it. Tools run as processes; the comment reader as a unit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sounding/load.hpp"
#include "source_comment.hpp"
#include "tool_process.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;
using namespace ventolux;

// Runs the sounding and report programs through the shell and checks exit status, standard output
// and standard error, then tests the comment reader by direct calls. Arguments go through
// sounding() and report(), which hand back a ToolRun. One test feeds the sounding tool's output to
// the report tool, so the comment format is checked on both its writing and its reading side.
// Expected messages are built from the same paths as the command lines, so they hold wherever the
// fixtures lie. FIXTURES must stay first, since the paths below are initialised from it in order.
const fs::path FIXTURES(VENTOLUX_FIXTURES_DIR);
const fs::path OAX = FIXTURES / "soundings" / "spc_oax.txt";
const fs::path TWO = FIXTURES / "soundings" / "archive" / "two_stations_spc.txt";
const fs::path DDC = FIXTURES / "stations" / "capped_ddc.html";
const fs::path WINDS = FIXTURES / "stations" / "winds_only_lbf.csv";

// For a profile line this is the CAPE, its last value. Without a space, rfind gives npos, and
// adding 1 wraps to 0, so the whole line comes back.
std::string lastField(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

// A final line feed ends the last line and adds no empty one: "a\nb\n" gives two lines, "a\n\nb"
// gives three, and empty text gives none. The counts checked below rely on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // With no further line feed, end is npos and the count is far too large, which substr cuts
        // down to the rest of the text.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class StationTools : public ScratchFolderTest {
protected:
    // Arguments reach the shell as they are, so callers must quote paths themselves. Standard
    // input is empty, so a tool that reads it meets its end instead of waiting for a terminal.
    ToolRun sounding(const std::string& arguments) {
        return runCommand("'" VENTOLUX_SOUNDING_TOOL "' " + arguments + " </dev/null");
    }
    // The input goes through a file of the scratch folder, which a second call in the same test
    // overwrites. That does no harm, because the run has ended and its output is already in the
    // ToolRun.
    ToolRun report(const std::string& arguments, const std::string& input) {
        return runCommand("'" VENTOLUX_REPORT_TOOL "' " + arguments + " <" + shellQuoted(write("input.txt", input)));
    }
};

TEST_F(StationTools, AStationThatDoesNotFitTheCategoryIsNamedOnStandardError) {
    const std::string p = "ventolux-sounding: ";
    // OAX fits Low and DDC fits Mid, so with --category mid only OAX earns advice. Comparing the
    // whole error text, rather than searching it, also proves that DDC is not mentioned.
    const ToolRun mid = sounding("--category mid " + shellQuoted(OAX) + " " + shellQuoted(DDC));
    EXPECT_EQ(mid.status, 0) << mid.err;
    EXPECT_EQ(mid.err, p + OAX.string() +
                           ": OAX is at 350 m (1148 ft): Low Elevation fits it; with --category mid the 0-2 km layer "
                           "reaches 2.7 km above the station.\n");
    // The lines are written all the same: two comments, two profile lines.
    EXPECT_EQ(linesOf(mid.out).size(), 4u);

    // The same two files with the other category: now OAX fits and DDC is the one named.
    const ToolRun low = sounding("--category low " + shellQuoted(OAX) + " " + shellQuoted(DDC));
    EXPECT_EQ(low.status, 0) << low.err;
    EXPECT_EQ(low.err, p + DDC.string() +
                           ": 72451 DDC Dodge City is at 790 m (2592 ft): Mid Elevation fits it; with --category low "
                           "the 0-2 km layer reaches 1.6 km above the station.\n");

    // Each sounding of a file of several by the line it starts at; a failing
    // file keeps its exit status.
    const ToolRun several = sounding("--category high " + shellQuoted(TWO) + " " + shellQuoted(WINDS));
    // The winds-only file has no CAPE and no option supplies one, so it fails. The advice alone
    // leaves the status at 0, as the two runs above show.
    EXPECT_EQ(several.status, 1);
    const std::vector<std::string> errors = linesOf(several.err);
    // Three lines of advice and one failure. This must be an ASSERT, because the indexes below
    // would run past the end of a shorter list.
    ASSERT_EQ(errors.size(), 4u) << several.err;
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // tests below use the same idiom.
    EXPECT_EQ(errors[0].rfind(p + TWO.string() + " (line 1): OAX is at 350 m (1148 ft): Low Elevation fits it;", 0),
              0u);
    EXPECT_EQ(errors[1].rfind(p + TWO.string() + " (line 25): TOP is at ", 0), 0u) << errors[1];
    // This file names no station, so the advice says "The station" but still gives its elevation.
    EXPECT_NE(errors[2].find("The station is at 849 m (2785 ft): Mid Elevation fits it; with --category high"),
              std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("no CAPE"), std::string::npos) << errors[3];
}

TEST_F(StationTools, DefaultCapeOnlyWhereTheSoundingGivesNone) {
    // OAX brings its own CAPE and the winds file does not. The output is comment, profile,
    // comment, profile, so the profile lines are at indexes 1 and 3.
    const std::string files = shellQuoted(OAX) + " " + shellQuoted(WINDS);
    const ToolRun mixed = sounding("--category mid --default-cape 1200 " + files);
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    const std::vector<std::string> lines = linesOf(mixed.out);
    ASSERT_EQ(lines.size(), 4u) << mixed.out;
    // The expected CAPE comes from the library's own loader, with the category of the run, and not
    // from a figure written here.
    const SoundingLoad oax = loadSounding(readFile(OAX), ElevationCategory::Mid);
    EXPECT_EQ(lastField(lines[1]), oax.sounding.capeText);
    EXPECT_EQ(lastField(lines[3]), "1200");

    // --cape still overrides every file.
    const ToolRun both = sounding("--category mid --default-cape 1200 --cape=800 " + files);
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(lastField(linesOf(both.out)[1]), "800");
    EXPECT_EQ(lastField(linesOf(both.out)[3]), "800");

    struct Case {
        const char* arguments;
        const char* problem;
    };
    // Faults in the command line end with status 2, unlike the 1 of a file that fails. The third
    // case has a good number but a mode that makes no profile lines.
    for (const Case& c : {Case{"--category mid --default-cape lots", "--default-cape needs a number, not \"lots\""},
                          Case{"--category mid --default-cape 1 --default-cape 2", "--default-cape given twice"},
                          Case{"--parameters --default-cape 1000",
                               "--storm1, --storm2, --cape and --default-cape make profile lines, not --parameters"}}) {
        const ToolRun r = sounding(std::string(c.arguments) + " " + shellQuoted(WINDS));
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.err.rfind(std::string("ventolux-sounding: ") + c.problem + "\n", 0), 0u) << r.err;
        // Nothing may reach standard output, even though the command line also names a readable
        // file.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(StationTools, TheReportNamesTheSourceOfEachLine) {
    // The default CAPE is what lets the winds file produce a line. Without it the run would end
    // with status 1 and three profiles.
    const ToolRun lines = sounding("--category mid --default-cape 900 " + shellQuoted(TWO) + " " + shellQuoted(DDC) +
                                   " " + shellQuoted(WINDS));
    ASSERT_EQ(lines.status, 0) << lines.err;
    const ToolRun json = report("--category mid --json", lines.out);
    EXPECT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> objects = linesOf(json.out);
    // Eight input lines hold four comments and four profiles, so the reports carry the line
    // numbers 2, 4, 6 and 8.
    ASSERT_EQ(objects.size(), 4u) << json.out;
    EXPECT_EQ(objects[0].rfind("{\"line\":2,\"source\":\"" + TWO.string() +
                                   " (line 1)\",\"station\":\"OAX\",\"time\":\"140616/1900\",\"category\":\"mid\",",
                               0),
              0u)
        << objects[0];
    EXPECT_EQ(objects[1].rfind("{\"line\":4,\"source\":\"" + TWO.string() + " (line 25)\",\"station\":\"TOP\",", 0), 0u)
        << objects[1];
    EXPECT_EQ(objects[2].rfind("{\"line\":6,\"source\":\"" + DDC.string() +
                                   "\",\"station\":\"72451 DDC Dodge City\",\"time\":\"00Z 24 May 2016\",",
                               0),
              0u)
        << objects[2];
    // The comment here is a path alone. Station and time are then null, but their keys stay in the
    // object.
    EXPECT_EQ(objects[3].rfind("{\"line\":8,\"source\":\"" + WINDS.string() + "\",\"station\":null,\"time\":null,", 0),
              0u)
        << objects[3];

    // The text report repeats each comment above its report.
    const ToolRun text = report("--category mid --results-list", lines.out);
    EXPECT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> input = linesOf(lines.out);
    const std::vector<std::string> output = linesOf(text.out);
    std::vector<std::string> comments;
    for (const std::string& line : output)
        if (line.rfind("# ", 0) == 0) comments.push_back(line);
    // Comparing the whole list checks the order and also that no other output line begins with "#
    // ".
    EXPECT_EQ(comments, (std::vector<std::string>{input[0], input[2], input[4], input[6]}));
    EXPECT_EQ(output.front(), input[0]);
}

TEST_F(StationTools, OtherCommentsAreNotCarried) {
    // Seventeen values for High: six levels of direction and speed, two storms, and the CAPE.
    const std::string line = "180 10 270 10 270 20 270 30 270 40 270 50 0 0 270 20 3000";
    // A comment of words, and a file's comment with a blank line before the
    // profile: neither names the line.
    const ToolRun r = report("--category high --json",
                             "# two calculations\n" + line + "\n# oax.txt: OAX 140616/1900\n\n" + line + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> objects = linesOf(r.out);
    ASSERT_EQ(objects.size(), 2u);
    // The key is absent altogether, unlike the null station of a source that was read.
    for (const std::string& object : objects) EXPECT_EQ(object.find("\"source\""), std::string::npos) << object;
    const ToolRun text = report("--category high", "# two calculations\n" + line + "\n");
    EXPECT_EQ(text.out.find("# two"), std::string::npos);
}

TEST(SourceComment, ReadsTheSoundingToolsComments) {
    struct Case {
        const char* line;
        bool read;
        const char* source;
        const char* station;
        const char* time;
    };
    const Case cases[] = {
        {"# oax.txt: OAX 140616/1900", true, "oax.txt", "OAX", "140616/1900"},
        {"# data/oax.html: 72558 OAX Omaha 00Z 17 Jun 2014", true, "data/oax.html", "72558 OAX Omaha",
         "00Z 17 Jun 2014"},
        {"# two.txt (line 25): TOP 140616/1900", true, "two.txt (line 25)", "TOP", "140616/1900"},
        {"# lbf.csv", true, "lbf.csv", "", ""},
        {"# -: OAX", true, "-", "OAX", ""},
        {"# soundings/2014-06-17: 2014-06-17", true, "soundings/2014-06-17", "", "2014-06-17"},
        {"  # c:/archive/x.txt: KDDC 1200Z", true, "c:/archive/x.txt", "KDDC", "1200Z"},
        {"# two calculations", false, "", "", ""},
        {"# Storm 2 270/20, CAPE 3000.", false, "", "", ""},
        {"# Low: halves in level and storm texts", false, "", "", ""},
        {"180 10 270 10", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        // The filler shows two things: a refused line leaves the source as it was, and an accepted
        // one such as "# lbf.csv" overwrites station and time with empty texts.
        SourceComment comment{"kept", "kept", "kept", "kept"};
        EXPECT_EQ(readSourceComment(c.line, comment), c.read) << c.line;
        if (!c.read) {
            EXPECT_EQ(comment.source, "kept") << c.line;
            continue;
        }
        EXPECT_EQ(comment.source, c.source) << c.line;
        EXPECT_EQ(comment.station, c.station) << c.line;
        EXPECT_EQ(comment.time, c.time) << c.line;
    }
}

}  // namespace
