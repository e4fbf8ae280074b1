/*
 * Runs calculate from typed field texts to the finished report and checks its outcomes: a report,
 * missing input, a refused field, or a computed value too large to show. Texts travel as a flat
 * chain that profileFromChain turns into a profile; calculate then fills an outcome with the
 * rewritten fields, the results and two lists of report lines. A refusal leaves the rewritten
 * profile and both lists empty. Most tests start from a fixture profile and replace one or two
 * texts, while the last one reuses a single outcome to show that nothing carries over.
 */
#include "report/calculate.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_lines.hpp"

#include "case_names.hpp"

namespace ventolux {
namespace {

using test::fixtureLines;
using test::fixtureProfileTexts;

// Starts from a fresh outcome on each call, so no test here can pass on values left by an earlier
// one. The reuse of one outcome has its own test at the end.
CalculateOutcome calculateTexts(ElevationCategory category, const std::vector<std::string>& texts) {
    CalculateOutcome outcome;
    calculate(profileFromChain(category, texts), outcome);
    return outcome;
}

void expectSameLines(const ReportLines& actual, const std::vector<std::string>& expected, const std::string& what) {
    EXPECT_EQ(actual.size(), expected.size()) << what;
    // Stops at the shorter list, so a wrong length is reported once by the check above and the
    // lines both lists share are still compared. Line numbers in messages count from 1, as an
    // editor shows them.
    for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << what << " line " << i + 1;
    }
}

struct FixtureCase {
    // The stem of three fixture files, the profile and the two expected lists. It also serves
    // unchanged as the gtest case name, so it may hold only letters, digits and underscores.
    const char* name;
    ElevationCategory category;
};
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class WholeReport : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(WholeReport, BothListsEqualTheHandWrittenReport) {
    const std::string name = GetParam().name;
    const CalculateOutcome outcome = calculateTexts(GetParam().category, fixtureProfileTexts(name + "_profile.txt"));
    // Stops here on a refusal and prints its message, which says more than a comparison with empty
    // lists would.
    ASSERT_EQ(outcome.status, CalculateStatus::Done) << outcome.message();
    expectSameLines(outcome.report.resultsLines, fixtureLines(name + "_results_list.txt"), name + " Results list");
    expectSameLines(outcome.report.fixedWidthLines, fixtureLines(name + "_fixed_width.txt"), name + " fixed-width");
}

INSTANTIATE_TEST_SUITE_P(Categories, WholeReport,
                         ::testing::Values(FixtureCase{"low", ElevationCategory::Low},
                                           FixtureCase{"mid", ElevationCategory::Mid},
                                           FixtureCase{"high", ElevationCategory::High}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calculate, RewritesLevelsAndStormOneOnly) {
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::Low, fixtureProfileTexts("low_profile.txt"));
    ASSERT_EQ(outcome.status, CalculateStatus::Done);
    // Levels and Storm 1 appear as whole numbers. Storm 2 and the CAPE, the last three texts, keep
    // their decimals and trailing zeros, as in 240.50, which shows that they were passed through
    // as text and not parsed and written again.
    const std::vector<std::string> expected{"360", "10", "2",   "12", "1000", "14", "250",    "-5", "10000", "30",
                                            "270", "40", "275", "45", "0",    "28", "240.50", "25", "2500.0"};
    EXPECT_EQ(chainTexts(outcome.rewritten), expected);
}

TEST(Calculate, ResultsComeFromTheTextsAsTyped) {
    // Storm 1 typed as 28.5 kt: the field becomes 28, the m/s figure is from 28.5.
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::Mid, fixtureProfileTexts("mid_profile.txt"));
    ASSERT_EQ(outcome.status, CalculateStatus::Done);
    // 28.5 kt is about 14.66 m/s, while the rewritten 28 would give about 14.40, so taking the
    // speed from the rewritten field would fail. The comparison is exact, which ties the
    // conversion to the factor 1852 / 3600.
    EXPECT_EQ(outcome.results.storms[0].motionMs, 28.5 * (1852.0 / 3600.0));
    // The tie at 28.5 goes to the even neighbour 28. Rewritten fields round half to even, unlike
    // the storm motion texts, where halves go away from zero.
    EXPECT_EQ(chainText(outcome.rewritten, 15), "28");
}

TEST(Calculate, IncompleteChangesNothing) {
    std::vector<std::string> texts = fixtureProfileTexts("high_profile.txt");
    // Index 16 is the last text of a High chain, the CAPE.
    texts[16].clear();
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::High, texts);
    EXPECT_EQ(outcome.status, CalculateStatus::Incomplete);
    EXPECT_EQ(outcome.message(), "All fields are required!");
    EXPECT_TRUE(outcome.rewritten == WindProfile{});
    EXPECT_TRUE(outcome.report.resultsLines.empty());
    EXPECT_TRUE(outcome.report.fixedWidthLines.empty());
}

struct RefusalCase {
    const char* what;
    ElevationCategory category;
    // The chain holds direction and speed for each level, then for Storm 1 and Storm 2, then the
    // CAPE. Low and Mid have seven levels, so Storm 1 starts at 14, Storm 2 at 16 and the CAPE is
    // 18. High has six, which moves them to 12, 14 and 16; the same index can therefore mean
    // different fields.
    int field;         // chain index of the text to replace
    const char* text;  // its new text
    CalculateStatus status;
    // The index the refusal must report, kept apart from the index that is replaced, so that the
    // two are compared and not assumed equal.
    int fieldIndex;
    const char* subject;
    const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class FieldRefusal : public ::testing::TestWithParam<RefusalCase> {};

std::vector<std::string> fixtureTexts(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return fixtureProfileTexts("low_profile.txt");
        case ElevationCategory::Mid: return fixtureProfileTexts("mid_profile.txt");
        case ElevationCategory::High: break;
    }
    // High leaves the switch and ends up here, so a value is returned on every path.
    return fixtureProfileTexts("high_profile.txt");
}

TEST_P(FieldRefusal, NamesTheFieldAndItsText) {
    const RefusalCase c = GetParam();
    std::vector<std::string> texts = fixtureTexts(c.category);
    texts[static_cast<std::size_t>(c.field)] = c.text;
    const CalculateOutcome outcome = calculateTexts(c.category, texts);
    // The plain expectations let all parts of one refusal be seen in a single run: the status, the
    // field, the quoted text and the untouched output.
    EXPECT_EQ(outcome.status, c.status) << c.what;
    EXPECT_EQ(outcome.fieldIndex, c.fieldIndex) << c.what;
    EXPECT_EQ(outcome.subject, c.subject) << c.what;
    EXPECT_EQ(outcome.text, c.text) << c.what;
    EXPECT_EQ(outcome.message(), c.message) << c.what;
    // Nothing is rewritten on a refusal, not even fields that come before the bad one, so the
    // typed texts are never half replaced.
    EXPECT_TRUE(outcome.rewritten == WindProfile{}) << c.what;
    EXPECT_TRUE(outcome.report.resultsLines.empty()) << c.what;
    EXPECT_TRUE(outcome.report.fixedWidthLines.empty()) << c.what;
}

// The whole text has to be a number: a unit after it or a decimal comma refuses it. Blanks alone
// are text that is not a number, whereas an empty field counts as incomplete. 1e999 is well formed
// but exceeds the range of a double, and is refused in the same way.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, FieldRefusal,
    ::testing::Values(RefusalCase{"unit", ElevationCategory::Low, 5, "12 kt", CalculateStatus::NotANumber, 5,
                                  "800 mb speed", "The 800 mb speed field holds \"12 kt\", which is not a number."},
                      RefusalCase{"blanks", ElevationCategory::Mid, 0, "  ", CalculateStatus::NotANumber, 0,
                                  "SFC direction", "The SFC direction field holds \"  \", which is not a number."},
                      RefusalCase{"comma", ElevationCategory::High, 14, "240,5", CalculateStatus::NotANumber, 14,
                                  "Storm 2 direction",
                                  "The Storm 2 direction field holds \"240,5\", which is not a number."},
                      RefusalCase{"letters", ElevationCategory::High, 16, "high", CalculateStatus::NotANumber, 16,
                                  "CAPE", "The CAPE field holds \"high\", which is not a number."},
                      RefusalCase{"overflow", ElevationCategory::Low, 17, "1e999", CalculateStatus::NotANumber, 17,
                                  "Storm 2 speed", "The Storm 2 speed field holds \"1e999\", which is not a number."}),
    test::RowName());

// The limit applies to the rounded value. 32767.5 ties to the even 32768 and is one too many;
// -32768.6 rounds to -32769 and is one too few.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, FieldRefusal,
    ::testing::Values(
        RefusalCase{"level speed", ElevationCategory::Low, 3, "40000", CalculateStatus::OutOfRange, 3, "900 mb speed",
                    "The 900 mb speed field holds \"40000\", which cannot be rounded to a whole number from -32768 "
                    "to 32767."},
        RefusalCase{"half above the top", ElevationCategory::Mid, 14, "32767.5", CalculateStatus::OutOfRange, 14,
                    "Storm 1 direction",
                    "The Storm 1 direction field holds \"32767.5\", which cannot be rounded to a whole number from "
                    "-32768 to 32767."},
        RefusalCase{"below the bottom", ElevationCategory::High, 0, "-32768.6", CalculateStatus::OutOfRange, 0,
                    "SFC direction",
                    "The SFC direction field holds \"-32768.6\", which cannot be rounded to a whole number from "
                    "-32768 to 32767."},
        RefusalCase{"top level", ElevationCategory::Mid, 13, "1e5", CalculateStatus::OutOfRange, 13, "400 mb speed",
                    "The 400 mb speed field holds \"1e5\", which cannot be rounded to a whole number from -32768 to "
                    "32767."}),
    test::RowName());

TEST(Calculate, ATextThatIsNotANumberComesBeforeOneOutOfRange) {
    std::vector<std::string> texts = fixtureProfileTexts("high_profile.txt");
    // This fault comes first in the chain, at index 1, yet the CAPE at 16 is the one reported. The
    // texts are checked for being numbers before any range is checked, so a refusal for range
    // means that every text could be read.
    texts[1] = "40000";
    texts[16] = "3000 J/kg";
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::High, texts);
    EXPECT_EQ(outcome.status, CalculateStatus::NotANumber);
    EXPECT_EQ(outcome.fieldIndex, 16);
}

TEST(Calculate, RangeEndsOfRewrittenFieldsAreAccepted) {
    std::vector<std::string> texts = fixtureProfileTexts("high_profile.txt");
    texts[0] = "-32768.5";  // a direction: only its sine and cosine enter
    // The highest value tried that still fits, rounding down to 32767. Together with -32768.5,
    // which ties to the even -32768, it shows that both ends of the range belong to it.
    texts[2] = "32767.4";
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::High, texts);
    ASSERT_EQ(outcome.status, CalculateStatus::Done) << outcome.message();
    EXPECT_EQ(chainText(outcome.rewritten, 0), "-32768");
    EXPECT_EQ(chainText(outcome.rewritten, 2), "32767");
    // Compares the start of the surface row only. Six characters still fit the direction column,
    // so the speed stays in its place.
    EXPECT_EQ(outcome.report.fixedWidthLines[22].substr(0, 21), " SFC    -32768     10");
}

TEST(Calculate, StormTwoAndCapeTextsArePrintedWholeNotRounded) {
    // Neither is rewritten, so neither needs to fit the rounding range.
    std::vector<std::string> texts = fixtureProfileTexts("high_profile.txt");
    // Index 14 is the Storm 2 direction on High. 99990 = 277 x 360 + 270, so the helicity and
    // storm-relative winds are those of an ordinary west wind.
    texts[14] = "99990";  // acts as 270 degrees
    texts[16] = "1e5";
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::High, texts);
    ASSERT_EQ(outcome.status, CalculateStatus::Done) << outcome.message();
    EXPECT_EQ(chainText(outcome.rewritten, 14), "99990");
    EXPECT_EQ(outcome.report.fixedWidthLines[32], " MOTION              99990/ 20 KT ( 10 M/S)");
    // The typed 1e5 is printed in plain digits, although it is beyond 32767: the limit holds for
    // fields that are rounded, not for this one.
    EXPECT_EQ(outcome.report.fixedWidthLines[7], " CAPE                100000 J/KG");
}

// A refusal quotes a long text by its first 40 characters, and says how long
// it is, however long it is; the outcome keeps the whole text.
TEST(Calculate, RefusalsQuoteOnlyTheStartOfALongText) {
    const std::string forty(40, 'x');
    // Forty characters in eighty bytes. A limit that counted bytes would cut this after twenty of
    // them, and an odd byte limit would split a character in two.
    const std::string fortyAccents = [] {
        std::string accents;
        for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";  // e acute, two bytes
        return accents;
    }();
    const std::string fourMegabytes(std::size_t{4} << 20, 'x');
    const std::size_t zeros = std::size_t{4} << 20;
    // The zeros push the digit 1 down to 10 to the power -(zeros + 1), and the exponent zeros + 6
    // lifts it back, so the value is exactly 10 to the power 5. The text must be read in full to
    // see this: one that ignored either part would get zero or an overflow, and a different
    // refusal.
    const std::string hundredThousand = "0." + std::string(zeros, '0') + "1e" + std::to_string(zeros + 6);
    const struct {
        const char* what;
        int field;  // chain index on Low
        // Owned strings, because several texts and messages are put together at run time from the
        // pieces above.
        std::string text;
        std::string message;
    } cases[] = {
        {"40 characters, shown whole", 5, forty,
         "The 800 mb speed field holds \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\", which is not a number."},
        {"41 characters", 5, forty + "y",
         "The 800 mb speed field holds \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (41 characters), which is not "
         "a number."},
        {"characters of two bytes count once", 18, fortyAccents + "\xC3\xA9z",
         "The CAPE field holds \"" + fortyAccents + "...\" (42 characters), which is not a number."},
        {"4 MB pasted into a speed", 5, fourMegabytes,
         "The 800 mb speed field holds \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (4194304 characters), which "
         "is not a number."},
        // 1E+5 written with four million fraction zeros.
        {"a 4 MB number too large to round", 1, hundredThousand,
         "The SFC speed field holds \"0.00000000000000000000000000000000000000...\" (" +
             std::to_string(hundredThousand.size()) +
             " characters), which cannot be rounded to a whole number from "
             "-32768 to 32767."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts = fixtureProfileTexts("low_profile.txt");
        // The cases use three Low fields: 1 is the surface speed, 5 the 800 mb speed and 18 the
        // CAPE.
        texts[static_cast<std::size_t>(c.field)] = c.text;
        const CalculateOutcome outcome = calculateTexts(ElevationCategory::Low, texts);
        EXPECT_EQ(outcome.message(), c.message) << c.what;
        // Only the message is shortened. A caller that needs the typed text can still get all of
        // it, four megabytes included.
        EXPECT_EQ(outcome.text, c.text) << c.what;
        EXPECT_EQ(outcome.fieldIndex, c.field) << c.what;
    }
}

struct QuantityCase {
    const char* what;
    std::vector<std::string> texts;  // a High profile
    const char* subject;
    const char* text;  // the unrounded value, 15 significant digits
};
void PrintTo(const QuantityCase& c, std::ostream* os) { *os << c.what; }

// Covers values that go out of range during the calculation although every typed text was
// accepted.
class QuantityRefusal : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityRefusal, NamesTheReportQuantity) {
    // Held by reference: the parameter owns a vector of texts and lives as long as the test suite.
    const QuantityCase& c = GetParam();
    const CalculateOutcome outcome = calculateTexts(ElevationCategory::High, c.texts);
    EXPECT_EQ(outcome.status, CalculateStatus::OutOfRange) << c.what;
    // No single text is at fault when a computed value is too large, so -1 stands for no field.
    EXPECT_EQ(outcome.fieldIndex, -1) << c.what;
    EXPECT_EQ(outcome.subject, c.subject) << c.what;
    EXPECT_EQ(outcome.text, c.text) << c.what;
    EXPECT_TRUE(outcome.rewritten == WindProfile{}) << c.what;
    EXPECT_TRUE(outcome.report.fixedWidthLines.empty()) << c.what;
}

// Reference values from an independent re-calculation of each profile.
INSTANTIATE_TEST_SUITE_P(Cases, QuantityRefusal,
                         ::testing::Values(
                             // The worked High profile with its speeds forty times larger: the
                             // helicity is 1600 x 26.47, the first value in report order beyond range.
                             QuantityCase{"helicity",
                                          {"180", "400", "270", "400", "270", "800", "270", "1200", "270", "1600",
                                           "270", "2000", "0", "0", "270", "20", "3000"},
                                          "0-3 KM HELICITY",
                                          "42344.4981009402"},
                             // Calm surface, 600 kt from 270 above: no turning, but 0.5 x (579 kt in m/s)^2.
                             QuantityCase{"BRN shear",
                                          {"0", "0", "270", "600", "270", "600", "270", "600", "270", "600", "270",
                                           "600", "0", "0", "0", "0", "1000"},
                                          "BRN SHEAR",
                                          "44361.287149554"},
                             QuantityCase{"negative BRN",
                                          {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50",
                                           "0", "0", "270", "20", "-1e7"},
                                          "BRN",
                                          "-83910.9494046558"},
                             // 1e8 x 26.47 / 160000 = 16540.8: ten times that does not fit.
                             QuantityCase{"EHI",
                                          {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50",
                                           "0", "0", "270", "20", "1e8"},
                                          "EHI",
                                          "16540.8195706798"},
                             QuantityCase{"Storm 2 SRH",
                                          {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50",
                                           "0", "0", "0", "5000", "3000"},
                                          "Storm 2 0-3 KM SRH",
                                          "39724.4322809445"},
                             // Calm profile, Storm 2 at 40000 kt: no helicity, but a 40000 kt 500 mb SR wind.
                             QuantityCase{"Storm 2 500 mb SR wind",
                                          {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                           "40000", "1000"},
                                          "Storm 2 500 MB SR WIND",
                                          "40000"},
                             // Storm 2 at 34000 kt from 270: 32000 kt relative to the 500 mb wind and
                             // 32687.5 kt of inflow still fit, 33000 kt at the surface does not.
                             QuantityCase{"Storm 2 surface SR wind",
                                          {"270", "1000", "270", "1700", "270", "1700", "0", "0", "270", "2000", "0",
                                           "0", "0", "0", "270", "34000", "1000"},
                                          "Storm 2 SR wind at SFC",
                                          "33000"}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // gtest names may hold only letters, digits and underscores, so BRN
                             // shear becomes BRN_shear. Cases must still differ after this, since
                             // duplicate names are rejected.
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// A computed value that cannot be shown is refused with its unit and the typed
// fields it comes from, and points at the first of them: a storm's speed for
// that storm's values, the CAPE for the BRN and the EHI, else the surface speed.
TEST(Calculate, ComputedValueRefusalsNameTheUnitAndTheFieldsBehindThem) {
    using enum ElevationCategory;
    // Shared middle part of most messages below. The EHI has its own wording because it is shown
    // with one decimal: its tenths must fit the same whole-number range, and 32767 / 10 gives the
    // limit of 3276.7.
    const std::string range = ", which the report cannot show as a whole number from -32768 to 32767. It comes from ";
    const struct {
        const char* what;
        ElevationCategory category;
        std::vector<std::string> texts;
        std::string message;
        // The field to send the user to, given as a chain index: 1 is the surface speed, 16 the
        // CAPE on High, and the Storm 2 speed is 15 on High but 17 on Mid.
        int focusFieldIndex;
    } cases[] = {
        {"helicity",
         High,
         {"180", "400", "270", "400", "270", "800", "270", "1200", "270", "1600", "270", "2000", "0", "0", "270", "20",
          "3000"},
         "The 0-3 KM HELICITY comes out as 42344.4981009402 m2/s2" + range +
             "the SFC to 600 mb speed and direction fields.",
         1},
        {"BRN shear",
         High,
         {"0", "0", "270", "600", "270", "600", "270", "600", "270", "600", "270", "600", "0", "0", "0", "0", "1000"},
         "The BRN SHEAR comes out as 44361.287149554 m2/s2" + range + "the SFC to 400 mb speed and direction fields.",
         1},
        {"negative BRN",
         High,
         {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50", "0", "0", "270", "20", "-1e7"},
         "The BRN comes out as -83910.9494046558" + range +
             "the CAPE field and the SFC to 400 mb speed and direction fields.",
         16},
        {"EHI",
         High,
         {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50", "0", "0", "270", "20", "1e8"},
         "The EHI comes out as 16540.8195706798, which the report cannot show (at most 3276.7). It comes from the "
         "CAPE field and the SFC to 600 mb speed and direction fields.",
         16},
        {"Storm 2 SRH",
         High,
         {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50", "0", "0", "0", "5000", "3000"},
         "The Storm 2 0-3 KM SRH comes out as 39724.4322809445 m2/s2" + range +
             "the Storm 2 speed and direction fields and the SFC to 600 mb speed and direction fields.",
         15},
        {"Storm 2 500 mb SR wind",
         High,
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "40000", "1000"},
         "The Storm 2 500 MB SR WIND comes out as 40000 kt" + range +
             "the Storm 2 speed and direction fields and the 500 mb speed and direction fields.",
         15},
        {"Storm 2 surface SR wind",
         High,
         {"270", "1000", "270", "1700", "270", "1700", "0", "0", "270", "2000", "0", "0", "0", "0", "270", "34000",
          "1000"},
         "The Storm 2 SR wind at SFC comes out as 33000 kt" + range +
             "the Storm 2 speed and direction fields and the SFC speed and direction fields.",
         15},
        {"Storm 2 motion",
         Mid,
         {"160", "15", "190", "25", "210", "30", "240", "35", "250", "45", "255", "50", "260", "60", "240", "28.5",
          "250", "100000", "2500"},
         "The Storm 2 MOTION comes out as 51444.4444444444 m/s" + range + "the Storm 2 speed field.",
         17},
        // On Low the 0-3 km top is interpolated between 700 and 600 mb.
        {"0-3 km shear",
         Low,
         {"90", "20000", "0", "0", "0", "0", "270", "20000", "270", "20000", "0", "0", "90", "20000", "0", "0", "0",
          "0", "1000"},
         "The 0-3 KM SHEAR comes out as 40000 kt" + range + "the SFC, 700 mb and 600 mb speed and direction fields.",
         1},
    };
    // Two of the values can be followed by hand. A Storm 2 speed of 100000 kt times 1852 / 3600 is
    // 51444.44 m/s, while the speed in knots itself is accepted. In the shear case, 20000 kt from
    // 90 against 20000 kt from 270 are opposite vectors, so their difference is 40000 kt.
    for (const auto& c : cases) {
        const CalculateOutcome outcome = calculateTexts(c.category, c.texts);
        EXPECT_EQ(outcome.status, CalculateStatus::OutOfRange) << c.what;
        // The whole sentence is compared, so the unit, the limit and the list of source fields are
        // pinned together. The BRN and the EHI have no unit, and their number is followed directly
        // by the comma.
        EXPECT_EQ(outcome.message(), c.message) << c.what;
        EXPECT_EQ(outcome.focusFieldIndex, c.focusFieldIndex) << c.what;
    }
}

// A refused field text keeps its message and is itself the field to look at.
TEST(Calculate, AFieldRefusalPointsAtTheField) {
    std::vector<std::string> texts = fixtureProfileTexts("mid_profile.txt");
    texts[5] = "fast";
    EXPECT_EQ(calculateTexts(ElevationCategory::Mid, texts).focusFieldIndex, 5);
    texts[5] = "40000";
    EXPECT_EQ(calculateTexts(ElevationCategory::Mid, texts).focusFieldIndex, 5);
    // An empty field gives the general message that all fields are required, and points at none of
    // them. The index goes back to -1 even though the cleared field is known.
    texts[5].clear();
    EXPECT_EQ(calculateTexts(ElevationCategory::Mid, texts).focusFieldIndex, -1);
}

TEST(Calculate, QuantityMessagesNameTheValue) {
    // Filled by hand without calling calculate, since message() works from the outcome's fields
    // alone. Unit and sources stay empty, so the sentence has to end after the limit, without a
    // gap or a dangling clause about where the value comes from.
    CalculateOutcome outcome;
    outcome.status = CalculateStatus::OutOfRange;
    outcome.subject = "0-3 KM HELICITY";
    outcome.text = "42344.4981009402";
    EXPECT_EQ(outcome.message(),
              "The 0-3 KM HELICITY comes out as 42344.4981009402, which the report cannot show as a whole number "
              "from -32768 to 32767.");
    // The subject alone switches the wording here: the status is unchanged, yet the limit becomes
    // 3276.7.
    outcome.subject = "EHI";
    outcome.text = "16540.8195706798";
    EXPECT_EQ(outcome.message(),
              "The EHI comes out as 16540.8195706798, which the report cannot show (at most 3276.7).");
}

}  // namespace
}  // namespace ventolux

namespace ventolux {
namespace {

TEST(Calculate, ReusedOutcomeHoldsOnlyTheLatestCalculation) {
    // One outcome through Low, a shorter High, a refusal and Mid, as the
    // report tool calculates every profile of a file into one.
    CalculateOutcome outcome;
    calculate(profileFromChain(ElevationCategory::Low, test::fixtureProfileTexts("low_profile.txt")), outcome);
    ASSERT_EQ(outcome.status, CalculateStatus::Done);
    EXPECT_EQ(outcome.report.resultsLines.toStrings(), test::fixtureLines("low_results_list.txt"));

    // High has one level less than Low, so its lists and its chain are shorter. Lines or a seventh
    // level kept from the first calculation would show up as extra entries at the end.
    calculate(profileFromChain(ElevationCategory::High, test::fixtureProfileTexts("high_profile.txt")), outcome);
    ASSERT_EQ(outcome.status, CalculateStatus::Done);
    EXPECT_EQ(outcome.report.resultsLines.toStrings(), test::fixtureLines("high_results_list.txt"));
    EXPECT_EQ(outcome.report.fixedWidthLines.toStrings(), test::fixtureLines("high_fixed_width.txt"));
    // Six levels and two storms with two texts each, plus the CAPE: 12 + 4 + 1 = 17.
    EXPECT_EQ(chainTexts(outcome.rewritten).size(), 17u);
    EXPECT_EQ(outcome.rewritten.levelTexts.size(), 6u);

    std::vector<std::string> bad = test::fixtureProfileTexts("high_profile.txt");
    // Index 3 is the 800 mb speed on High. The refusal follows a finished report, so the rewritten
    // profile and both lists have to be emptied, not just left unfilled.
    bad[3] = "fast";
    calculate(profileFromChain(ElevationCategory::High, bad), outcome);
    EXPECT_EQ(outcome.status, CalculateStatus::NotANumber);
    EXPECT_EQ(outcome.subject, "800 mb speed");
    EXPECT_TRUE(outcome.rewritten == WindProfile{});
    EXPECT_TRUE(outcome.report.resultsLines.empty());
    EXPECT_TRUE(outcome.report.fixedWidthLines.empty());

    // A computed value out of range names its unit and sources; the next
    // report must not keep them.
    std::vector<std::string> huge = test::fixtureProfileTexts("mid_profile.txt");
    // The CAPE is the last text in every category, so back() reaches it without an index. A value
    // of 1e9 can be read as a number but makes a computed value too large.
    huge.back() = "1e9";
    calculate(profileFromChain(ElevationCategory::Mid, huge), outcome);
    ASSERT_EQ(outcome.status, CalculateStatus::OutOfRange);
    // Makes sure there are sources to clear; otherwise the check for empty sources after the next
    // calculation would pass without showing anything.
    EXPECT_FALSE(outcome.sources.empty());

    calculate(profileFromChain(ElevationCategory::Mid, test::fixtureProfileTexts("mid_profile.txt")), outcome);
    ASSERT_EQ(outcome.status, CalculateStatus::Done);
    // A finished report leaves no trace of the refusal before it: texts are empty and both indexes
    // are back at -1. message() is built from these fields, so a stale one could otherwise surface
    // in a later sentence.
    EXPECT_EQ(outcome.subject, "");
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(outcome.unit, "");
    EXPECT_EQ(outcome.sources, "");
    EXPECT_EQ(outcome.fieldIndex, -1);
    EXPECT_EQ(outcome.focusFieldIndex, -1);
    EXPECT_EQ(outcome.message(), "");
    // The report itself is compared again at the end, to show that a refusal in between does not
    // disturb the lines of the next good profile.
    EXPECT_EQ(outcome.report.fixedWidthLines.toStrings(), test::fixtureLines("mid_fixed_width.txt"));
}

}  // namespace
}  // namespace ventolux
