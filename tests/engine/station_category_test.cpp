/*
 * Traces a station's elevation from the sounding text to the advice sentence built from it. The
 * elevation comes from the first counting row or, failing that, from the page; it selects the
 * category that fits, while the height at the loaded category's top pressure gives the reach of
 * the layer. Early tests check these steps alone, LoadAdvice runs them together through
 * loadSounding, and the last tests cover an absent height, a refused load and extreme numbers. An
 * unknown elevation is passed on as nullopt and ends in no advice.
 */
#include "sounding/station_category.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sounding/levels.hpp"
#include "sounding/load.hpp"
#include "sounding/read.hpp"
#include "sounding_fixture.hpp"

namespace ventolux {
namespace {

using test::ByName;
using test::M;
using test::soundingFixture;

std::vector<SoundingRow> countingRowsOf(const std::string& text) {
    const SoundingRead read = readSounding(text);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and would not
    // compile in this function.
    EXPECT_FALSE(read.refusal) << read.refusal->message();
    return rowsThatCount(read.sounding.rows).rows;
}

// Tests vary only pressure and height through this. The wind is the same in each row, and
// temperature and dewpoint keep what SoundingRow starts with.
SoundingRow row(double p, double h) {
    SoundingRow r;
    r.pressureHpa = p;
    r.heightM = h;
    r.directionDeg = 180;
    r.speedKt = 10;
    return r;
}

struct ElevationCase {
    const char* name;
    double elevationM;
    ElevationCategory category;
};

void PrintTo(const ElevationCase& c, std::ostream* os) { *os << c.elevationM << " m"; }

class Elevations : public ::testing::TestWithParam<ElevationCase> {};

// Both limits belong to the outer categories: 609.6 m is still Low and 1524 m is already High, so
// Mid holds only what lies strictly between, such as 609.7 and 1523.9.
TEST_P(Elevations, FollowTheChoosersRule) {
    EXPECT_EQ(categoryForElevation(GetParam().elevationM), GetParam().category);
}

// 2000 ft = 609.6 m, 5000 ft = 1524 m.
INSTANTIATE_TEST_SUITE_P(StationCategory, Elevations,
                         ::testing::Values(ElevationCase{"below_sea_level", -28, ElevationCategory::Low},
                                           ElevationCase{"sea_level", 0, ElevationCategory::Low},
                                           ElevationCase{"omaha", 350, ElevationCategory::Low},
                                           ElevationCase{"exactly_2000_ft", 609.6, ElevationCategory::Low},
                                           ElevationCase{"just_above_2000_ft", 609.7, ElevationCategory::Mid},
                                           ElevationCase{"dodge_city", 790, ElevationCategory::Mid},
                                           ElevationCase{"just_below_5000_ft", 1523.9, ElevationCategory::Mid},
                                           ElevationCase{"exactly_5000_ft", 1524, ElevationCategory::High},
                                           ElevationCase{"denver", 1625, ElevationCategory::High}),
                         ByName());

TEST(StationElevation, IsTheSurfaceRowsHeightThenThePages) {
    // The two sources disagree on purpose, 350 m in the row and 340 m from the page, so the result
    // shows which one was used. The row wins until its height is taken away.
    std::vector<SoundingRow> rows = {row(965, 350), row(900, 946)};
    EXPECT_EQ(stationElevationM(rows, 340.0), 350.0);
    rows.front().heightM = M;
    EXPECT_EQ(stationElevationM(rows, 340.0), 340.0);
    // A higher row's height is not the station's.
    EXPECT_EQ(stationElevationM(rows, std::nullopt), std::nullopt);
    EXPECT_EQ(stationElevationM({}, std::nullopt), std::nullopt);
}

TEST(StationElevation, ComesFromEveryFormatsSurfaceRowNotTheRowBelowGround) {
    // Every fixture starts with a 1000 mb row at 34 m below the 965 mb surface.
    for (const char* file : {"spc_oax.txt", "wyoming_page.html", "wyoming_table.txt", "sounding.csv"}) {
        // The page value is passed as nullopt, so 350 can only come from the rows. rowsThatCount
        // has to drop the 1000 mb row before the first row can stand for the surface.
        EXPECT_EQ(stationElevationM(countingRowsOf(soundingFixture(file)), std::nullopt), 350.0) << file;
    }
}

TEST(StationElevation, IsReadFromThePagesStationInformation) {
    EXPECT_EQ(readSounding(soundingFixture("wyoming_page.html")).sounding.pageElevationM, 350.0);
    EXPECT_EQ(readSounding(soundingFixture("spc_oax.txt")).sounding.pageElevationM, std::nullopt);

    // A page whose surface row has no height: the station information gives it.
    const std::string page =
        "<HTML><H2>72562 LBF North Platte Observations at 00Z 01 Jun 2020</H2>\n"
        "<PRE>\n"
        "   PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT\n"
        "  912.0          24.0   12.0     47   9.85    160     15\n"
        "  850.0   1500   19.0   10.0     56   9.19    190     25\n"
        "  700.0   3110    6.0   -4.0     49   4.09    230     35\n"
        "  500.0   5800  -12.0  -30.0     21   0.49    250     50\n"
        "  400.0   7400  -24.0  -40.0     22   0.24    260     60\n"
        "</PRE><H3>Station information and sounding indices</H3><PRE>\n"
        "                         Station identifier: LBF\n"
        "                          Station elevation: 849.0\n"
        "</PRE></HTML>\n";
    const SoundingRead read = readSounding(page);
    ASSERT_FALSE(read.refusal) << read.refusal->message();
    EXPECT_EQ(read.sounding.pageElevationM, 849.0);
    // The 912 mb row leaves its HGHT column blank, yet it remains the surface row. The result is
    // therefore the page's 849 m and not the 1500 m of the 850 mb row above it.
    EXPECT_EQ(stationElevationM(rowsThatCount(read.sounding.rows).rows, read.sounding.pageElevationM), 849.0);
}

TEST(StationElevation, AMissingOrGarbledPageValueIsUnknown) {
    const std::string table =
        "   PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT\n"
        "  850.0   1500   19.0   10.0     56   9.19    190     25\n"
        "  700.0   3110    6.0   -4.0     49   4.09    230     35\n"
        "\n"
        "Station elevation: %s\n";
    // A missing-value code, a word and nothing at all each leave the elevation unknown, and none
    // of them may cause a refusal, since the table itself is readable.
    for (const char* value : {"-9999", "n/a", ""}) {
        // A fresh copy for each value, because the replacement uses up the placeholder.
        std::string text = table;
        text.replace(text.find("%s"), 2, value);
        const SoundingRead read = readSounding(text);
        ASSERT_FALSE(read.refusal) << read.refusal->message();
        EXPECT_EQ(read.sounding.pageElevationM, std::nullopt) << value;
    }
}

TEST(HeightAtPressure, TakesARowOrInterpolatesInLnP) {
    const std::vector<SoundingRow> rows = {row(965, 350), row(850, M), row(700, 3080), row(600, 4350)};
    EXPECT_EQ(heightAtPressureM(rows, 700), 3080.0);
    // 850 mb has no height: 965 and 700 mb enclose it.
    const double fraction = std::log(965.0 / 850.0) / std::log(965.0 / 700.0);
    // The fraction is about 0.395, so the height is about 350 + 1079 = 1429 m. Interpolating
    // linearly in pressure would give about 1535 m, far outside the tolerance.
    EXPECT_NEAR(*heightAtPressureM(rows, 850), 350 + fraction * 2730, 1e-9);
    EXPECT_NEAR(*heightAtPressureM(rows, 650), 3080 + std::log(700.0 / 650.0) / std::log(700.0 / 600.0) * 1270, 1e-9);
    // Outside the rows with heights there is nothing to interpolate between.
    EXPECT_EQ(heightAtPressureM(rows, 1000), std::nullopt);
    EXPECT_EQ(heightAtPressureM(rows, 500), std::nullopt);
}

// These pressures decide the reach in the advice below: 700 mb for Mid and 650 mb for High are
// looked up in the rows to find the height of the layer's top.
TEST(Top02Pressure, IsTheWeightedPressureOfTheCategorysLevels) {
    EXPECT_DOUBLE_EQ(top02PressureHpa(ElevationCategory::Low), 775);
    EXPECT_DOUBLE_EQ(top02PressureHpa(ElevationCategory::Mid), 700);
    EXPECT_DOUBLE_EQ(top02PressureHpa(ElevationCategory::High), 650);
}

struct AdviceCase {
    const char* name;
    const char* file;
    ElevationCategory loaded;
    const char* advice;  // nullptr: none
};

void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.file << " in " << categoryName(c.loaded); }

class LoadAdvice : public ::testing::TestWithParam<AdviceCase> {};

// The fixture station stands at 350 m; its 700 mb row at 3080 m, 600 mb at 4350 m.
TEST_P(LoadAdvice, NamesTheFittingCategoryAndTheLayersReach) {
    // The fit depends on the station alone, so it is Low whichever category is loaded. The text
    // handed to advice() appears unchanged after the semicolon.
    const AdviceCase& c = GetParam();
    const SoundingLoad load = loadSounding(soundingFixture(c.file), c.loaded);
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    ASSERT_TRUE(load.sounding.stationFit.has_value());
    EXPECT_EQ(load.sounding.stationFit->fits, ElevationCategory::Low);
    const std::optional<std::string> advice = load.sounding.advice("in this window");
    // A null pointer cannot be compared with a string, so the case without advice needs its own
    // branch.
    if (c.advice == nullptr) {
        EXPECT_EQ(advice, std::nullopt);
    } else {
        EXPECT_EQ(advice, c.advice);
    }
}

// The reach is measured from the station, not from sea level. For Mid it is 3080 - 350 = 2730 m,
// written 2.7 km; for High about 3691 - 350 = 3341 m, written 3.3 km. Without a station name the
// sentence opens with "The station".
INSTANTIATE_TEST_SUITE_P(
    StationCategory, LoadAdvice,
    ::testing::Values(
        AdviceCase{"fits", "spc_oax.txt", ElevationCategory::Low, nullptr},
        AdviceCase{"mid", "spc_oax.txt", ElevationCategory::Mid,
                   "OAX is at 350 m (1148 ft): Low Elevation fits it; in this window the 0-2 km layer reaches 2.7 "
                   "km above the station."},
        // 650 mb: 48% of the way in ln p from 3080 m to 4350 m.
        AdviceCase{"high", "spc_oax.txt", ElevationCategory::High,
                   "OAX is at 350 m (1148 ft): Low Elevation fits it; in this window the 0-2 km layer reaches 3.3 "
                   "km above the station."},
        AdviceCase{"page", "wyoming_page.html", ElevationCategory::Mid,
                   "72558 OAX Omaha is at 350 m (1148 ft): Low Elevation fits it; in this window the 0-2 km layer "
                   "reaches 2.7 km above the station."},
        AdviceCase{"unnamed", "wyoming_table.txt", ElevationCategory::Mid,
                   "The station is at 350 m (1148 ft): Low Elevation fits it; in this window the 0-2 km layer "
                   "reaches 2.7 km above the station."}),
    ByName());

TEST(CategoryAdvice, WithoutTheLayersHeightEndsAfterTheFit) {
    // With no top height the window text is left out together with the reach, as it only
    // introduces that clause. A loaded category that fits still gives no advice.
    const StationFit fit{.elevationM = 1625, .fits = ElevationCategory::High, .top02AglM = std::nullopt};
    EXPECT_EQ(categoryAdvice("DNR", fit, ElevationCategory::Mid, "in this Mid Elevation window"),
              "DNR is at 1625 m (5331 ft): High Elevation fits it.");
    EXPECT_EQ(categoryAdvice("DNR", fit, ElevationCategory::High, "in this High Elevation window"), std::nullopt);
}

TEST(CategoryAdvice, UnknownWhenNoHeightAnywhere) {
    const std::string csv =
        "pressure,temperature,dewpoint,direction,speed\n"
        "1000,25,20,180,10\n"
        "850,18,12,200,25\n"
        "800,15,8,210,30\n"
        "700,8,0,230,40\n"
        "600,0,-10,240,50\n"
        "500,-10,-25,250,60\n"
        "400,-20,-35,260,70\n";
    // The CSV has no height column and still loads: heights are needed for the fit, not for the
    // load.
    const SoundingLoad load = loadSounding(csv, ElevationCategory::Mid);
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    EXPECT_EQ(load.sounding.stationFit, std::nullopt);
    EXPECT_EQ(load.sounding.advice("in this window"), std::nullopt);
}

}  // namespace
}  // namespace ventolux

namespace ventolux {
namespace {

// A load the category's levels refuse still knows the station, so the
// refusal can name the category that fits.
TEST(CategoryAdvice, ARefusedLoadKeepsTheStationsFit) {
    // Binary mode hands the line endings to the reader as they stand in the file.
    std::ifstream in(std::string(VENTOLUX_FIXTURES_DIR) + "/stations/high_dnr.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const SoundingLoad low = loadSounding(text.str(), ElevationCategory::Low);
    // Being refused and having a fit are independent: loadSounding fills in stationFit even when
    // it returns a refusal, and callers may read it in both outcomes.
    ASSERT_FALSE(low.loaded());
    ASSERT_TRUE(low.sounding.stationFit.has_value());
    EXPECT_EQ(low.sounding.stationFit->elevationM, 1625.0);
    EXPECT_EQ(low.sounding.stationFit->fits, ElevationCategory::High);
    const SoundingLoad high = loadSounding(text.str(), ElevationCategory::High);
    ASSERT_TRUE(high.loaded()) << high.refusal->message();
    EXPECT_EQ(high.sounding.advice("here"), std::nullopt);
}

// A file whose surface height reads 1e81 m (a column misread): the advice
// once cut the number off at 32 characters into unfilled bytes. It names the
// height in full.
TEST(CategoryAdvice, AnAbsurdElevationIsWrittenInFull) {
    const StationFit fit{.elevationM = 1e81, .fits = ElevationCategory::High, .top02AglM = 5e307};
    const std::optional<std::string> advice = categoryAdvice("XYZ", fit, ElevationCategory::Mid, "here");
    ASSERT_TRUE(advice.has_value());
    const std::string lead = "XYZ is at ";
    ASSERT_EQ(advice->substr(0, lead.size()), lead) << *advice;
    // Takes what stands between the lead and the opening bracket of the feet. The digits-only
    // check then rules out an exponent, a decimal point and stray bytes.
    const std::string metres = advice->substr(lead.size(), advice->find(" m (") - lead.size());
    EXPECT_EQ(metres.find_first_not_of("0123456789"), std::string::npos) << metres;
    EXPECT_EQ(std::stod(metres), 1e81);  // fixed decimals write a double exactly
    // 5e307 m is 5e304 km, 305 digits: written as that number.
    const std::size_t reaches = advice->find("reaches ");
    ASSERT_NE(reaches, std::string::npos) << *advice;
    // The search for the unit starts at "reaches ", because the words "0-2 km layer" come earlier
    // and would match first. The 8 is the length of "reaches " with its space. A decimal point is
    // allowed here, as the reach is written in tenths.
    const std::string km = advice->substr(reaches + 8, advice->find(" km", reaches) - reaches - 8);
    EXPECT_EQ(km.find_first_not_of("0123456789."), std::string::npos) << km;
    EXPECT_DOUBLE_EQ(std::stod(km), 5e304);  // rounded to a tenth of a kilometre
}
}  // namespace
}  // namespace ventolux
