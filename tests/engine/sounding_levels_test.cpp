/*
 * Checks the two steps that turn sounding rows into the wind texts of an Elevation category.
 * rowsThatCount validates the rows, drops those that carry nothing usable or repeat a pressure,
 * and passes on the rest; reduceToLevels then picks the surface wind and finds one wind for each
 * pressure level above it. Either step can stop with a refusal that holds a line number and a
 * reason, and its result is then empty.
 */
#include "sounding/levels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sounding_fixture.hpp"

namespace ventolux {
namespace {

using test::M;

using test::ByName;

// A row of line `line`: pressure, direction, speed, temperature (M = missing).
SoundingRow row(int line, double p, double dir, double speed, double t = M) {
    // Height and dewpoint are not parameters; fixtureRows sets them on the returned row. A row
    // with M for direction, speed and temperature has a pressure and nothing else.
    SoundingRow r;
    r.line = line;
    r.pressureHpa = p;
    r.directionDeg = dir;
    r.speedKt = speed;
    r.temperatureC = t;
    return r;
}

std::vector<SoundingRow> fixtureRows() {
    std::vector<SoundingRow> rows;
    int line = 1;
    for (const test::FixtureRow& f : test::FIXTURE_ROWS) {
        SoundingRow r = row(line++, f.p, f.dir, f.speed, f.t);
        r.heightM = f.h;
        r.dewpointC = f.td;
        rows.push_back(r);
    }
    return rows;
}

std::vector<int> linesOf(const std::vector<SoundingRow>& rows) {
    std::vector<int> lines;
    for (const SoundingRow& r : rows) lines.push_back(r.line);
    return lines;
}

TEST(RowsThatCount, SkipBelowGroundRowsAndRepeatedPressures) {
    // Line 1 (1000 mb, pressure and height only) and line 8 (850 mb again) go;
    // 875 and 425 mb stay for their temperatures.
    const CountingRows counting = rowsThatCount(fixtureRows());
    // The text after << is evaluated only when the assertion fails, which is when there is a
    // refusal to read; on success the refusal is empty and is not dereferenced.
    ASSERT_FALSE(counting.refusal) << counting.refusal->message();
    EXPECT_EQ(linesOf(counting.rows), (std::vector<int>{2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(RowsThatCount, ARowThatDoesNotCountMayLieBelowTheOneBefore) {
    // The 950 mb row has no wind and no temperature: its pressure is not compared.
    const CountingRows counting = rowsThatCount(
        {row(1, 900, 270, 10), row(2, 950, M, M), row(3, 850, M, 5), row(4, 860, 270, M), row(5, 800, M, M, 3)});
    ASSERT_FALSE(counting.refusal) << counting.refusal->message();
    EXPECT_EQ(linesOf(counting.rows), (std::vector<int>{1, 5}));
}

// The name becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct RefusalCase {
    const char* name;
    std::vector<SoundingRow> rows;
    int line;
    const char* reason;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside
// RefusalCase; without it the parameter would be printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RowRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RowRefusals, NameTheLine) {
    const RefusalCase& c = GetParam();
    const CountingRows counting = rowsThatCount(c.rows);
    ASSERT_TRUE(counting.refusal);
    EXPECT_EQ(counting.refusal->line, c.line);
    EXPECT_EQ(counting.refusal->reason, c.reason);
    EXPECT_TRUE(counting.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowRefusals,
    ::testing::Values(
        RefusalCase{"increase",
                    {row(3, 900, 270, 10), row(4, 850, M, M, 10), row(5, 870, 280, 20)},
                    5,
                    "the pressure rises from 850 mb (line 4) to 870 mb: pressures must fall up the sounding"},
        RefusalCase{"zero_pressure", {row(3, 900, 270, 10), row(4, 0, 280, 20)}, 4, "the pressure 0 is not above 0"},
        RefusalCase{"negative_pressure", {row(2, -5, M, M)}, 2, "the pressure -5 is not above 0"},
        RefusalCase{
            "direction_above_360", {row(3, 900, 360.5, 10)}, 3, "the direction 360.5 is outside 0 to 360 degrees"},
        RefusalCase{"negative_direction", {row(3, 900, -1, 10)}, 3, "the direction -1 is outside 0 to 360 degrees"},
        // Checked on rows that do not count too.
        RefusalCase{
            "direction_without_pressure", {row(3, M, 400, 10)}, 3, "the direction 400 is outside 0 to 360 degrees"},
        RefusalCase{"speed_beyond_a_field",
                    {row(3, 900, 270, 10), row(6, 800, 270, 1e300)},
                    6,
                    "the speed 1E+300 kt is more than a field holds (32767 kt)"},
        RefusalCase{
            "negative_speed", {row(3, 900, 270, 10), row(7, 800, 270, -0.5)}, 7, "the speed -0.5 kt is negative"}),
    ByName());

std::vector<DirSpeedTexts> texts(std::initializer_list<DirSpeedTexts> list) { return list; }

TEST(ReduceToLevels, RowsAtTheLevelsGiveTheirWinds) {
    const CountingRows counting = rowsThatCount(fixtureRows());
    const LevelWinds mid = reduceToLevels(counting.rows, ElevationCategory::Mid);
    ASSERT_FALSE(mid.refusal) << mid.refusal->message();
    EXPECT_EQ(mid.surfacePressureHpa, 965);
    EXPECT_EQ(mid.surfaceLine, 2);
    // 850 mb from its first row, not the repeated one (300/99).
    const auto expected = texts(
        {{"150", "11"}, {"210", "30"}, {"225", "35"}, {"250", "45"}, {"260", "55"}, {"270", "65"}, {"275", "75"}});
    ASSERT_EQ(mid.levelTexts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mid.levelTexts[i].dirText, expected[i].dirText) << "level " << i;
        EXPECT_EQ(mid.levelTexts[i].speedText, expected[i].speedText) << "level " << i;
    }
}

TEST(ReduceToLevels, TheLowTopIsInterpolatedAcrossARowWithoutWind) {
    // 450 mb between 500 mb (270/65) and 400 mb (275/75); the 425 mb row has a
    // temperature but no wind. w = ln(450/500) / ln(400/500) = 0.4721647;
    // (65, 0) + w ((74.714610, -6.536681) - (65, 0)) = (69.586917, -3.086388):
    // from 272.54 degrees at 69.66 kt.
    const LevelWinds low = reduceToLevels(rowsThatCount(fixtureRows()).rows, ElevationCategory::Low);
    ASSERT_FALSE(low.refusal) << low.refusal->message();
    ASSERT_EQ(low.levelTexts.size(), 7u);
    EXPECT_EQ(low.levelTexts[1].dirText, "190");  // 900 mb, a row
    // The index counts the surface as 0, so 6 is the 450 mb top. The u and v components are
    // interpolated, not the angle: going straight from 270 to 275 degrees would give 272.36 and
    // the text 272.
    EXPECT_EQ(low.levelTexts[6].dirText, "273");
    EXPECT_EQ(low.levelTexts[6].speedText, "70");
}

TEST(ReduceToLevels, InterpolationIsLinearInTheLogarithmOfPressure) {
    // Mid, no row at any level. At 700 mb between 760 mb (180/20: u 0, v 20)
    // and 650 mb (270/30: u 30, v 0): w = ln(700/760) / ln(650/760) = 0.5260004,
    // (15.780013, 9.479992): from 239.00 degrees at 18.41 kt. Linear in p
    // (w = 0.545) would give 241 degrees at 19 kt.
    // At 400 mb between 450 mb (270/0) and 350 mb (270/100):
    // w = ln(400/450) / ln(350/450) = 0.4686813: 46.87 kt.
    const std::vector<SoundingRow> rows = {row(1, 900, 170, 10), row(2, 820, 175, 14), row(3, 760, 180, 20),
                                           row(4, 650, 270, 30), row(5, 550, 270, 35), row(6, 450, 270, 0),
                                           row(7, 350, 270, 100)};
    const LevelWinds mid = reduceToLevels(rowsThatCount(rows).rows, ElevationCategory::Mid);
    ASSERT_FALSE(mid.refusal) << mid.refusal->message();
    EXPECT_EQ(mid.levelTexts[3].dirText, "239");
    EXPECT_EQ(mid.levelTexts[3].speedText, "18");
    // The calm at 450 mb has zero components, so the direction comes from the 350 mb wind alone.
    // Linear in pressure, the weight would be 0.5 and the speed 50.
    EXPECT_EQ(mid.levelTexts[6].dirText, "270");
    EXPECT_EQ(mid.levelTexts[6].speedText, "47");
}

TEST(ReduceToLevels, TheSurfaceIsTheFirstRowThatCountsWithAWind) {
    const std::vector<SoundingRow> rows = {row(1, 1013, M, M), row(2, 1000, M, M, 25.0), row(3, 990, 90, 5),
                                           row(4, 850, 200, 20), row(5, 400, 250, 40)};
    const LevelWinds mid = reduceToLevels(rowsThatCount(rows).rows, ElevationCategory::Mid);
    ASSERT_FALSE(mid.refusal) << mid.refusal->message();
    EXPECT_EQ(mid.surfacePressureHpa, 990);
    EXPECT_EQ(mid.surfaceLine, 3);
    EXPECT_EQ(mid.levelTexts[0].dirText, "90");
    EXPECT_EQ(mid.levelTexts[0].speedText, "5");
}

TEST(ReduceToLevels, WholeNumbersHalvesAwayFromZeroCalmAndNorth) {
    // Rows at every Mid level.
    const std::vector<SoundingRow> rows = {row(1, 900, 224.5, 2.5),  row(2, 850, 359.5, 10.5), row(3, 800, 0.4, 5),
                                           row(4, 700, 123, 0.49),   row(5, 600, 0, 0),        row(6, 500, 360, 7.5),
                                           row(7, 400, 180.49, 99.5)};
    const LevelWinds mid = reduceToLevels(rowsThatCount(rows).rows, ElevationCategory::Mid);
    ASSERT_FALSE(mid.refusal) << mid.refusal->message();
    // Halves round up here: 224.5 gives 225 and 2.5 gives 3, where rounding to even would give 224
    // and 2. A direction that rounds to 0 is written 360 while the wind blows, as 0.4 at 5 kt. A
    // speed that rounds to 0 is calm and takes direction 0, so 123 at 0.49 kt becomes 0/0.
    const auto expected =
        texts({{"225", "3"}, {"360", "11"}, {"360", "5"}, {"0", "0"}, {"0", "0"}, {"360", "8"}, {"180", "100"}});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mid.levelTexts[i].dirText, expected[i].dirText) << "level " << i;
        EXPECT_EQ(mid.levelTexts[i].speedText, expected[i].speedText) << "level " << i;
    }
}

// A line of 0 means that no single row is to blame, as when no row has a full wind.
struct CategoryCase {
    const char* name;
    ElevationCategory category;
    std::vector<SoundingRow> rows;
    int line;
    const char* reason;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class CategoryChecks : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryChecks, RefuseAndSayWhichCategoriesFit) {
    const CategoryCase& c = GetParam();
    const CountingRows counting = rowsThatCount(c.rows);
    // Asserted so that the refusal checked below can only come from reduceToLevels.
    ASSERT_FALSE(counting.refusal) << counting.refusal->message();
    const LevelWinds levels = reduceToLevels(counting.rows, c.category);
    ASSERT_TRUE(levels.refusal);
    EXPECT_EQ(levels.refusal->line, c.line);
    EXPECT_EQ(levels.refusal->reason, c.reason);
    EXPECT_TRUE(levels.levelTexts.empty());
}

std::vector<SoundingRow> from(double surface, double top = 300) {
    return {row(4, 1050, M, M), row(5, surface, 200, 10), row(6, 700, 240, 30), row(9, top, 260, 60)};
}

// The surface pressure must be strictly greater than the lowest level of the category, while the
// highest wind may lie exactly on the top level. The advice depends on both ends: 420 mb is high
// enough for the 450 mb top of Low, and the surface at 950 mb lies below 900 mb, so Low is
// offered. With a top at 401 mb and a surface at 850 mb, Low fails at the bottom and nothing fits.
INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryChecks,
    ::testing::Values(
        CategoryCase{"low_880", ElevationCategory::Low, from(880), 5,
                     "the surface is at 880 mb, above the 900 mb level of Low Elevation: use Mid or High Elevation"},
        CategoryCase{"low_at_900", ElevationCategory::Low, from(900), 5,
                     "the surface is at 900 mb, at the 900 mb level of Low Elevation: use Mid or High Elevation"},
        CategoryCase{"mid_820", ElevationCategory::Mid, from(820), 5,
                     "the surface is at 820 mb, above the 850 mb level of Mid Elevation: use High Elevation"},
        CategoryCase{"high_790", ElevationCategory::High, from(790.5), 5,
                     "the surface is at 790.5 mb, above the 800 mb level of High Elevation: the sounding fits no "
                     "Elevation category"},
        CategoryCase{"mid_top_420", ElevationCategory::Mid, from(950, 420), 9,
                     "no wind reaches the 400 mb level of Mid Elevation: the highest wind is at 420 mb; use Low "
                     "Elevation"},
        // A temperature above the highest wind does not reach the top.
        CategoryCase{"high_top_401",
                     ElevationCategory::High,
                     {row(2, 850, 200, 10), row(3, 401, 250, 40), row(4, 300, M, M, -40)},
                     3,
                     "no wind reaches the 400 mb level of High Elevation: the highest wind is at 401 mb; the sounding "
                     "fits no Elevation category"},
        CategoryCase{"no_wind",
                     ElevationCategory::Mid,
                     {row(2, 850, M, M, 20), row(3, 500, 250, M, -10)},
                     0,
                     "no row has a pressure, a direction and a speed"}),
    ByName());

}  // namespace
}  // namespace ventolux
