#include "profile_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ventolux {
namespace {

TEST(ParseProfileLine, SkipsBlankAndCommentLines) {
    for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   # indented comment"}) {
        EXPECT_EQ(parseProfileLine(line, ElevationCategory::Low).kind, LineKind::Skip) << "\"" << line << "\"";
    }
}

TEST(ParseProfileLine, SplitsOnAnyWhiteSpaceInChainOrder) {
    const ProfileLine parsed =
        parseProfileLine("180 10\t270  10 270 20 270 30 270 40 270 50   0 0 270.5 20 3000\r", ElevationCategory::High);
    ASSERT_EQ(parsed.kind, LineKind::Profile);
    EXPECT_EQ(parsed.valueCount, 17);
    const WindProfile& p = parsed.profile;
    EXPECT_EQ(p.category, ElevationCategory::High);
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
    const Case cases[] = {
        {"180 10 270", ElevationCategory::High, 3},
        // A Low or Mid profile on the High tool: 19 values where 17 belong.
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", ElevationCategory::High, 19},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", ElevationCategory::Mid, 17},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 # note", ElevationCategory::Low, 21},
    };
    for (const Case& c : cases) {
        const ProfileLine parsed = parseProfileLine(c.line, c.category);
        EXPECT_EQ(parsed.kind, LineKind::WrongCount) << c.line;
        EXPECT_EQ(parsed.valueCount, c.count) << c.line;
    }
}

}  // namespace
}  // namespace ventolux
