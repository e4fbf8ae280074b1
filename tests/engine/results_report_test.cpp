/*
 * Checks the rounding of field texts to whole numbers and the two tables that buildResultsReport
 * fills, resultsLines and fixedWidthLines. The layout tests start from layoutExample, which pairs
 * a profile of typed texts with results set by hand, so the printed winds and speeds trace back to
 * literals here. A test changes a few inputs, runs them through reportOf and compares whole rows,
 * blanks included. Rows are picked by zero-based index, so a line added to or removed from the
 * report shifts the indexes used after it.
 */
#include "report/results_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.hpp"

namespace ventolux {
namespace {

// The expected lines below write a blank as a middle dot.
std::string dots(std::string text) {
    // In UTF-8 the middle dot takes two bytes, so the replacement uses dot.size() and the text
    // shrinks by one byte per dot. The search can resume at the same position because the blank
    // now there is no match.
    const std::string dot = "\u00B7";
    for (std::size_t at = text.find(dot); at != std::string::npos; at = text.find(dot, at)) {
        text.replace(at, dot.size(), " ");
    }
    return text;
}

// buildResultsReport writes into a report the caller owns. A new one for each call keeps lines of
// an earlier category from reaching the next comparison.
ResultsReport reportOf(ElevationCategory category, const WindProfile& texts, const ProfileResults& results) {
    ResultsReport report;
    buildResultsReport(category, texts, results, report);
    return report;
}

struct RoundTextCase {
    const char* text;
    // Holds nullopt where the text gives no usable whole number.
    std::optional<std::string> rounded;
};
// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// RoundTextCase.
void PrintTo(const RoundTextCase& c, std::ostream* os) { test::printQuoted(os, c.text); }

class RoundFieldText : public ::testing::TestWithParam<RoundTextCase> {};

TEST_P(RoundFieldText, WholeNumberWithoutLeadingBlank) {
    EXPECT_EQ(roundFieldText(GetParam().text), GetParam().rounded) << "\"" << GetParam().text << "\"";
}

// Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14. The result must fit -32768 to
// 32767, and the limit applies after rounding: -32768.5 passes because it rounds to -32768, while
// 32767.5 would become 32768 and gives nullopt. -0.4 loses its sign, and blank, non-numeric or
// overflowing text such as 1e400 gives nullopt.
INSTANTIATE_TEST_SUITE_P(Cases, RoundFieldText,
                         ::testing::Values(RoundTextCase{"12.5", "12"}, RoundTextCase{"13.5", "14"},
                                           RoundTextCase{"-0.4", "0"}, RoundTextCase{"245", "245"},
                                           RoundTextCase{"359.5", "360"}, RoundTextCase{"0.5", "0"},
                                           RoundTextCase{"1.5", "2"}, RoundTextCase{"240.5", "240"},
                                           RoundTextCase{"28.5", "28"}, RoundTextCase{"-5", "-5"},
                                           RoundTextCase{" 7 ", "7"}, RoundTextCase{"2.5e1", "25"},
                                           RoundTextCase{"32767.4", "32767"}, RoundTextCase{"-32768.5", "-32768"},
                                           RoundTextCase{"32767.5", std::nullopt}, RoundTextCase{"40000", std::nullopt},
                                           RoundTextCase{"abc", std::nullopt}, RoundTextCase{"1e400", std::nullopt},
                                           RoundTextCase{" ", std::nullopt}),
                         test::RowName());

// A profile whose surface row and first report rows are easy to check by
// hand: surface 5/10, its storm-relative wind 270/15, a 0-6 km mean wind of 245
// degrees, 35 kt and 18 m/s, a 0-3 km shear of 30 kt and 15 m/s.
struct Example {
    WindProfile texts;
    ProfileResults results;
};

Example layoutExample(ElevationCategory category) {
    Example e;
    // Every field starts as "1", so the rows above the surface read 1/1 and stand apart from the
    // surface values 5 and 10 set next.
    std::vector<std::string> chain(static_cast<std::size_t>(fieldCount(category)), "1");
    chain[0] = "5";
    chain[1] = "10";
    e.texts = profileFromChain(category, chain);
    // The results carry fractions on purpose, so that the rows also show the rounding: 34.6 prints
    // as 35, 17.8 as 18 and 30.4 as 30.
    e.results.environment.meanWind06Dir = 245.3;
    e.results.environment.meanWind06Kt = 34.6;
    e.results.environment.meanWind06Ms = 17.8;
    e.results.environment.shear03Kt = 30.4;
    e.results.environment.shear03Ms = 15.2;
    // Only the first storm's surface wind is set; its other storm-relative winds print as 0 and 0.
    e.results.storms[0].srWinds[0] = {269.6, 15.4};
    return e;
}

TEST(LayoutExamples, SurfaceRowInEachList) {
    struct Case {
        ElevationCategory category;
        const char* results;
    };
    const Case cases[] = {
        {ElevationCategory::Low, "·SFC········5·······10··········SFC·······270·····15"},
        {ElevationCategory::Mid, "·SFC······5······10··········SFC·······270····15"},
        {ElevationCategory::High, "·SFC·······5······10·········SFC·······270····15"},
    };
    for (const Case& c : cases) {
        const Example e = layoutExample(c.category);
        const ResultsReport report = reportOf(c.category, e.texts, e.results);
        // Stops the test before index 22, the first storm's surface row, is read from a report
        // that is too short.
        ASSERT_GT(report.resultsLines.size(), 22u);
        EXPECT_EQ(report.resultsLines[22], dots(c.results));
        // The column spacing of resultsLines differs by category, but the fixed-width row is the
        // same for all three.
        EXPECT_EQ(report.fixedWidthLines[22], dots("·SFC·······5·····10······················SFC·····270·····15"));
    }
}

// A text of four or more characters is used whole: a 300-character surface
// direction pushes the rest of its rows to the right, in both tables and on
// every category, and the lines after it are untouched.
TEST(LayoutExamples, LongFieldTextIsPrintedWhole) {
    const std::string longText(300, 'x');
    for (const ElevationCategory category : {ElevationCategory::Low, ElevationCategory::Mid}) {
        Example e = layoutExample(category);
        e.texts.levelTexts[0].dirText = longText;
        const ResultsReport report = reportOf(category, e.texts, e.results);
        // The direction has a four-character column here: "5" has seven blanks before it, four
        // plus three of padding, while the long text starts right after the four.
        const std::string fixedRow = " SFC    " + longText + dots("·····10······················SFC·····270·····15");
        EXPECT_EQ(report.fixedWidthLines[22], fixedRow);
        const std::string lowRow = " SFC     " + longText + dots("·······10··········SFC·······270·····15");
        if (category == ElevationCategory::Low) {
            EXPECT_EQ(report.resultsLines[22], lowRow);
        }
        // Not a number for N: the text itself, as on the Mid list.
        const std::string midRow = " SFC     " + longText + dots("······10··········SFC·······270····15");
        if (category == ElevationCategory::Mid) {
            EXPECT_EQ(report.resultsLines[22], midRow);
        }
        // The first level above the surface is 900 on Low and 850 on Mid. Its row keeps the normal
        // columns, which shows that the overlong text moved its own row only.
        const char* nextRow = category == ElevationCategory::Low
                                  ? " 900       1      1                      900       0      0"
                                  : " 850       1      1                      850       0      0";
        EXPECT_EQ(report.fixedWidthLines[23], nextRow);
    }
}

TEST(LayoutExamples, MeanWindAndShearRows) {
    const Example e = layoutExample(ElevationCategory::Mid);
    const ResultsReport report = reportOf(ElevationCategory::Mid, e.texts, e.results);
    EXPECT_EQ(report.resultsLines[2], dots("·0-6·KM·MEAN·WIND····245/·35·KT·(·18·M/S)"));
    EXPECT_EQ(report.fixedWidthLines[2], dots("·0-6·KM·MEAN·WIND····245/·35·KT·(·18·M/S)"));
    EXPECT_EQ(report.fixedWidthLines[4], dots("·0-3·KM·SHEAR········30·KT(·15·M/S)"));
}

TEST(Report, LineCountsAndSpacers) {
    struct Case {
        ElevationCategory category;
        std::size_t results;
        std::size_t fixedWidth;
    };
    // On Low a storm's block takes 20 lines (motion at 13 and 33), on High 19 (surface at 22 and
    // 41). With 13 other lines that makes 53 and 51 fixed-width lines; resultsLines has one more,
    // the empty line checked at the end.
    for (const Case c : {Case{ElevationCategory::Low, 54, 53}, Case{ElevationCategory::Mid, 54, 53},
                         Case{ElevationCategory::High, 52, 51}}) {
        const Example e = layoutExample(c.category);
        const ResultsReport report = reportOf(c.category, e.texts, e.results);
        EXPECT_EQ(report.resultsLines.size(), c.results);
        ASSERT_EQ(report.fixedWidthLines.size(), c.fixedWidth);
        // Save keeps every fixed-width line: none is empty, spacers are two blanks.
        for (std::size_t i = 0; i < report.fixedWidthLines.size(); ++i) {
            EXPECT_FALSE(report.fixedWidthLines[i].empty()) << i;
            if (report.resultsLines[i].empty()) {
                EXPECT_EQ(report.fixedWidthLines[i], "  ") << i;
            }
        }
        EXPECT_EQ(report.resultsLines.back(), "");
    }
}

struct PrintedCase {
    const char* what;
    double ehi;
    const char* capeText;
    // Both tails start at the sign position: a blank for zero or above, a minus sign below zero.
    const char* ehiTail;
    const char* capeTail;
};
void PrintTo(const PrintedCase& c, std::ostream* os) { *os << c.what; }

class PrintedAsGiven : public ::testing::TestWithParam<PrintedCase> {};

// The EHI arrives rounded to tenths and CAPE is printed from its text: neither is rounded again.
TEST_P(PrintedAsGiven, EhiAndCape) {
    const PrintedCase c = GetParam();
    Example e = layoutExample(ElevationCategory::Mid);
    e.results.ehi = c.ehi;
    e.texts.capeText = c.capeText;
    const ResultsReport report = reportOf(ElevationCategory::Mid, e.texts, e.results);
    EXPECT_EQ(report.fixedWidthLines[9], std::string(" EHI                ") + c.ehiTail) << c.what;
    EXPECT_EQ(report.fixedWidthLines[7], std::string(" CAPE               ") + c.capeTail) << c.what;
}

// The CAPE text is read as a number and printed in plain form, so "2500.0" loses its zero, "-.5"
// gains one and "1e5" is written out, while 1500.75 keeps its decimals.
INSTANTIATE_TEST_SUITE_P(Cases, PrintedAsGiven,
                         ::testing::Values(PrintedCase{"zero", 0.0, "2500.0", " 0", " 2500 J/KG"},
                                           PrintedCase{"whole", 2.0, "1500.75", " 2", " 1500.75 J/KG"},
                                           PrintedCase{"tenths", 2.2, "0.5", " 2.2", " 0.5 J/KG"},
                                           PrintedCase{"below one", 0.3, "-.5", " 0.3", "-0.5 J/KG"},
                                           PrintedCase{"large", 3276.7, "1e5", " 3276.7", " 100000 J/KG"}),
                         test::RowName());

TEST(Report, StormMotionLinesShowTheTextsAndTheConvertedSpeed) {
    Example e = layoutExample(ElevationCategory::Low);
    e.texts.stormTexts[0] = {"240", "28"};
    e.texts.stormTexts[1] = {"240.50", "-7"};
    // The factor turns knots into metres per second. The shown text "28" alone would give 14.40
    // and print 14, so the expected 15 proves that the speed comes from motionMs.
    e.results.storms[0].motionMs = 28.5 * (1852.0 / 3600.0);  // from the typed 28.5: 14.66
    e.results.storms[1].motionMs = -7 * (1852.0 / 3600.0);
    const ResultsReport report = reportOf(ElevationCategory::Low, e.texts, e.results);
    EXPECT_EQ(report.fixedWidthLines[13], " MOTION              240/ 28 KT ( 15 M/S)");
    EXPECT_EQ(report.resultsLines[13], " MOTION                      240/ 28 KT ( 15 M/S)");
    // The direction is printed as a number but not rounded, so "240.50" becomes 240.5. -7 kt is
    // -3.60 m/s, printed as -4 with the minus sign in place of the blank.
    EXPECT_EQ(report.fixedWidthLines[33], " MOTION              240.5/-7 KT (-4 M/S)");
}

// Rounding must not wrap to 0: 359.5 is a tie that goes to the even 360, and 359.7 rounds up to
// it.
TEST(Report, NorthJustShortOf360DisplaysAs360) {
    Example e = layoutExample(ElevationCategory::High);
    e.results.environment.meanWind06Dir = 359.5;
    e.results.storms[1].srWinds[0] = {359.7, 5.5};
    const ResultsReport report = reportOf(ElevationCategory::High, e.texts, e.results);
    EXPECT_EQ(report.fixedWidthLines[2], " 0-6 KM MEAN WIND    360/ 35 KT ( 18 M/S)");
    // Storm 2's surface row on High is row 42.
    EXPECT_EQ(report.fixedWidthLines[41], " SFC       5     10                      SFC     360      6");
    // Both storms' surface rows repeat the typed 5 and 10; only the storm-relative columns on the
    // right come from srWinds, here 359.7 and 5.5.
    EXPECT_EQ(report.resultsLines[41], " SFC       5      10         SFC       360    6");
}

}  // namespace
}  // namespace ventolux
