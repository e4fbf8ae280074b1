/*
 * Checks how a SoundingAnalysis becomes text: the parcel table, the labelled figure sections, the
 * headline, the station line and the plain text that joins them. Each test fills only the fields
 * it needs in a default analysis, so what it leaves out doubles as the case of an absent value.
 * Values are set by hand, not calculated from a sounding, which keeps these tests to rounding,
 * wording and layout.
 */
#include "sounding/analysis_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ventolux {
namespace {

const std::string DASH(ABSENT_TEXT);

// CAPE and CIN are plain numbers because a parcel that exists has both. The three heights are
// optional: a parcel may never reach free convection, or may still be buoyant at the top of the
// data.
ParcelResult parcel(double cape, double cin, std::optional<double> lcl, std::optional<double> lfc,
                    std::optional<double> el) {
    ParcelResult p;
    p.capeJkg = cape;
    p.cinJkg = cin;
    p.lclHeightAglM = lcl;
    p.lfcHeightAglM = lfc;
    p.elHeightAglM = el;
    return p;
}

// Finds the first row with this label in any section, so a label used twice would hide the later
// row. The result refers into sections, which the caller must keep in a named variable while using
// it.
const FigureRow& rowOf(const std::vector<FigureSection>& sections, const std::string& label) {
    for (const FigureSection& section : sections)
        for (const FigureRow& row : section.rows)
            if (row.label == label) return row;
    // The failure is recorded but does not stop the test, so a valid reference is still needed.
    // The static empty row outlives the call and lets the caller's comparison fail normally.
    ADD_FAILURE() << "no row " << label;
    static const FigureRow none;
    return none;
}

TEST(AnalysisText, ParcelRowsRoundAndShowAbsentValuesAsAbsent) {
    SoundingAnalysis a;
    // The values sit on both sides of the rounding edge: 578.5 goes up to 579 and 632.49 down to
    // 632. A CIN of -0.4 must read 0, without a minus sign left over from the rounding.
    a.sb = parcel(2870.4, -0.4, 578.5, 632.49, std::nullopt);  // still buoyant at the top: no EL
    a.mu = parcel(3826.6, -112.5, 1559, std::nullopt, std::nullopt);
    const auto rows = parcelRows(a);
    EXPECT_EQ(rows[0].parcel, "SB");
    EXPECT_EQ(rows[0].values, (std::array<std::string, 5>{"2870", "0", "579", "632", DASH}));
    // No mixed-layer parcel: every column absent, none a zero.
    EXPECT_EQ(rows[1].parcel, "ML");
    EXPECT_EQ(rows[1].values, (std::array<std::string, 5>{DASH, DASH, DASH, DASH, DASH}));
    EXPECT_EQ(rows[2].parcel, "MU");
    // The CIN of -112.5 becomes -113, so halves move away from zero for negative values as well.
    EXPECT_EQ(rows[2].values, (std::array<std::string, 5>{"3827", "-113", "1559", DASH, DASH}));
}

TEST(AnalysisText, WindsAreDirectionAndSpeedWithNorthAs360) {
    SoundingAnalysis a;
    a.meanWind06Kt = WindVector{0.0, -20.0};    // from the north
    a.bunkersRightKt = WindVector{-30.0, 0.0};  // toward the west: from the east
    // A 3-4-5 triangle: the root of 30 x 30 + 40 x 40 is exactly 50. Shear is shown by its size
    // alone, without a direction.
    a.shear06Kt = WindVector{30.0, 40.0};
    const auto sections = figureSections(a);
    EXPECT_EQ(rowOf(sections, "0-6 km mean wind").value, "360/20 kt");
    EXPECT_EQ(rowOf(sections, "Right mover").value, "90/30 kt");
    EXPECT_EQ(rowOf(sections, "Left mover").value, DASH);
    EXPECT_EQ(rowOf(sections, "0-6 km bulk shear").value, "50 kt");
    EXPECT_EQ(rowOf(sections, "0-1 km bulk shear").value, DASH);
}

TEST(AnalysisText, ACompositeOfZeroMarksTheTermsThatMakeIt) {
    SoundingAnalysis a;
    // The composite's 0.0 is set directly, next to the terms that would multiply to it. Only the
    // third term is zero, so only that one may carry the mark.
    a.stpCin = Composite{0.0, {{"MLCAPE/1500", 1.52}, {"ESRH/150", 2.1}, {"(200+MLCIN)/150", 0.0}}};
    a.scp = Composite{4.256, {{"MUCAPE/1000", 2.5}, {"ESRH/50", 1.1}}};
    const auto sections = figureSections(a);
    // These checks stop the test on failure, because the lines after them index into the sections
    // and rows.
    ASSERT_EQ(sections.size(), 5u);
    ASSERT_EQ(sections[3].title, "Composites");
    const std::vector<FigureRow>& rows = sections[3].rows;
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, "STP (effective layer, CIN)");
    EXPECT_EQ(rows[0].value, "0.0");
    EXPECT_FALSE(rows[0].term);
    EXPECT_TRUE(rows[1].term);
    EXPECT_EQ(rows[1].value, "1.52");
    EXPECT_EQ(rows[2].value, "2.10");
    EXPECT_EQ(rows[3].label, "(200+MLCIN)/150");
    EXPECT_EQ(rows[3].value, "0.00 (makes it 0)");
    // A composite that is not 0 marks nothing; an absent one is absent.
    EXPECT_EQ(rowOf(sections, "SCP (effective layer)").value, "4.3");
    EXPECT_EQ(rowOf(sections, "MUCAPE/1000").value, "2.50");
    EXPECT_EQ(rowOf(sections, "STP (fixed layer)").value, DASH);
}

TEST(AnalysisText, TheHeadlineSaysNoneForWhatIsAbsent) {
    SoundingAnalysis a;
    // In running text an absent figure is the word none, without a unit, where the tables use a
    // dash.
    EXPECT_EQ(headlineFigures(a), "MLCAPE none, 0-1 km SRH none, effective-layer STP none");
    a.ml = parcel(1903.2, -6, 850, 1119, 12207);
    a.srh01M2s2 = 486.5;
    // 3.25 is exact in binary, so this is a true tie at one decimal: rounding half to even would
    // give 3.2 instead of 3.3.
    a.stpCin.value = 3.25;
    EXPECT_EQ(headlineFigures(a),
              "MLCAPE 1903 J/kg, 0-1 km SRH 487 m2/s2, effective-layer STP 3.3");  // halves away from zero
}

TEST(AnalysisText, TheStationLineNamesWhatIsKnown) {
    SoundingAnalysis a;
    a.surfacePressureHpa = 915;
    // With neither station nor time the line starts at the pressure, with no stray comma or colon
    // before it.
    EXPECT_EQ(stationLine(a), "surface 915 mb");
    a.station = "OAX";
    a.time = "140616/1900";
    a.surfacePressureHpa = 965;
    // 350 / 0.3048 = 1148.29, shown as 1148 ft.
    a.stationElevationM = 350;
    a.category = ElevationCategory::Low;
    EXPECT_EQ(stationLine(a), "OAX, 140616/1900: surface 965 mb, station 350 m (1148 ft), Low Elevation fits it");
}

TEST(AnalysisText, PlainTextKeepsTheParcelColumnsAligned) {
    SoundingAnalysis a;
    a.station = "JAN";
    a.surfacePressureHpa = 1004;
    a.sb = parcel(2870, 0, 578, 632, 12656);
    const std::string text = analysisText(a);
    // Compares everything before the kinematics section. The dash takes three bytes in UTF-8 but
    // one column on screen, so padding has to count characters; counting bytes would shift the ML
    // and MU rows left.
    EXPECT_EQ(text.substr(0, text.find("\n\nKinematics")),
              "Sounding parameters\n"
              "JAN: surface 1004 mb\n"
              "\n"
              "Parcel    CAPE J/kg  CIN J/kg  LCL m AGL  LFC m AGL  EL m AGL\n"
              "SB             2870         0        578        632     12656\n"
              "ML                \u2014         \u2014          \u2014          \u2014         \u2014\n"
              "MU                \u2014         \u2014          \u2014          \u2014         \u2014");
    EXPECT_NE(text.find("\n  Effective SRH (right mover)  \u2014\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nComposites\n  STP (effective layer, CIN)   \u2014\n"), std::string::npos) << text;
    EXPECT_LT(text.find("\nKinematics by height\n"), text.find("\nTemperatures and lapse rates\n"));
}

// A column misread as heights puts an LFC at 1e81 m: beyond 64 characters
// in fixed decimals, once written as the bytes of an unfilled buffer. Every
// digit is shown, and a value too large to scale by 100 keeps its digits.
TEST(AnalysisText, AbsurdlyLargeFiguresAreWrittenInFull) {
    SoundingAnalysis a;
    // In fixed decimals 1e81 takes 82 digits and 1.5e308 takes 309, so the text has to grow with
    // the value.
    a.sb = parcel(1e70, -2.5e65, 1e17, 1e81, 1.5e308);
    const auto rows = parcelRows(a);
    for (std::size_t c = 0; c < 5; ++c) {
        const std::string& v = rows[0].values[c];
        ASSERT_FALSE(v.empty());
        // Digits and a minus sign only: this rules out an exponent, a decimal point and the words
        // inf and nan.
        EXPECT_EQ(v.find_first_not_of("-0123456789"), std::string::npos) << PARCEL_COLUMNS[c] << ": " << v;
        // Fixed decimals write a double exactly: the text reads back as the same value.
        EXPECT_EQ(std::stod(v), c == 0   ? 1e70
                                : c == 1 ? -2.5e65
                                : c == 2 ? 1e17
                                : c == 3 ? 1e81
                                         : 1.5e308)
            << PARCEL_COLUMNS[c];
    }
    // A composite of 1e308 cannot be scaled by 10 without overflow, nor a term of 1.7e307 by 100.
    a.stpFixed.value = 1e308;
    a.stpFixed.terms = {{"SBCAPE/1500", 1.7e307}};
    const auto sections = figureSections(a);
    const std::string& stp = rowOf(sections, "STP (fixed layer)").value;
    const std::string& term = rowOf(sections, "SBCAPE/1500").value;
    EXPECT_DOUBLE_EQ(std::stod(stp), 1e308) << stp;
    EXPECT_DOUBLE_EQ(std::stod(term), 1.7e307) << term;
    // The point is allowed here because composites are shown with decimals, unlike the parcel
    // figures above.
    EXPECT_EQ(stp.find_first_not_of("0123456789."), std::string::npos) << stp;
}
}  // namespace
}  // namespace ventolux
