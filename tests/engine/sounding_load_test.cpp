/*
 * Runs loadSounding from raw text to the fields a calculation needs: level winds, two storm
 * motions and a CAPE. The text is read, its rows are sifted and reduced to the levels of the
 * chosen category, and the storms are derived from the resulting texts. A failure in reading,
 * sifting or reducing refuses the load with a message, whereas a CAPE that cannot be had leaves
 * the sounding loaded and is explained in capeNote.
 */
#include "sounding/load.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kinematics/bunkers_motion.hpp"
#include "report/calculate.hpp"
#include "sounding/levels.hpp"
#include "sounding/read.hpp"
#include "sounding_fixture.hpp"
#include "text/number_text.hpp"
#include "thermo/parcel_cape.hpp"

namespace ventolux {
namespace {

using test::soundingFixture;

// Lays the pairs out as direction, speed, direction, speed, so that one comparison with a plain
// list of strings covers them all.
std::vector<std::string> flat(const std::vector<DirSpeedTexts>& levels) {
    std::vector<std::string> out;
    for (const DirSpeedTexts& t : levels) {
        out.push_back(t.dirText);
        out.push_back(t.speedText);
    }
    return out;
}

// The fixture sounding reduced by hand: rows at every level except Low's
// 450 mb (see the reduction tests).
std::vector<std::string> expectedLevels(ElevationCategory category) {
    // Low and Mid have seven pairs and High has six, with the surface wind first. High leaves the
    // switch for the final return, so the function ends in a return even for a value outside the
    // enumerators.
    switch (category) {
        case ElevationCategory::Low:
            return {"150", "11", "190", "25", "225", "35", "250", "45", "260", "55", "270", "65", "273", "70"};
        case ElevationCategory::Mid:
            return {"150", "11", "210", "30", "225", "35", "250", "45", "260", "55", "270", "65", "275", "75"};
        case ElevationCategory::High: break;
    }
    return {"150", "11", "225", "35", "250", "45", "260", "55", "270", "65", "275", "75"};
}

struct LoadCase {
    const char* file;
    ElevationCategory category;
    int surfaceLine;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.file << " " << static_cast<int>(c.category); }

class LoadFixtures : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFixtures, EveryFormatFillsTheSameFields) {
    const LoadCase& c = GetParam();
    const SoundingLoad load = loadSounding(soundingFixture(c.file), c.category);
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    const LoadedSounding& s = load.sounding;
    EXPECT_EQ(flat(s.levelTexts), expectedLevels(c.category));
    EXPECT_EQ(s.surfacePressureHpa, 965);
    EXPECT_EQ(s.surfaceLine, c.surfaceLine);

    // Storm 1 and 2: the Bunkers movers of the level texts just written.
    const BunkersTexts bunkers = bunkersStormTexts(c.category, s.levelTexts);
    // The movers are worked out here from the rounded level texts, not from the winds of the rows,
    // so they can be compared with the loaded storms as exact strings.
    ASSERT_EQ(bunkers.status, BunkersStatus::Done);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(s.stormTexts[k].dirText, bunkers.storms[k].dirText) << "storm " << k + 1;
        EXPECT_EQ(s.stormTexts[k].speedText, bunkers.storms[k].speedText) << "storm " << k + 1;
    }

    // The parcel starts from the surface row, which has temperature and dewpoint.
    EXPECT_TRUE(s.capeFound);
    EXPECT_EQ(s.capeNote,
              "surface-based parcel from 965 mb (line " + std::to_string(c.surfaceLine) + "), heights from the file");
    // The CAPE of the rows that count (the repeated 850 mb row left out),
    // whole J/kg; a warm, moist surface under steep lapse rates.
    const std::optional<double> cape =
        surfaceBasedCape(rowsThatCount(readSounding(soundingFixture(c.file)).sounding.rows).rows);
    ASSERT_TRUE(cape.has_value());
    EXPECT_GT(*cape, 1000.0);
    // The expected number is computed from the same file, so only the lower bound of 1000 J/kg
    // above is fixed by hand.
    EXPECT_EQ(s.capeText, numberToText(std::round(*cape)));

    // The window's Calculate takes what was loaded as it stands.
    CalculateOutcome outcome;
    calculate(s.profile(c.category), outcome);
    EXPECT_EQ(outcome.status, CalculateStatus::Done) << outcome.message();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadFixtures,
                         ::testing::Values(LoadCase{"spc_oax.txt", ElevationCategory::Low, 8},
                                           LoadCase{"spc_oax.txt", ElevationCategory::Mid, 8},
                                           LoadCase{"spc_oax.txt", ElevationCategory::High, 8},
                                           LoadCase{"wyoming_table.txt", ElevationCategory::Mid, 6},
                                           LoadCase{"wyoming_page.html", ElevationCategory::Low, 11},
                                           LoadCase{"wyoming_page.html", ElevationCategory::High, 11},
                                           LoadCase{"sounding.csv", ElevationCategory::Mid, 3},
                                           LoadCase{"sounding.csv", ElevationCategory::High, 3}));

TEST(LoadSounding, NamesStationTimeAndFormat) {
    const SoundingLoad page = loadSounding(soundingFixture("wyoming_page.html"), ElevationCategory::Mid);
    ASSERT_TRUE(page.loaded()) << page.refusal->message();
    EXPECT_EQ(page.sounding.station, "72558 OAX Omaha");
    EXPECT_EQ(page.sounding.time, "00Z 17 Jun 2014");
    EXPECT_EQ(soundingFormatName(page.sounding.format, page.sounding.htmlPage), "TEXT:LIST page");
}

TEST(LoadSounding, TheSummarySaysWhatWasLoaded) {
    const SoundingLoad load = loadSounding(soundingFixture("spc_oax.txt"), ElevationCategory::Mid);
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    // The CAPE is spliced in from capeText, so the wording and the order of the lines are checked
    // without pinning the number.
    EXPECT_EQ(load.sounding.summary(),
              "OAX, 140616/1900\n"
              "Surface at 965 mb (line 8).\n"
              "Storm 1 and Storm 2 are the Bunkers right and left movers.\n"
              "CAPE " +
                  load.sounding.capeText +
                  " J/kg: surface-based parcel from 965 mb (line 8), heights from the "
                  "file.");
}

TEST(LoadSounding, WithoutTemperaturesThereIsNoCape) {
    for (const char* text : {"p,direction,speed\n950,180,10\n850,200,20\n400,250,50\n",
                             // Temperatures without dewpoints give no parcel either.
                             "p,direction,speed,temp,dwpt\n950,180,10,25,\n850,200,20,15,nan\n400,250,50,-20,\n"}) {
        // Three winds are enough for the load to succeed, since the missing levels are
        // interpolated. In the second text an empty dewpoint and the word nan both count as
        // missing.
        const SoundingLoad load = loadSounding(text, ElevationCategory::Mid);
        ASSERT_TRUE(load.loaded()) << load.refusal->message();
        EXPECT_FALSE(load.sounding.capeFound);
        EXPECT_EQ(load.sounding.capeText, "");
        EXPECT_EQ(load.sounding.capeNote, "no row has a pressure, a temperature and a dewpoint");
        EXPECT_EQ(load.sounding.profile(ElevationCategory::Mid).capeText, "");
        const std::string summary = load.sounding.summary();
        EXPECT_EQ(summary.substr(summary.rfind('\n') + 1),
                  "No CAPE: no row has a pressure, a temperature and a dewpoint.");
        // Nothing names station or time: the summary starts with the surface.
        EXPECT_EQ(summary.rfind("Surface at 950 mb (line 2).", 0), 0u) << summary;
    }
}

TEST(LoadSounding, ACapeBeyondTheReportIsNoCape) {
    // Heights of 1E+17 m make the buoyant layer absurdly deep.
    const SoundingLoad load = loadSounding(
        "p,hght,direction,speed,temp,dwpt\n"
        "950,0,180,1,30,25\n"
        "850,1e17,200,1,25,20\n"
        "400,1e18,250,5,-20,-30\n",
        ElevationCategory::Mid);
    // The winds are usable, so the load succeeds; only the CAPE is left out, and the note gives
    // the reason.
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    EXPECT_FALSE(load.sounding.capeFound);
    EXPECT_EQ(load.sounding.capeText, "");
    // rfind with position 0 can match only at the very start, so a result of 0 means that the note
    // begins with these words.
    EXPECT_EQ(load.sounding.capeNote.rfind("the CAPE comes out at ", 0), 0u) << load.sounding.capeNote;
    EXPECT_NE(load.sounding.capeNote.find("more than the report shows (32767 J/kg)"), std::string::npos);
}

TEST(LoadSounding, TheCapeNoteSaysWhereTheHeightsComeFrom) {
    struct Case {
        const char* heights[4];  // of the rows at 950, 850, 700 and 400 mb
        const char* note;
    };
    for (const Case& c :
         {Case{{"500", "1400", "3000", "7500"}, "heights from the file"},
          Case{{"", "", "", ""}, "heights from the hypsometric equation"},
          Case{{"500", "", "3000", "-9999"}, "heights from the file and, where it has none, the hypsometric equation"},
          // A height that does not rise above the row below is not used.
          Case{{"500", "1400", "1300", "7500"},
               "heights from the file and, where it has none, the hypsometric equation"},
          // The 950 mb row lies below the parcel and has no temperature.
          Case{{"", "1400", "3000", "7500"}, "heights from the file"}}) {
        std::string text = "p,hght,temp,dwpt,wdir,wspd\n980,,,,170,5\n";
        text += std::string("950,") + c.heights[0] + ",,,180,10\n";
        text += std::string("940,") + c.heights[1] + ",20,15,190,12\n";
        text += std::string("700,") + c.heights[2] + ",5,-5,220,30\n";
        text += std::string("400,") + c.heights[3] + ",-25,-35,250,50\n";
        const SoundingLoad load = loadSounding(text, ElevationCategory::Mid);
        ASSERT_TRUE(load.loaded()) << load.refusal->message();
        EXPECT_EQ(load.sounding.capeNote, std::string("surface-based parcel from 940 mb (line 4), ") + c.note) << text;
    }
}

TEST(LoadSounding, StableAirHasZeroCape) {
    // Very dry and warming with height: no layer where a parcel is buoyant.
    const SoundingLoad load = loadSounding(
        "pres,hght,temp,dwpt,wdir,wspd\n"
        "950,500,0,-40,180,10\n"
        "850,1400,10,-40,200,20\n"
        "700,3000,20,-45,220,30\n"
        "400,7500,20,-50,250,50\n",
        ElevationCategory::Mid);
    ASSERT_TRUE(load.loaded()) << load.refusal->message();
    // Zero is a result, not a missing value: capeFound is true and the text is 0, whereas a
    // sounding without a parcel has capeFound false and an empty text.
    EXPECT_TRUE(load.sounding.capeFound);
    EXPECT_EQ(load.sounding.capeText, "0");
}

TEST(LoadSounding, RefusalsOfEachStepCarryTheirLine) {
    struct Case {
        std::string text;
        ElevationCategory category;
        std::string message;
    };
    for (const Case& c : {
             Case{"", ElevationCategory::Mid, "the text is empty"},
             Case{"p,direction,speed\n950,180,10\n960,200,20\n", ElevationCategory::Mid,
                  "line 3: the pressure rises from 950 mb (line 2) to 960 mb: pressures must fall up the sounding"},
             Case{"%RAW%\n880,1200,20,10,180,10\n300,9000,-40,-50,270,50\n%END%\n", ElevationCategory::Low,
                  "line 2: the surface is at 880 mb, above the 900 mb level of Low Elevation: use Mid or High "
                  "Elevation"},
         }) {
        const SoundingLoad load = loadSounding(c.text, c.category);
        // Stops the test before the refusal is dereferenced, should a text load after all.
        ASSERT_FALSE(load.loaded());
        EXPECT_EQ(load.refusal->message(), c.message);
        // A refused load hands over no level texts, even when the rows themselves could be read.
        EXPECT_TRUE(load.sounding.levelTexts.empty());
    }
}

}  // namespace
}  // namespace ventolux
