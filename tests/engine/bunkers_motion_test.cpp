/*
 * Checks the right and left storm motions derived from the level winds, first as vectors in knots
 * and then as the whole-number texts that go into the storm fields. Worked profiles pin the
 * numbers, and a second profile pins the geometry: both motions lie at a fixed distance from the
 * mean wind, across the shear. The remaining tests cover calm shear, refused input and the
 * rounding that turns a direction and speed into texts.
 */
#include "kinematics/bunkers_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "case_names.hpp"
#include "text/whole_wind_text.hpp"

namespace ventolux {
namespace {

std::vector<DirSpeedTexts> levels(std::initializer_list<DirSpeedTexts> texts) { return texts; }

// High: SFC 180/10, then 270 at 10, 20, 30, 40, 50 kt. By hand:
//   mean06 = 0.09 (5, 5) + 0.22 (15, 0) + 0.23 (25, 0) + 0.22 (35, 0) + 0.25 (45, 0) = (28.45, 0.45) kt
//   S = (50, 0) - (0, 10) = (50, -10) kt, |S| = 50.990195 kt
//   D = 7.5 / 0.514444470 = 14.578833 kt; S turned right / |S| = (-0.196116, -0.980581)
//   RM = (25.590856, -13.845722), LM = (31.309144, 14.745722)
const std::vector<DirSpeedTexts> HIGH_VEERING =
    levels({{"180", "10"}, {"270", "10"}, {"270", "20"}, {"270", "30"}, {"270", "40"}, {"270", "50"}});

TEST(BunkersMotion, HandWorkedHighProfile) {
    // The array has room for the largest category; High fills only its first six entries.
    WindVector winds[MAX_LEVELS];
    for (std::size_t i = 0; i < HIGH_VEERING.size(); ++i) {
        winds[i] = windFromDirSpeed(std::stod(HIGH_VEERING[i].dirText), std::stod(HIGH_VEERING[i].speedText));
    }
    const BunkersMotions m = bunkersMotions(categoryConfig(ElevationCategory::High), winds);
    EXPECT_NEAR(m.rightMover.u, 25.590856, 1e-5);
    EXPECT_NEAR(m.rightMover.v, -13.845722, 1e-5);
    EXPECT_NEAR(m.leftMover.u, 31.309144, 1e-5);
    EXPECT_NEAR(m.leftMover.v, 14.745722, 1e-5);
}

TEST(BunkersMotion, HandWorkedHighProfileAsTexts) {
    const BunkersTexts t = bunkersStormTexts(ElevationCategory::High, HIGH_VEERING);
    ASSERT_EQ(t.status, BunkersStatus::Done);
    // RM from 298.4 degrees at 29.1 kt, LM from 244.8 degrees at 34.6 kt.
    EXPECT_EQ(t.storms[0].dirText, "298");
    // Index 0 holds the right mover and index 1 the left mover.
    EXPECT_EQ(t.storms[0].speedText, "29");
    EXPECT_EQ(t.storms[1].dirText, "245");
    EXPECT_EQ(t.storms[1].speedText, "35");
}

TEST(BunkersMotion, NoShearGivesTheMeanWindForBoth) {
    // 20 kt from 270 everywhere on Low: no 0-6 km shear, mean wind 1.02 x 20 kt.
    const std::vector<DirSpeedTexts> same(7, DirSpeedTexts{"270", "20"});
    // With equal winds the shear is zero and has no direction to turn from, and dividing by its
    // length would give NaN. Both storms must then fall back to the mean wind.
    const BunkersTexts t = bunkersStormTexts(ElevationCategory::Low, same);
    ASSERT_EQ(t.status, BunkersStatus::Done);
    for (const DirSpeedTexts& storm : t.storms) {
        EXPECT_EQ(storm.dirText, "270");
        EXPECT_EQ(storm.speedText, "20");  // 20.4 kt
    }
}

TEST(BunkersMotion, TheDeviationIsSevenAndAHalfMetresPerSecondAcrossTheShear) {
    // Random-looking Mid profile: both movers lie D from the mean wind, on
    // opposite sides, along the normal of the shear vector.
    const double dirs[7] = {140, 185, 210, 235, 250, 260, 275};
    const double speeds[7] = {8, 22, 27, 31, 38, 44, 61};
    WindVector winds[MAX_LEVELS];
    for (int i = 0; i < 7; ++i) winds[i] = windFromDirSpeed(dirs[i], speeds[i]);
    const CategoryConfig& mid = categoryConfig(ElevationCategory::Mid);
    const BunkersMotions m = bunkersMotions(mid, winds);
    // Top level minus surface, the same difference that S stands for in the worked High profile.
    const WindVector shear = winds[6] - winds[0];
    // The movers are the mean wind plus and minus the same deviation, so half their difference
    // cancels the mean and leaves that deviation alone. The mean need not be recalculated here.
    const WindVector half = 0.5 * (m.rightMover - m.leftMover);
    EXPECT_NEAR(windSpeed(half) * KT_TO_MS, 7.5, 1e-12);
    // A dot product of zero means the deviation is at right angles to the shear.
    EXPECT_NEAR(half.u * shear.u + half.v * shear.v, 0.0, 1e-9);
    // Right of the shear: the cross product shear x half points down.
    EXPECT_LT(shear.u * half.v - shear.v * half.u, 0.0);
}

TEST(BunkersMotion, RefusalNamesTheFirstBadLevelField) {
    std::vector<DirSpeedTexts> texts = HIGH_VEERING;
    // Two faults are planted so that the order of reporting shows. A field's index is twice its
    // level, plus 1 for a speed: level 2 speed gives 5, level 4 direction gives 8.
    texts[2].speedText = "";
    texts[4].dirText = "abc";
    BunkersTexts t = bunkersStormTexts(ElevationCategory::High, texts);
    EXPECT_EQ(t.status, BunkersStatus::Incomplete);
    EXPECT_EQ(t.badField, 5);  // 700 mb speed
    // Mending the first fault lets the second one surface.
    texts[2].speedText = "20";
    t = bunkersStormTexts(ElevationCategory::High, texts);
    EXPECT_EQ(t.status, BunkersStatus::NotANumber);
    EXPECT_EQ(t.badField, 8);  // 500 mb direction
}

struct WholeCase {
    double dir;
    double speed;
    const char* dirText;
    const char* speedText;
};

// gtest calls this to print the parameter when a case fails; without it the struct would appear as
// raw bytes.
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.dir << "/" << c.speed; }

class WholeWindText : public testing::TestWithParam<WholeCase> {};

// North is written 360 because 0 is taken: a speed that rounds to 0 gives 0/0 whatever the
// direction was. So 0.4 degrees at 10 kt reads 360/10, while 180 degrees at 0.49 kt reads 0/0 and
// at 0.5 kt reads 180/1.
TEST_P(WholeWindText, RoundsHalvesAwayFromZeroAndWritesNorthAs360) {
    const DirSpeedTexts t = wholeWindTexts(GetParam().dir, GetParam().speed);
    EXPECT_EQ(t.dirText, GetParam().dirText);
    EXPECT_EQ(t.speedText, GetParam().speedText);
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeWindText,
                         testing::Values(WholeCase{245.4, 12.6, "245", "13"}, WholeCase{245.5, 12.5, "246", "13"},
                                         WholeCase{0.4, 10.0, "360", "10"}, WholeCase{359.6, 10.0, "360", "10"},
                                         WholeCase{180.0, 0.49, "0", "0"}, WholeCase{180.0, 0.5, "180", "1"},
                                         WholeCase{0.5, 3.0, "1", "3"}),
                         test::RowName());

}  // namespace
}  // namespace ventolux
