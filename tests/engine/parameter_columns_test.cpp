/*
 * Pins the table of sounding parameters as other programs read it: column names and order, the
 * cell texts, and the CSV and JSON lines made from them. A sounding text is analysed, parameterRow
 * turns the analysis and a file name into one text cell per column, and csvLine or jsonObject
 * joins the cells. Cells are matched to parameterColumns by position, so a row and the column list
 * must keep the same length and order.
 */
#include "sounding/parameter_columns.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sounding_fixture.hpp"

namespace ventolux {
namespace {

// The columns as scripts and archives read them, written out once here.
constexpr std::string_view HEADER =
    "file,station,time,surface_pressure_hpa,station_elevation_m,category,sb_cape,sb_cin,sb_lcl_m,sb_lfc_m,sb_el_m,"
    "ml_cape,ml_cin,ml_lcl_m,ml_lfc_m,ml_el_m,mu_cape,mu_cin,mu_lcl_m,mu_lfc_m,mu_el_m,mu_pressure_hpa,"
    "mu_mixing_ratio_gkg,t700_c,t500_c,t300_c,lapse_rate_0_3km,lapse_rate_700_500,lapse_rate_500_300,"
    "freezing_level_m,precipitable_water_mm,shear_0_1km_kt,shear_0_3km_kt,shear_0_6km_kt,shear_0_9km_kt,"
    "mean_wind_0_6km_dir,mean_wind_0_6km_kt,bunkers_right_dir,bunkers_right_kt,bunkers_left_dir,bunkers_left_kt,"
    "srh_0_1km,srh_0_3km,critical_angle_deg,effective_bottom_m,effective_top_m,effective_srh,effective_shear_kt,"
    "stp_cin,stp_fixed,scp,ship";

std::vector<std::string> header() {
    std::vector<std::string> names;
    for (const std::string_view n : parameterColumns()) names.emplace_back(n);
    return names;
}

// Looks a column up by name, so the cell checks do not depend on its position. An unknown name
// records a failure without stopping the test and yields 0, so the caller still has an index to
// read with.
std::size_t column(std::string_view name) {
    const auto columns = parameterColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == name) return i;
    }
    ADD_FAILURE() << name;
    return 0;
}

TEST(ParameterColumns, TheHeaderInItsOrder) { EXPECT_EQ(csvLine(header()), HEADER); }

TEST(ParameterColumns, ARowOfTheFixture) {
    const SoundingAnalysis a = analyseSoundingText(test::soundingFixture("spc_oax.txt"));
    const std::vector<std::string> row = parameterRow(a, "soundings/oax.txt");
    // Must be fatal: the lookups below index the row by column position and would read past the
    // end of a shorter one.
    ASSERT_EQ(row.size(), parameterColumns().size());
    EXPECT_EQ(row[column("file")], "soundings/oax.txt");
    EXPECT_EQ(row[column("station")], "OAX");
    EXPECT_EQ(row[column("time")], "140616/1900");
    EXPECT_EQ(row[column("surface_pressure_hpa")], "965.0");
    EXPECT_EQ(row[column("station_elevation_m")], "350");
    EXPECT_EQ(row[column("category")], "low");
    EXPECT_EQ(row[column("t700_c")], "8.0");
    EXPECT_EQ(row[column("t500_c")], "-10.0");
    EXPECT_EQ(row[column("lapse_rate_700_500")], "6.6");  // 18 / 2.72
    EXPECT_EQ(row[column("mu_pressure_hpa")], "965.0");
    EXPECT_EQ(row[column("effective_bottom_m")], "0");
    // The expected figure comes from the analysis itself, so this checks the rounding to whole
    // J/kg and not the CAPE.
    EXPECT_EQ(row[column("sb_cape")], std::to_string(static_cast<long>(std::lround(a.sb->capeJkg))));
    // The fixture stops at 300 mb with the parcels still buoyant: no EL,
    // so no effective bulk wind difference and no STP or SCP.
    EXPECT_EQ(row[column("sb_el_m")], "");
    EXPECT_EQ(row[column("effective_shear_kt")], "");
    EXPECT_EQ(row[column("stp_cin")], "");
    EXPECT_EQ(row[column("scp")], "");
    EXPECT_NE(row[column("stp_fixed")], "");
    EXPECT_EQ(row[column("sb_cin")], "0");  // never "-0"
}

TEST(ParameterColumns, AnUnreadableAnalysisLeavesEverythingButTheFileEmpty) {
    const std::vector<std::string> row = parameterRow(analyseSoundingText(""), "empty.txt");
    EXPECT_EQ(row[0], "empty.txt");
    for (std::size_t i = 1; i < row.size(); ++i) EXPECT_EQ(row[i], "") << parameterColumns()[i];
}

TEST(ParameterColumns, CsvQuotesWhatNeedsQuoting) {
    const std::vector<std::string> cells = {"plain", "a,b", "say \"hi\"", "two\nlines", ""};
    // A quote inside a cell is doubled, and a line break stays as it is between the quotes. The
    // empty last cell leaves the closing comma, so five cells still read as five.
    EXPECT_EQ(csvLine(cells), "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",");
}

TEST(ParameterColumns, JsonHasTheSameKeysTextsQuotedNumbersBareEmptyNull) {
    const SoundingAnalysis a = analyseSoundingText(test::soundingFixture("spc_oax.txt"));
    std::vector<std::string> row = parameterRow(a, "dir\\\"q\".txt");
    const std::string json = jsonObject(row);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    // The name holds one backslash and two quotes; each of the three gets a backslash before it in
    // the JSON text.
    EXPECT_NE(json.find("\"file\":\"dir\\\\\\\"q\\\".txt\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"station\":\"OAX\""), std::string::npos);
    EXPECT_NE(json.find("\"category\":\"low\""), std::string::npos);
    EXPECT_NE(json.find("\"t700_c\":8.0,"), std::string::npos);
    EXPECT_NE(json.find("\"sb_el_m\":null,"), std::string::npos);
    EXPECT_NE(json.find("\"ship\":"), std::string::npos);
    // Every key once, in the columns' order.
    std::size_t at = 0;
    for (const std::string_view name : parameterColumns()) {
        // Each search starts at the previous key, so a key out of order is not found. The quotes
        // and colon keep station from matching inside station_elevation_m.
        const std::size_t found = json.find("\"" + std::string(name) + "\":", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    // A control character in a text is escaped.
    row[1] = "A\tB";
    EXPECT_NE(jsonObject(row).find("\"station\":\"A\\u0009B\""), std::string::npos);
}

// Heights of 1e17 and 1e81 m in the file (a column misread) put the parcels'
// levels beyond 64 digits: such a cell was emptied though the value is
// there. It is written in full, as the number it is.
TEST(ParameterColumns, AbsurdlyLargeFiguresAreWrittenInFull) {
    SoundingAnalysis a;
    a.levels.push_back({900.0, 0.0, 30.0, 25.0, 30.0, std::nullopt, 1});
    a.surfacePressureHpa = 900.0;
    ParcelResult sb;
    sb.lclHeightAglM = 1e17;
    sb.lfcHeightAglM = 1e81;
    sb.elHeightAglM = -1.5e308;
    a.sb = sb;
    const std::vector<std::string> row = parameterRow(a, "huge.txt");
    for (const auto& [name, value] : {std::pair{"sb_lcl_m", 1e17}, {"sb_lfc_m", 1e81}, {"sb_el_m", -1.5e308}}) {
        const std::string& cell = row[column(name)];
        // Must be fatal: an empty cell would pass the digit check below, and std::stod throws on
        // it.
        ASSERT_FALSE(cell.empty()) << name;
        // Digits and a minus sign only, so an exponent or a decimal point fails: 1e81 must appear
        // as 82 digits.
        EXPECT_EQ(cell.find_first_not_of("-0123456789"), std::string::npos) << name << ": " << cell;
        EXPECT_EQ(std::stod(cell), value) << name;  // fixed decimals write a double exactly
    }
}
}  // namespace
}  // namespace ventolux
