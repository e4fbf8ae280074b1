// Sounding files as archives and spreadsheets write them: several soundings
// in one file, a byte-order mark, CR LF, units in the header or in a row of
// their own, the table among other <PRE> blocks of a page, tags inside rows,
// values no atmosphere has, heights that fall. The fixtures under
// tests/fixtures/soundings/archive hold the common sounding (FIXTURE_ROWS) for
// OAX and a second one for TOP whose 600 mb height falls below the 700 mb one.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sounding/levels.hpp"
#include "sounding/load.hpp"
#include "sounding/read.hpp"
#include "sounding_fixture.hpp"

namespace ventolux {
namespace {

using test::ByName;
using test::FIXTURE_ROWS;
using test::M;
using test::soundingFixture;

std::string archive(const std::string& name) { return soundingFixture("archive/" + name); }

std::string chainLine(const LoadedSounding& s, ElevationCategory category) {
    std::string line;
    for (const std::string& text : chainTexts(s.profile(category))) line += (line.empty() ? "" : " ") + text;
    return line;
}

// What the one-sounding fixture of the common sounding loads to.
std::string commonLine(ElevationCategory category) {
    const SoundingLoad load = loadSounding(soundingFixture("spc_oax.txt"), category);
    EXPECT_TRUE(load.loaded());
    return chainLine(load.sounding, category);
}

void expectNear(double expected, double actual, const char* what, int line) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " of line " << line << " should be missing, is " << actual;
    } else {
        // Values converted from other units come back to within rounding.
        EXPECT_NEAR(actual, expected, 1e-4) << what << " of line " << line;
    }
}

struct Expected {
    const char* station;
    const char* time;
    int line;          // where the sounding starts
    int firstRowLine;  // its rows follow on consecutive lines
    bool common;       // its rows are FIXTURE_ROWS
};

struct ArchiveCase {
    const char* name;
    const char* file;
    SoundingFormat format;
    bool htmlPage;
    std::vector<Expected> soundings;
};

void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.file; }

class Archives : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(Archives, EverySoundingIsReadWithItsStationTimeAndLine) {
    const ArchiveCase& c = GetParam();
    const SoundingReads reads = readSoundings(archive(c.file));
    ASSERT_FALSE(reads.refusal) << reads.refusal->message();
    ASSERT_EQ(reads.soundings.size(), c.soundings.size());
    for (std::size_t k = 0; k < c.soundings.size(); ++k) {
        const SoundingRead& read = reads.soundings[k];
        const Expected& want = c.soundings[k];
        ASSERT_FALSE(read.refusal) << "sounding " << k + 1 << ": " << read.refusal->message();
        EXPECT_EQ(read.format, c.format);
        EXPECT_EQ(read.htmlPage, c.htmlPage);
        EXPECT_EQ(read.sounding.station, want.station);
        EXPECT_EQ(read.sounding.time, want.time);
        EXPECT_EQ(read.line, want.line);
        ASSERT_FALSE(read.sounding.rows.empty());
        EXPECT_EQ(read.sounding.rows.front().line, want.firstRowLine);
        if (!want.common) continue;
        ASSERT_EQ(read.sounding.rows.size(), FIXTURE_ROWS.size());
        for (std::size_t i = 0; i < FIXTURE_ROWS.size(); ++i) {
            const SoundingRow& row = read.sounding.rows[i];
            const test::FixtureRow& f = FIXTURE_ROWS[i];
            const int line = want.firstRowLine + static_cast<int>(i);
            EXPECT_EQ(row.line, line);
            expectNear(f.p, row.pressureHpa, "pressure", line);
            expectNear(f.h, row.heightM, "height", line);
            expectNear(f.t, row.temperatureC, "temperature", line);
            expectNear(f.td, row.dewpointC, "dewpoint", line);
            expectNear(f.dir, row.directionDeg, "direction", line);
            expectNear(f.speed, row.speedKt, "speed", line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Archives,
    ::testing::Values(
        ArchiveCase{"spc_two_stations",
                    "two_stations_spc.txt",
                    SoundingFormat::SpcText,
                    false,
                    {{"OAX", "140616/1900", 1, 7, true}, {"TOP", "140616/1900", 25, 31, false}}},
        // The station and time after a byte-order mark.
        ArchiveCase{
            "spc_byte_order_mark", "bom_spc.txt", SoundingFormat::SpcText, false, {{"OAX", "140616/1900", 1, 7, true}}},
        // The first <PRE> block is a note; the 850 mb rows carry <B> tags.
        ArchiveCase{"page_two_stations",
                    "two_stations_page.html",
                    SoundingFormat::WyomingList,
                    true,
                    {{"72558 OAX Omaha", "00Z 17 Jun 2014", 7, 13, true},
                     {"72456 TOP Topeka", "00Z 17 Jun 2014", 34, 40, false}}},
        ArchiveCase{"list_two_tables",
                    "two_stations_list.txt",
                    SoundingFormat::WyomingList,
                    false,
                    {{"72558 OAX Omaha", "00Z 17 Jun 2014", 2, 7, true},
                     {"72456 TOP Topeka", "00Z 17 Jun 2014", 28, 33, false}}},
        // A byte-order mark, CR LF, units in the header, speeds in m/s.
        ArchiveCase{"csv_utf8_spreadsheet", "excel_utf8.csv", SoundingFormat::Csv, false, {{"", "", 1, 2, true}}},
        // Units in a row of their own: temperatures in K, speeds in km/h.
        ArchiveCase{"csv_units_row", "units_row.csv", SoundingFormat::Csv, false, {{"", "", 1, 3, true}}}),
    ByName());

TEST(ArchiveLoads, EachSoundingLoadsAsItsOwnFileWould) {
    const std::string common = commonLine(ElevationCategory::Mid);
    for (const char* file : {"two_stations_spc.txt", "two_stations_page.html", "two_stations_list.txt"}) {
        const SoundingLoads loads = loadSoundings(archive(file), ElevationCategory::Mid);
        ASSERT_FALSE(loads.refusal) << file;
        ASSERT_EQ(loads.soundings.size(), 2u) << file;
        ASSERT_TRUE(loads.soundings[0].loaded()) << file << ": " << loads.soundings[0].refusal->message();
        ASSERT_TRUE(loads.soundings[1].loaded()) << file << ": " << loads.soundings[1].refusal->message();
        EXPECT_EQ(chainLine(loads.soundings[0].sounding, ElevationCategory::Mid), common) << file;
        // TOP by hand: the 975 mb surface, then rows at every Mid level.
        const std::string top = chainLine(loads.soundings[1].sounding, ElevationCategory::Mid);
        EXPECT_EQ(top.rfind("170 10 220 30 230 35 245 40 255 50 265 60 270 70 ", 0), 0u) << file << ": " << top;
        EXPECT_TRUE(loads.soundings[0].sounding.fallingHeights.empty()) << file;
        ASSERT_EQ(loads.soundings[1].sounding.fallingHeights.size(), 1u) << file;
        EXPECT_EQ(loads.soundings[1].sounding.fallingHeights[0].heightM, 3050) << file;
        EXPECT_EQ(loads.soundings[1].sounding.fallingHeights[0].belowHeightM, 3120) << file;
    }
    // The first sounding of a file is what loadSounding gives.
    const SoundingLoad first = loadSounding(archive("two_stations_spc.txt"), ElevationCategory::Mid);
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.sounding.station, "OAX");
    EXPECT_EQ(chainLine(first.sounding, ElevationCategory::Mid), common);
}

TEST(ArchiveLoads, EachStationKeepsItsOwnElevation) {
    for (const char* file : {"two_stations_page.html", "two_stations_list.txt"}) {
        const SoundingReads reads = readSoundings(archive(file));
        ASSERT_EQ(reads.soundings.size(), 2u) << file;
        EXPECT_EQ(reads.soundings[0].sounding.pageElevationM, std::optional<double>(350.0)) << file;
        EXPECT_EQ(reads.soundings[1].sounding.pageElevationM, std::optional<double>(325.0)) << file;
    }
    // The second station's information does not reach back to the first.
    std::string page = archive("two_stations_page.html");
    page.replace(page.find("Station elevation: 350.0"), 24, "Station: OAX");
    const SoundingReads reads = readSoundings(page);
    ASSERT_EQ(reads.soundings.size(), 2u);
    EXPECT_FALSE(reads.soundings[0].sounding.pageElevationM.has_value());
    EXPECT_EQ(reads.soundings[1].sounding.pageElevationM, std::optional<double>(325.0));
}

TEST(ArchiveLoads, ConvertedUnitsLoadAsKnotsAndDegreesCelsius) {
    for (const ElevationCategory category : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        for (const char* file : {"excel_utf8.csv", "units_row.csv", "bom_spc.txt"}) {
            const SoundingLoad load = loadSounding(archive(file), category);
            ASSERT_TRUE(load.loaded()) << file << ": " << load.refusal->message();
            EXPECT_EQ(chainLine(load.sounding, category), commonLine(category)) << file;
        }
    }
}

TEST(ArchiveLoads, TheMessageNamesTheHeightLeftOutAndTheUnitsConverted) {
    const SoundingLoads loads = loadSoundings(archive("two_stations_spc.txt"), ElevationCategory::Mid);
    ASSERT_EQ(loads.soundings.size(), 2u);
    const std::string top = loads.soundings[1].sounding.summary();
    EXPECT_EQ(top.substr(top.rfind('\n') + 1),
              "The height 3050 m (line 40) does not rise above 3120 m (line 39): left out.")
        << top;
    // The CAPE note is as for any sounding: the row keeps its temperature.
    EXPECT_NE(loads.soundings[1].sounding.capeNote.find(
                  "heights from the file and, where it has none, the hypsometric equation"),
              std::string::npos)
        << loads.soundings[1].sounding.capeNote;

    const SoundingLoad excel = loadSounding(archive("excel_utf8.csv"), ElevationCategory::Mid);
    ASSERT_TRUE(excel.loaded());
    const std::string summary = excel.sounding.summary();
    EXPECT_EQ(summary.substr(summary.rfind('\n') + 1), "Speeds in m/s (line 1) converted to knots.") << summary;

    const SoundingLoad row = loadSounding(archive("units_row.csv"), ElevationCategory::Mid);
    ASSERT_TRUE(row.loaded());
    EXPECT_EQ(row.sounding.readerNotes, (std::vector<std::string>{"temperatures in K (line 2) converted to C",
                                                                  "dewpoints in K (line 2) converted to C",
                                                                  "speeds in km/h (line 2) converted to knots"}));
}

TEST(ArchiveLoads, ManyHeightsLeftOutAreCountedAfterTheFirstThree) {
    std::string text = "p,hght,direction,speed\n960,500,180,10\n";
    for (int p = 950; p >= 900; p -= 10) text += std::to_string(p) + ",400,190,12\n";  // six that fall
    text += "850,1500,200,20\n400,7500,250,50\n";
    const SoundingLoad load = loadSounding(text, ElevationCategory::Mid);
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    ASSERT_EQ(load.sounding.fallingHeights.size(), 6u);
    const std::string summary = load.sounding.summary();
    EXPECT_NE(summary.find("The height 400 m (line 5) does not rise above 500 m (line 2): left out.\n"
                           "3 more heights that do not rise are left out."),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("(line 6)"), std::string::npos) << summary;
}

// One row's values as read from a CSV text.
struct UnitCase {
    const char* name;
    std::string text;
    double p, h, t, dir, speed;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class CsvUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(CsvUnits, AreReadFromTheHeaderOrTheUnitsRow) {
    const UnitCase& c = GetParam();
    const SoundingRead read = readSounding(c.text);
    ASSERT_FALSE(read.refusal) << read.refusal->message();
    EXPECT_EQ(read.format, SoundingFormat::Csv);
    ASSERT_EQ(read.sounding.rows.size(), 1u);
    const SoundingRow& row = read.sounding.rows.front();
    expectNear(c.p, row.pressureHpa, "pressure", row.line);
    expectNear(c.h, row.heightM, "height", row.line);
    expectNear(c.t, row.temperatureC, "temperature", row.line);
    expectNear(c.dir, row.directionDeg, "direction", row.line);
    expectNear(c.speed, row.speedKt, "speed", row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, CsvUnits,
    ::testing::Values(
        UnitCase{"brackets", "pressure (hPa),direction (deg),speed (kt)\n900,270,30\n", 900, M, M, 270, 30},
        UnitCase{"after_a_blank", "PRES hPa,HGHT m,TEMP C,DRCT deg,SKNT knot\n900,1000,20,270,30\n", 900, 1000, 20, 270,
                 30},
        UnitCase{"square_brackets", "pres[hPa],temp[degC],wdir[deg],wspd[kts]\n900,20,270,30\n", 900, M, 20, 270, 30},
        UnitCase{"words_and_signs",
                 "\"Pressure (mb)\",\"Wind direction (\xC2\xB0)\",\"Wind speed (km/h)\",\"Temperature "
                 "(\xC2\xB0"
                 "F)\"\n850,180,18.52,68\n",
                 850, M, 20, 180, 10},
        UnitCase{"pascal_feet_kelvin", "p (Pa),height (ft),temp (K),drct,sknt\n90000,1000,300,270,30\n", 900, 304.8,
                 26.85, 270, 30},
        UnitCase{"metres_per_second", "p,direction,speed (m s-1)\n900,90,10\n", 900, M, M, 90, 10 * 3600.0 / 1852.0},
        UnitCase{"miles_per_hour", "p,direction,speed mph\n900,90,10\n", 900, M, M, 90, 10 * 1609.344 / 1852.0},
        UnitCase{"units_row", "pres,hght,temp,wdir,wspd\nhPa,m,K,deg,m/s\n900,1000,293.15,270,5\n", 900, 1000, 20, 270,
                 5 * 3600.0 / 1852.0},
        // A blank unit in the units row leaves the column in its usual unit.
        UnitCase{"units_row_with_blanks", "pres,temp,wdir,wspd\n,C,,\n900,20,270,30\n", 900, M, 20, 270, 30},
        // The same unit in the header and the units row.
        UnitCase{"units_row_agrees", "pres (mb),wdir,wspd\nhPa,deg,kt\n900,270,30\n", 900, M, M, 270, 30},
        // Missing values stay missing, whatever the unit.
        UnitCase{"missing_in_kelvin", "pres,temp (K),wdir,wspd (m/s)\n900,-9999,270,nan\n", 900, M, M, 270, M}),
    ByName());

// Texts refused with a line and a part of the reason.
struct RefusedCase {
    const char* name;
    std::string text;
    int line;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedArchives : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArchives, NameTheLineAndTheReason) {
    const RefusedCase& c = GetParam();
    const SoundingLoad load = loadSounding(c.text, ElevationCategory::Mid);
    ASSERT_FALSE(load.loaded()) << c.text;
    EXPECT_EQ(load.refusal->line, c.line) << load.refusal->message();
    EXPECT_NE(load.refusal->reason.find(c.reason), std::string::npos) << load.refusal->message();
    EXPECT_TRUE(load.sounding.levelTexts.empty());
}

const std::string WINDS = "950,180,10\n850,200,20\n400,250,50\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedArchives,
    ::testing::Values(
        RefusedCase{"unknown_pressure_unit", "pressure (inHg),direction,speed\n28.1,180,10\n", 1,
                    "the pressure unit \"inHg\" is not one this reader knows (hPa, mb or Pa)"},
        RefusedCase{"unknown_speed_unit", "p,direction,speed [furlongs/fortnight]\n" + WINDS, 1,
                    "the speed unit \"furlongs/fortnight\" is not one this reader knows (kt, m/s, km/h or mph)"},
        RefusedCase{"unknown_unit_in_the_units_row", "p,direction,speed,temp\nhPa,deg,kt,Rankine\n950,180,10,500\n", 2,
                    "the temperature unit \"Rankine\""},
        RefusedCase{"units_row_disagrees", "p (hPa),direction,speed (kt)\nhPa,deg,m/s\n" + WINDS, 2,
                    "the speed unit \"m/s\" is not the one the header names (kt)"},
        RefusedCase{"units_row_too_short", "p,direction,speed\nhPa,deg\n" + WINDS, 2, "expected 3 units"},
        // The header names height, temperature and wind, but no pressure.
        RefusedCase{"no_pressure_column", "height (m),temperature (C),direction,speed\n500,20,180,10\n", 1,
                    "the header names no pressure column"},
        RefusedCase{"utf16",
                    std::string("\xFF\xFE"
                                "p\0,\0",
                                6),
                    1, "UTF-16"},
        RefusedCase{"only_a_byte_order_mark", "\xEF\xBB\xBF\r\n", 0, "the text is empty"},
        // Values no atmosphere has.
        RefusedCase{"temperature_far_below", "p,temp,dwpt,direction,speed\n950,20,10,180,10\n850,-500,-510,200,20\n", 3,
                    "the temperature -500 C is outside -150 to 60 C"},
        RefusedCase{"temperature_above", "p,temp,direction,speed\n950,60.5,180,10\n", 2,
                    "the temperature 60.5 C is outside -150 to 60 C"},
        RefusedCase{"dewpoint_far_below", "p,temp,dwpt,direction,speed\n950,20,-151,180,10\n", 2,
                    "the dewpoint -151 C is outside -150 to 60 C"},
        RefusedCase{"dewpoint_above_temperature", "%RAW%\n950,500,20,20.6,180,10\n%END%\n", 2,
                    "the dewpoint 20.6 C is above the temperature 20 C by more than 0.5 C"},
        // Converted first, then checked: 400 K is 126.85 C.
        RefusedCase{"kelvin_too_warm", "p,temp (K),direction,speed\n950,400,180,10\n", 2, "the temperature 126.85 C"},
        // A row below the ground is checked too.
        RefusedCase{"below_ground_row",
                    "p,hght,temp,direction,speed\n1000,34,-200,,\n" + std::string("950,500,20,180,10\n"), 2,
                    "the temperature -200 C"}),
    ByName());

TEST(Plausibility, TheEdgesAreTaken) {
    const SoundingLoad load = loadSounding(
        "p,temp,dwpt,direction,speed\n"
        "950,59.5,60,180,10\n"
        "850,-150,-150,200,20\n"
        "400,-40,-39.5,250,50\n",
        ElevationCategory::Mid);
    EXPECT_TRUE(load.loaded()) << load.refusal->message();
}

TEST(FallingHeights, AreLeftOutOfTheirRowsAndNamed) {
    const auto row = [](int line, double p, double h) {
        SoundingRow r;
        r.line = line;
        r.pressureHpa = p;
        r.heightM = h;
        r.directionDeg = 180;
        r.speedKt = 10;
        return r;
    };
    // 400 m falls below 500 m, 500 m equals it; 450 m is compared with the
    // 500 m kept, not with the 400 m left out; the repeated 900 mb row goes
    // before its height is looked at; a row without a height is passed.
    const CountingRows counting =
        rowsThatCount({row(1, 1000, 100), row(2, 950, 500), row(3, 925, 400), row(4, 910, 500), row(5, 900, 450),
                       row(6, 900, 10), row(7, 850, M), row(8, 800, 2000)});
    ASSERT_FALSE(counting.refusal) << counting.refusal->message();
    std::vector<double> heights;
    for (const SoundingRow& r : counting.rows) heights.push_back(r.heightM);
    ASSERT_EQ(heights.size(), 7u);
    EXPECT_EQ(heights[0], 100);
    EXPECT_EQ(heights[1], 500);
    EXPECT_TRUE(std::isnan(heights[2]) && std::isnan(heights[3]) && std::isnan(heights[4]) && std::isnan(heights[5]));
    EXPECT_EQ(heights[6], 2000);
    ASSERT_EQ(counting.fallingHeights.size(), 3u);
    const int lines[3] = {3, 4, 5};
    const double values[3] = {400, 500, 450};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counting.fallingHeights[i].line, lines[i]);
        EXPECT_EQ(counting.fallingHeights[i].heightM, values[i]);
        EXPECT_EQ(counting.fallingHeights[i].belowLine, 2);
        EXPECT_EQ(counting.fallingHeights[i].belowHeightM, 500);
    }
}

TEST(SeveralSoundings, ABadOneDoesNotStopTheOthers) {
    const std::string good =
        "%TITLE%\n B 2\n%RAW%\n950,500,20,10,180,10\n850,1500,15,5,200,20\n400,7500,-20,-30,250,50\n%END%\n";
    struct Case {
        const char* name;
        std::string text;
        int refusedLine;
        const char* reason;
        int goodLine;  // where the good sounding starts
    };
    for (const Case& c : {
             Case{"a_word_in_a_row", "%TITLE%\n A 1\n%RAW%\n950,500,twenty,10,180,10\n900,1,2,3,4,5\n%END%\n" + good, 4,
                  "TEMP value \"twenty\"", 7},
             Case{"no_end", "%TITLE%\n A 1\n%RAW%\n950,500,20,10,180,10\n" + good, 4, "end without %END%", 5},
             Case{"no_raw", "%TITLE%\n A 1\n   LEVEL HGHT\n" + good, 3, "no %RAW% line after %TITLE% (line 1)", 4},
         }) {
        const SoundingReads reads = readSoundings(c.text);
        ASSERT_FALSE(reads.refusal) << c.name;
        ASSERT_EQ(reads.soundings.size(), 2u) << c.name;
        const SoundingRead& bad = reads.soundings[0];
        ASSERT_TRUE(bad.refusal) << c.name;
        EXPECT_EQ(bad.refusal->line, c.refusedLine) << c.name << ": " << bad.refusal->message();
        EXPECT_NE(bad.refusal->reason.find(c.reason), std::string::npos) << c.name << ": " << bad.refusal->message();
        EXPECT_EQ(bad.sounding.station, "A") << c.name;  // a refused sounding is still named
        EXPECT_TRUE(bad.sounding.rows.empty()) << c.name;
        const SoundingRead& second = reads.soundings[1];
        ASSERT_FALSE(second.refusal) << c.name << ": " << second.refusal->message();
        EXPECT_EQ(second.sounding.station, "B") << c.name;
        EXPECT_EQ(second.line, c.goodLine) << c.name;
        EXPECT_EQ(second.sounding.rows.size(), 3u) << c.name;
    }
}

TEST(SeveralSoundings, ARefusedTableDoesNotStopTheNextStation) {
    struct Case {
        const char* file;
        int shiftedLine;  // the 925 mb row of OAX
    };
    for (const Case& c : {Case{"two_stations_list.txt", 10}, Case{"two_stations_page.html", 16}}) {
        std::string text = archive(c.file);
        // The temperature shifted one place left, as a hand edit leaves it.
        const std::string row = "  925.0    712   24.2   20.0";
        text.replace(text.find(row), row.size(), "  925.0    712  24.2    20.0");
        const SoundingReads reads = readSoundings(text);
        ASSERT_FALSE(reads.refusal) << c.file;
        ASSERT_EQ(reads.soundings.size(), 2u) << c.file;
        const SoundingRead& oax = reads.soundings[0];
        ASSERT_TRUE(oax.refusal) << c.file;
        EXPECT_EQ(oax.refusal->message(),
                  "line " + std::to_string(c.shiftedLine) +
                      ": the TEMP value is not aligned with its column: the row is cut short or "
                      "shifted")
            << c.file;
        EXPECT_EQ(oax.sounding.station, "72558 OAX Omaha") << c.file;
        EXPECT_FALSE(oax.sounding.pageElevationM.has_value()) << c.file;
        const SoundingRead& top = reads.soundings[1];
        ASSERT_FALSE(top.refusal) << c.file << ": " << top.refusal->message();
        EXPECT_EQ(top.sounding.station, "72456 TOP Topeka") << c.file;
        EXPECT_EQ(top.sounding.rows.size(), 13u) << c.file;
        EXPECT_EQ(top.sounding.pageElevationM, std::optional<double>(325.0)) << c.file;
    }
}

// A page without a table is one refused sounding that starts where the
// text does, named by the line of its refusal.
TEST(SeveralSoundings, APageWithoutATableIsOneRefusalFromTheFirstLine) {
    struct Case {
        const char* name;
        std::string text;
        int refusedLine;
    };
    for (const Case& c : {
             Case{"a_block_without_a_header", "<HTML>\n<PRE>\nnothing\n</PRE>\n</HTML>\n", 5},
             Case{"no_block", "<HTML>\nno block\n</HTML>\n", 3},
         }) {
        const SoundingReads reads = readSoundings(c.text);
        ASSERT_EQ(reads.soundings.size(), 1u) << c.name;
        const SoundingRead& read = reads.soundings[0];
        ASSERT_TRUE(read.refusal) << c.name;
        EXPECT_EQ(read.refusal->line, c.refusedLine) << c.name;
        EXPECT_EQ(read.line, 1) << c.name;
    }
}

TEST(SeveralSoundings, ARepeatedCsvHeaderStartsAnother) {
    // Two spreadsheet files joined with cat, each with its byte-order mark.
    const std::string one = "\xEF\xBB\xBFpres,wdir,wspd\r\n950,180,10\r\n400,250,50\r\n";
    const std::string two = "\xEF\xBB\xBFpres,wdir,wspd (m/s)\r\n900,190,5\r\n300,260,25\r\n";
    const SoundingReads reads = readSoundings(one + two);
    ASSERT_FALSE(reads.refusal) << reads.refusal->message();
    ASSERT_EQ(reads.soundings.size(), 2u);
    EXPECT_EQ(reads.soundings[0].line, 1);
    EXPECT_EQ(reads.soundings[0].sounding.rows.size(), 2u);
    EXPECT_TRUE(reads.soundings[0].notes.empty());
    EXPECT_EQ(reads.soundings[1].line, 4);
    ASSERT_EQ(reads.soundings[1].sounding.rows.size(), 2u);
    EXPECT_EQ(reads.soundings[1].sounding.rows[0].line, 5);
    EXPECT_NEAR(reads.soundings[1].sounding.rows[0].speedKt, 5 * 3600.0 / 1852.0, 1e-12);
}

TEST(SeveralSoundings, APageTableIsFoundInAnyBlockAndTagsInRowsAreTakenOut) {
    const std::string header =
        "   PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT   THTA   THTE   THTV\n"
        "-----------------------------------------------------------------------------\n";
    const std::string page = "<HTML><BODY>\n<PRE>Nothing here.</PRE>\n<h2>X Observations at 12Z</h2><pre>\n" + header +
                             "  925.0    712   24.2   20.0     77  16.12    175     20\n"
                             "<b>  900.0</b>    946   <font color=red>22.0</font>   18.0     78  14.59    190     25\n"
                             "  850.0   1442   19.0   14.0     73  11.91    210     30\n"
                             "</pre></BODY></HTML>\n";
    const SoundingReads reads = readSoundings(page);
    ASSERT_FALSE(reads.refusal) << reads.refusal->message();
    ASSERT_EQ(reads.soundings.size(), 1u);
    const SoundingRead& read = reads.soundings[0];
    ASSERT_FALSE(read.refusal) << read.refusal->message();
    EXPECT_EQ(read.sounding.station, "X");
    EXPECT_EQ(read.sounding.time, "12Z");
    EXPECT_EQ(read.line, 3);
    ASSERT_EQ(read.sounding.rows.size(), 3u);
    EXPECT_EQ(read.sounding.rows[1].pressureHpa, 900);
    EXPECT_EQ(read.sounding.rows[1].temperatureC, 22);
    EXPECT_EQ(read.sounding.rows[1].speedKt, 25);
    EXPECT_EQ(read.sounding.rows[2].line, 8);
}

}  // namespace
}  // namespace ventolux
