/*
 * Checks ReportLines as a list of text lines: indexing, back, iteration, conversion to strings,
 * clearing and equality. One test fills it past a small reserve with empty, blank and very long
 * lines; the other clears and refills it, then compares it with freshly built lists.
 */
#include "report/report_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ventolux {
namespace {

TEST(ReportLines, KeepsEachLineWholeAndInOrder) {
    ReportLines lines;
    lines.reserve(8, 2);  // less than the lines need: the buffer grows
    const std::string longLine(1000, '#');
    lines.push_back("first");
    lines.push_back("");
    lines.push_back(longLine);
    lines.push_back("  ");

    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], longLine);
    EXPECT_EQ(lines.back(), "  ");
    const std::vector<std::string> expected{"first", "", longLine, "  "};
    EXPECT_EQ(lines.toStrings(), expected);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), expected);
}

TEST(ReportLines, ClearKeepsNothingAndEqualityIgnoresSpareRoom) {
    ReportLines reused;
    // Puts 201 characters in before clear, against three afterwards, so any leftover that equality
    // took into account would break the match with the fresh list below.
    reused.push_back(std::string(200, 'a'));
    reused.push_back("b");
    reused.clear();
    EXPECT_TRUE(reused.empty());
    reused.push_back("x");
    reused.push_back("yz");

    EXPECT_EQ(reused, (ReportLines{"x", "yz"}));
    EXPECT_FALSE(reused == (ReportLines{"xy", "z"}));  // same characters, other line ends
    EXPECT_FALSE(reused == (ReportLines{"x"}));
}

}  // namespace
}  // namespace ventolux
