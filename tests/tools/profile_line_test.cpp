/*
 * Checks how one line of text is turned into a ProfileLine: skipped, counted as wrong, or split
 * into the texts of a profile. The parser is called directly, with no tool or file involved, and
 * the expectations look at texts and counts, not at computed numbers. The first tests parse into a
 * fresh object through parsed(). The last one sends four lines through a single object, as a
 * caller that reuses its ProfileLine would, to show that the outcome depends on the latest line
 * alone.
 */
#include "profile_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ventolux {
namespace {

ProfileLine parsed(std::string_view line, ElevationCategory category) {
    ProfileLine into;
    parseProfileLine(line, category, into);
    return into;
}

TEST(ParseProfileLine, SkipsBlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   # indented comment"}) {
        EXPECT_EQ(parsed(line, ElevationCategory::Low).kind, LineKind::Skip) << "\"" << line << "\"";
    }
}

TEST(ParseProfileLine, SplitsOnAnyWhiteSpaceInChainOrder) {
    // The tab, the double spaces and the final carriage return all count as separators. High takes
    // six levels and two storms of two texts each, then CAPE: 12 + 4 + 1 = 17.
    const ProfileLine line =
        parsed("180 10\t270  10 270 20 270 30 270 40 270 50   0 0 270.5 20 3000\r", ElevationCategory::High);
    ASSERT_EQ(line.kind, LineKind::Profile);
    EXPECT_EQ(line.valueCount, 17);
    const WindProfile& p = line.profile;
    EXPECT_EQ(p.category, ElevationCategory::High);
    // An assertion that ends the test, because the indexing below would run past a shorter list.
    ASSERT_EQ(p.levelTexts.size(), 6u);
    EXPECT_EQ(p.levelTexts[0].dirText, "180");
    EXPECT_EQ(p.levelTexts[1].speedText, "10");
    EXPECT_EQ(p.levelTexts[5].speedText, "50");
    EXPECT_EQ(p.stormTexts[1].dirText, "270.5");
    EXPECT_EQ(p.capeText, "3000");
}

TEST(ParseProfileLine, CountsTheValuesOfAWrongLine) {
    struct Case {
        const char* line;
        ElevationCategory category;
        int count;
    };
    // The last case gives 21, not 19: a # after the values starts no comment, so "#" and "note"
    // count as two more.
    const Case cases[] = {
        {"180 10 270", ElevationCategory::High, 3},
        // A Low or Mid profile on the High tool: 19 values where 17 belong.
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", ElevationCategory::High, 19},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", ElevationCategory::Mid, 17},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 # note", ElevationCategory::Low, 21},
    };
    for (const Case& c : cases) {
        const ProfileLine line = parsed(c.line, c.category);
        EXPECT_EQ(line.kind, LineKind::WrongCount) << c.line;
        EXPECT_EQ(line.valueCount, c.count) << c.line;
    }
}

TEST(ParseProfileLine, ALineReadOverAnotherKeepsNothingOfIt) {
    // The report tool reads every line into one ProfileLine: a Low line
    // with long texts, then a comment, a wrong line and a High line.
    ProfileLine line;
    const std::string longText(100, '7');
    // Low takes seven levels, 14 + 4 + 1 = 19 texts, so the six-level High line below has to
    // shrink the level list as well as replace its texts.
    std::string low;
    for (int i = 0; i < 19; ++i) low += longText + " ";
    parseProfileLine(low, ElevationCategory::Low, line);
    ASSERT_EQ(line.kind, LineKind::Profile);
    EXPECT_EQ(line.profile.capeText, longText);

    parseProfileLine("# comment", ElevationCategory::High, line);
    EXPECT_EQ(line.kind, LineKind::Skip);
    EXPECT_EQ(line.valueCount, 0);
    parseProfileLine("1 2 3", ElevationCategory::High, line);
    EXPECT_EQ(line.kind, LineKind::WrongCount);
    EXPECT_EQ(line.valueCount, 3);

    const std::string high = "180 10 270 10 270 20 270 30 270 40 270 50 0 0 270.5 20 3000";
    parseProfileLine(high, ElevationCategory::High, line);
    ASSERT_EQ(line.kind, LineKind::Profile);
    EXPECT_EQ(line.valueCount, 17);
    EXPECT_EQ(line.profile.category, ElevationCategory::High);
    ASSERT_EQ(line.profile.levelTexts.size(), 6u);
    const std::vector<std::string> expected{"180", "10",  "270", "10", "270", "20",    "270", "30",  "270",
                                            "40",  "270", "50",  "0",  "0",   "270.5", "20",  "3000"};
    EXPECT_EQ(chainTexts(line.profile), expected);
}

}  // namespace
}  // namespace ventolux
