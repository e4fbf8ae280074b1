/*
 * Feeds texts to readSounding and compares the detected format and rows, or the refusal given
 * instead. Three table-driven suites share one pattern: a case struct holds the input and the
 * expected result, a TEST_P body checks one against the other, and an instantiation lists the
 * cases. The first compares whole fixtures with FIXTURE_ROWS, the second the leading row of small
 * texts, the third the line and wording of refusals. Plain tests then cover the value parser, the
 * case-blind search and the size limit.
 */
#include "sounding/read.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sounding/text_lines.hpp"
#include "sounding_fixture.hpp"

namespace ventolux {
namespace {

using test::FIXTURE_ROWS;
using test::M;
using test::soundingFixture;

using test::ByName;

struct FormatCase {
    const char* file;
    SoundingFormat format;
    bool htmlPage;
    const char* station;
    const char* time;
    int firstRowLine;  // rows follow on consecutive lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

class SoundingFormats : public ::testing::TestWithParam<FormatCase> {};

// NaN compares equal to nothing, not even itself, so an expected NaN is checked with isnan. When a
// number is expected, a NaN in actual fails the second branch, so a value the reader lost is
// noticed too.
void expectSame(double expected, double actual, const char* what, int line) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " of line " << line << " should be missing, is " << actual;
    } else {
        EXPECT_DOUBLE_EQ(actual, expected) << what << " of line " << line;
    }
}

TEST_P(SoundingFormats, ReadsEveryRowWithItsLineAndMissingValues) {
    const FormatCase& c = GetParam();
    const SoundingRead read = readSounding(soundingFixture(c.file));
    // The message is evaluated only when the assertion fails, which is exactly when there is a
    // refusal to dereference.
    ASSERT_FALSE(read.refusal) << read.refusal->message();
    EXPECT_EQ(read.format, c.format);
    EXPECT_EQ(read.htmlPage, c.htmlPage);
    EXPECT_EQ(read.sounding.station, c.station);
    EXPECT_EQ(read.sounding.time, c.time);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(read.sounding.rows.size(), FIXTURE_ROWS.size());
    for (std::size_t i = 0; i < FIXTURE_ROWS.size(); ++i) {
        const SoundingRow& row = read.sounding.rows[i];
        const test::FixtureRow& want = FIXTURE_ROWS[i];
        const int line = c.firstRowLine + static_cast<int>(i);
        EXPECT_EQ(row.line, line);
        expectSame(want.p, row.pressureHpa, "pressure", line);
        expectSame(want.h, row.heightM, "height", line);
        expectSame(want.t, row.temperatureC, "temperature", line);
        expectSame(want.td, row.dewpointC, "dewpoint", line);
        expectSame(want.dir, row.directionDeg, "direction", line);
        expectSame(want.speed, row.speedKt, "speed", line);
    }
}

// The files hold the same rows and differ in what surrounds them, hence the different first lines.
// No name generator is passed, so GoogleTest numbers these tests from 0.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SoundingFormats,
    ::testing::Values(FormatCase{"spc_oax.txt", SoundingFormat::SpcText, false, "OAX", "140616/1900", 7},
                      FormatCase{"wyoming_table.txt", SoundingFormat::WyomingList, false, "", "", 5},
                      FormatCase{"wyoming_page.html", SoundingFormat::WyomingList, true, "72558 OAX Omaha",
                                 "00Z 17 Jun 2014", 10},
                      FormatCase{"sounding.csv", SoundingFormat::Csv, false, "", "", 2}));

// Small texts of each format, read to the values that matter.
struct SmallCase {
    const char* name;
    std::string text;
    SoundingFormat format;
    double p, t, dir, speed;  // of the first row
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class SmallSoundings : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallSoundings, DetectsTheFormatFromTheContent) {
    const SmallCase& c = GetParam();
    const SoundingRead read = readSounding(c.text);
    ASSERT_FALSE(read.refusal) << read.refusal->message();
    EXPECT_EQ(read.format, c.format);
    ASSERT_FALSE(read.sounding.rows.empty());
    const SoundingRow& row = read.sounding.rows.front();
    expectSame(c.p, row.pressureHpa, "pressure", row.line);
    expectSame(c.t, row.temperatureC, "temperature", row.line);
    expectSame(c.dir, row.directionDeg, "direction", row.line);
    expectSame(c.speed, row.speedKt, "speed", row.line);
}

const std::string WYOMING_HEADER =
    "   PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT   THTA   THTE   THTV\n"
    "    hPa     m      C      C      %    g/kg    deg   knot     K      K      K \n"
    "-----------------------------------------------------------------------------\n";

// Expected numbers stand in SmallCase order whatever the order of the columns: csv_aliases has
// speed 12, direction 200, temperature -5 and pressure 700, listed as 700, -5, 200, 12. Reading by
// position instead of by name would fail it. In spc_cr a lone CR has to end a line.
INSTANTIATE_TEST_SUITE_P(
    Texts, SmallSoundings,
    ::testing::Values(
        // Without %TITLE%, with CR LF endings.
        SmallCase{"spc_raw_only", "%RAW%\r\n900,1000,20,10,270,30\r\n%END%\r\n", SoundingFormat::SpcText, 900, 20, 270,
                  30},
        // Old Mac line endings, NaN in capitals, exponent.
        SmallCase{"spc_cr", "%TITLE%\r X 1\r%RAW%\r9.5e2, 1, NAN, 2, 0, 0\r%END%", SoundingFormat::SpcText, 950, M, 0,
                  0},
        // A pasted table without the dashes above its header.
        SmallCase{"wyoming_pasted", WYOMING_HEADER + "  925.0    712   24.2   20.0     77  16.12    175     20\n",
                  SoundingFormat::WyomingList, 925, 24.2, 175, 20},
        // Only the names and the rows, as a forecaster may copy them.
        SmallCase{"wyoming_names_and_rows",
                  "   PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT   THTA   THTE   THTV\n"
                  "  925.0    712   24.2   20.0     77  16.12    175     20\n"
                  "  900.0    946   22.0   18.0     78  14.59    190     25\n",
                  SoundingFormat::WyomingList, 925, 24.2, 175, 20},
        // A page in lower case, the table on the line of its <pre> tag.
        SmallCase{"page_lower_case",
                  "<html><body>\n<h2>X Observations at 1</h2>\n<pre class=\"list\">" + WYOMING_HEADER +
                      "  925.0    712   24.2   20.0     77  16.12    175     20\n</pre></body></html>\n",
                  SoundingFormat::WyomingList, 925, 24.2, 175, 20},
        // The CSV names with other spellings, quoted, in another order.
        SmallCase{"csv_aliases", "\"SKNT\",\"DRCT\",\"TEMPERATURE\",\"P\"\n\"12\",\"200\",\"-5\",\"700\"\n",
                  SoundingFormat::Csv, 700, -5, 200, 12},
        SmallCase{"csv_spc_names", "pres,hght,temp,dwpt,wdir,wspd\n850,1500,nan,,90,5\n", SoundingFormat::Csv, 850, M,
                  90, 5},
        // A CSV whose values look like a TEXT:LIST header word stays CSV.
        SmallCase{"csv_direction_speed", "direction,speed,pressure\n360,0.5,1000\n", SoundingFormat::Csv, 1000, M, 360,
                  0.5}));

// Texts that cannot be read: the line and a word of the reason.
struct BadCase {
    const char* name;
    std::string text;
    // Counted from 1; 0 when the text holds nothing but blanks and no line can be named.
    int line;
    const char* reason;  // a part of the reason
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSoundings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSoundings, AreRefusedWithLineAndReason) {
    const BadCase& c = GetParam();
    const SoundingRead read = readSounding(c.text);
    ASSERT_TRUE(read.refusal) << "read " << read.sounding.rows.size() << " rows";
    EXPECT_EQ(read.refusal->line, c.line) << read.refusal->reason;
    EXPECT_NE(read.refusal->reason.find(c.reason), std::string::npos) << read.refusal->reason;
    EXPECT_TRUE(read.sounding.rows.empty());
}

// Keeps the first size characters, like a transfer that broke off. If a marker were absent from
// its fixture, find() would give npos, and passing that on unchanged would return the whole text
// uncut.
std::string cut(const std::string& text, std::size_t size) { return text.substr(0, size); }

// Loaded at namespace scope because the case list below cuts these texts before a test runs; a
// SetUp method would come too late.
const std::string SPC = soundingFixture("spc_oax.txt");
const std::string PAGE = soundingFixture("wyoming_page.html");
const std::string TABLE = soundingFixture("wyoming_table.txt");

INSTANTIATE_TEST_SUITE_P(
    Texts, BadSoundings,
    ::testing::Values(
        BadCase{"empty", "", 0, "empty"}, BadCase{"blank_lines", "\n \r\n\t\n", 0, "empty"},
        BadCase{"binary", std::string("%RAW%\n900,1,2,3,4,5\n\x01\x02") + '\0' + "\xff", 3, "NUL"},
        BadCase{"prose", "Dear forecaster,\nhere is the sounding.\n", 1, "not a sounding"},
        // Cut in the rows: no %END%, reported at the last line.
        BadCase{"spc_truncated", cut(SPC, SPC.find("%END%")), 22, "without %END%"},
        BadCase{"spc_no_rows", "%TITLE%\n X 1\n%RAW%\n%END%\n", 4, "no rows"},
        BadCase{"spc_no_raw", "%TITLE%\n X 1\n 900, 1, 2, 3, 4, 5\n", 3, "no %RAW%"},
        BadCase{"spc_too_few_columns", "%RAW%\n900,1000,20,10,270,30\n850,1500,15,5,280\n%END%\n", 3, "found 5"},
        BadCase{"spc_not_a_number", "%RAW%\n900,1000,20,10,270,30kt\n%END%\n", 2,
                "WSPD value \"30kt\" is not a number"},
        BadCase{"spc_decimal_comma", "%RAW%\n900,1000,20,10,270,30,5\n850,1500,1x,5,280,35\n%END%\n", 3,
                "TEMP value \"1x\""},
        BadCase{"spc_inf", "%RAW%\n900,1000,inf,10,270,30\n%END%\n", 2, "TEMP value \"inf\""},
        // The page cut inside the table: the last row is cut in its TEMP column.
        BadCase{"page_cut_in_a_row", cut(PAGE, PAGE.find("  950.0    485   26") + 19), 12, "TEMP value is not aligned"},
        // The page cut after a whole row: no </PRE>.
        BadCase{"page_cut_after_a_row", cut(PAGE, PAGE.find("  950.0")), 11, "without </PRE>"},
        BadCase{"page_without_pre", "<HTML><BODY>no table</BODY></HTML>\n", 1, "no <PRE>"},
        BadCase{"page_without_table", "<HTML>\n<PRE>\nnothing\n</PRE>\n", 4, "no PRES HGHT TEMP DWPT"},
        BadCase{"table_header_only", cut(TABLE, TABLE.find(" 1000.0")), 4, "ends before its first row"},
        BadCase{"table_shifted_value", WYOMING_HEADER + "  925.0    712   24.2  20.0      77  16.12    175     20\n", 4,
                "DWPT value is not aligned"},
        BadCase{"table_not_a_number", WYOMING_HEADER + "  925.0    712   24.2   20.0     77  16.12    1x5     20\n", 4,
                "DRCT value \"1x5\""},
        BadCase{"table_beyond_last_column",
                WYOMING_HEADER + "  925.0    712   24.2   20.0     77  16.12    175     20  304.0  316.3  305.6  9\n",
                4, "beyond the last column"},
        BadCase{"table_without_sknt",
                "   PRES   HGHT   TEMP   DWPT   DRCT\n-----\n  900.0   1000   20.0   10.0    270\n", 1,
                "no SKNT column"},
        BadCase{"csv_too_few_columns", "p,direction,speed,temp\n900,270,30,20\n850,280,35\n", 3, "found 3"},
        BadCase{"csv_too_many_columns", "p,direction,speed\n900,270,30,20\n", 2, "found 4"},
        BadCase{"csv_not_a_number", "p,direction,speed\n900,west,30\n", 2, "direction value \"west\""},
        BadCase{"csv_no_speed", "pressure,direction,temperature\n900,270,20\n", 1, "no speed column"},
        BadCase{"csv_twice_the_pressure", "pres,p,direction,speed\n900,900,270,30\n", 1,
                "two columns name the pressure"},
        BadCase{"csv_header_only", "p,direction,speed\n\n", 2, "no rows"}),
    ByName());

TEST(SoundingValues, MissingNumberOrNeither) {
    struct Case {
        const char* text;
        ValueKind kind;
        double number;
    };
    // The limit for missing-value codes lies between -998, which is missing, and -997.9, which is
    // a number. The texts nann and 5,5 begin with something readable, so a parser that stops early
    // would wrongly accept them. Where the kind is not Number, the 0 is filler and is not
    // compared.
    for (const Case& c : {Case{"", ValueKind::Missing, 0}, Case{"   ", ValueKind::Missing, 0},
                          Case{"nan", ValueKind::Missing, 0}, Case{" NaN ", ValueKind::Missing, 0},
                          Case{"-9999", ValueKind::Missing, 0}, Case{"-9999.00", ValueKind::Missing, 0},
                          Case{"-999", ValueKind::Missing, 0}, Case{"-998", ValueKind::Missing, 0},
                          Case{"-997.9", ValueKind::Number, -997.9}, Case{"-40.5", ValueKind::Number, -40.5},
                          Case{"1e3", ValueKind::Number, 1000}, Case{"nann", ValueKind::NotANumber, 0},
                          Case{"--5", ValueKind::NotANumber, 0}, Case{"5,5", ValueKind::NotANumber, 0}}) {
        const SoundingValue value = readSoundingValue(c.text);
        EXPECT_EQ(value.kind, c.kind) << '"' << c.text << '"';
        if (c.kind == ValueKind::Number) {
            EXPECT_DOUBLE_EQ(value.number, c.number) << c.text;
        }
    }
}

TEST(TextLines, FindNoCaseFindsTheFirstPlaceInAnyCase) {
    struct Case {
        const char* text;
        const char* needle;
        std::size_t at;
    };
    constexpr std::size_t NONE = std::string_view::npos;
    // Offsets count from 0. After three opening brackets in a row the search must resume one
    // character on from each failed start, which gives 2. Of two matches the first wins, and an
    // empty needle is found at 0.
    for (const Case& c : {Case{"<html><PRE>", "<pre", 6}, Case{"<p><Pre", "<PRE", 3}, Case{"x<PR", "<PRE", NONE},
                          Case{"<PRE", "<PRE", 0}, Case{"a</pre>b</PRE>", "</PRE>", 1}, Case{"<<<h2>", "<H2>", 2},
                          Case{"72558 OAX Observations AT 00Z", " Observations at ", 9},
                          Case{"Observations at", " observations at", NONE}, Case{"", "<", NONE}, Case{"abc", "", 0}}) {
        EXPECT_EQ(findNoCase(c.text, c.needle), c.at) << '"' << c.text << "\" \"" << c.needle << '"';
    }
}

TEST(SoundingValues, ATextLargerThanTheLimitIsRefusedUnread) {
    std::string huge(MAX_SOUNDING_BYTES + 1, ' ');
    // Swaps six characters for six, so the size stays one byte over the limit. With this marker
    // the text is not merely blank, which would be a different reason to refuse it.
    huge.replace(0, 6, "%RAW%\n");
    const SoundingRead read = readSounding(huge);
    ASSERT_TRUE(read.refusal);
    EXPECT_NE(read.refusal->reason.find("larger than 16 MB"), std::string::npos) << read.refusal->reason;
}

}  // namespace
}  // namespace ventolux
