#include "kinematics/height_kinematics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ventolux {
namespace {

void expectWind(const std::optional<WindVector>& actual, WindVector expected, double tolerance = 1e-9) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->u, expected.u, tolerance);
    EXPECT_NEAR(actual->v, expected.v, tolerance);
}

// Rows that are not evenly spaced, as a radiosonde's are.
const std::vector<HeightWind> PROFILE = {
    {0.0, {0.0, 10.0}}, {300.0, {6.0, 12.0}}, {1000.0, {10.0, 10.0}}, {2500.0, {20.0, 5.0}}, {4000.0, {30.0, 5.0}},
};

TEST(HeightKinematics, WindsAreLinearInHeightAndAbsentOutsideTheRows) {
    expectWind(windAtHeight(PROFILE, 0.0), {0.0, 10.0});
    expectWind(windAtHeight(PROFILE, 1000.0), {10.0, 10.0});
    // 650 m is half-way from 300 to 1000 m.
    expectWind(windAtHeight(PROFILE, 650.0), {8.0, 11.0});
    expectWind(windAtHeight(PROFILE, 3000.0), {20.0 + 10.0 / 3.0, 5.0});
    EXPECT_FALSE(windAtHeight(PROFILE, 4000.5).has_value());
    EXPECT_FALSE(windAtHeight(PROFILE, -1.0).has_value());
    EXPECT_FALSE(windAtHeight(std::span<const HeightWind>(), 0.0).has_value());
}

TEST(HeightKinematics, BulkShearIsTopMinusBottom) {
    expectWind(bulkShear(PROFILE, 0.0, 1000.0), {10.0, 0.0});
    expectWind(bulkShear(PROFILE, 0.0, 3000.0), {20.0 + 10.0 / 3.0, -5.0});
    EXPECT_FALSE(bulkShear(PROFILE, 0.0, 6000.0).has_value());  // above the last wind
}

TEST(HeightKinematics, MeanWindWeighsEveryRowByTheDepthItStandsFor) {
    // 0-1 km by hand: trapezoids 0-300 m and 300-1000 m,
    // u = (300 x 3 + 700 x 8) / 1000 = 6.5, v = (300 x 11 + 700 x 11) / 1000 = 11.
    expectWind(meanWind(PROFILE, 0.0, 1000.0), {6.5, 11.0});
    // 650-2500 m: from the interpolated (8, 11) through (10, 10) to (20, 5):
    // u = (350 x 9 + 1500 x 15) / 1850, v = (350 x 10.5 + 1500 x 7.5) / 1850.
    expectWind(meanWind(PROFILE, 650.0, 2500.0),
               {(350.0 * 9 + 1500.0 * 15) / 1850.0, (350.0 * 10.5 + 1500.0 * 7.5) / 1850.0});
    EXPECT_FALSE(meanWind(PROFILE, 0.0, 5000.0).has_value());
}

TEST(HeightKinematics, Bunkers2000UsesTheHalfKilometreMeansAtEitherEnd) {
    // Winds at 0, 500, 5500 and 6000 m. The 0-0.5 km mean is (5, 0), the
    // 5.5-6 km mean (35, 10): the shear S = (30, 10), turned clockwise
    // (10, -30) / sqrt(1000). The 0-6 km mean by trapezoids:
    //   u = (500 x 5 + 5000 x 17.5 + 500 x 35) / 6000 = 17.9166...,
    //   v = (500 x 0 + 5000 x 5 + 500 x 10) / 6000 = 5.
    const std::vector<HeightWind> winds = {
        {0.0, {0.0, 0.0}}, {500.0, {10.0, 0.0}}, {5500.0, {25.0, 10.0}}, {6000.0, {45.0, 10.0}}};
    const std::optional<StormMotions> storms = bunkers2000(winds);
    ASSERT_TRUE(storms.has_value());
    const WindVector mean{(500.0 * 5 + 5000.0 * 17.5 + 500.0 * 35) / 6000.0, 5.0};
    const double d = 7.5 / (1852.0 / 3600.0);  // 14.579 kt
    const WindVector off{d * 10.0 / std::sqrt(1000.0), d * -30.0 / std::sqrt(1000.0)};
    expectWind(storms->rightKt, mean + off);
    expectWind(storms->leftKt, mean - off);
    // The right mover lies to the right of the shear: S x (R - V) points down.
    const WindVector s{30.0, 10.0};
    const WindVector rel = storms->rightKt - mean;
    EXPECT_LT(s.u * rel.v - s.v * rel.u, 0.0);

    // Winds that stop below 6 km give no storm motion.
    EXPECT_FALSE(bunkers2000(PROFILE).has_value());
    // No shear: both movers are the mean wind.
    const std::vector<HeightWind> calm = {{0.0, {5.0, 5.0}}, {6000.0, {5.0, 5.0}}};
    expectWind(bunkers2000(calm)->rightKt, {5.0, 5.0});
}

TEST(HeightKinematics, HelicityIsTheSweptAreaAndCountsEveryRow) {
    // Winds in knots chosen as metres per second times 3600/1852, so the
    // helicity comes out in whole m^2/s^2. A quarter turn: (0, 10) m/s at the
    // ground, (10, 0) m/s at 1 km, storm at rest: twice the triangle
    // (0,0)-(0,10)-(10,0), 2 x 50 = 100 m^2/s^2, positive for a veering wind.
    const double k = 3600.0 / 1852.0;
    const std::vector<HeightWind> turn = {{0.0, {0.0, 10.0 * k}}, {1000.0, {10.0 * k, 0.0}}};
    EXPECT_NEAR(*stormRelativeHelicityM2s2(turn, 0.0, 1000.0, {0.0, 0.0}), 100.0, 1e-9);
    // A backing wind gives the negative.
    const std::vector<HeightWind> back = {{0.0, {10.0 * k, 0.0}}, {1000.0, {0.0, 10.0 * k}}};
    EXPECT_NEAR(*stormRelativeHelicityM2s2(back, 0.0, 1000.0, {0.0, 0.0}), -100.0, 1e-9);
    // A storm moving with the mean wind of a straight hodograph: no helicity.
    const std::vector<HeightWind> straight = {{0.0, {0.0, 0.0}}, {3000.0, {30.0, 0.0}}};
    EXPECT_NEAR(*stormRelativeHelicityM2s2(straight, 0.0, 3000.0, {15.0, 0.0}), 0.0, 1e-9);
    // A row inside the layer bends the hodograph and counts: (10, 10) m/s
    // at 500 m, storm at rest: 2 x (area (0,10)-(10,10) + area (10,10)-(10,0))
    // = (10 x 10 - 0) + (10 x 10 - 0) = 200 m^2/s^2.
    const std::vector<HeightWind> bent = {
        {0.0, {0.0, 10.0 * k}}, {500.0, {10.0 * k, 10.0 * k}}, {1000.0, {10.0 * k, 0.0}}};
    EXPECT_NEAR(*stormRelativeHelicityM2s2(bent, 0.0, 1000.0, {0.0, 0.0}), 200.0, 1e-9);
    // A layer reaching above the last wind has none.
    EXPECT_FALSE(stormRelativeHelicityM2s2(bent, 0.0, 1500.0, {0.0, 0.0}).has_value());
    // The storm motion shifts every vector: (0, 10) to (10, 0) with the
    // storm at (5, -5) m/s: (10-5)(10+5) - (0-5)(0+5) = 75 + 25 = 100.
    EXPECT_NEAR(*stormRelativeHelicityM2s2(turn, 0.0, 1000.0, {5.0 * k, -5.0 * k}), 100.0, 1e-9);
}

TEST(HeightKinematics, CriticalAngleBetweenLowShearAndInflow) {
    struct Case {
        const char* name;
        WindVector storm;
        double expectedDeg;
    };
    // Surface wind (0, 0), 500 m wind (10, 0): the shear points east.
    const std::vector<HeightWind> winds = {{0.0, {0.0, 0.0}}, {500.0, {10.0, 0.0}}, {1000.0, {20.0, 5.0}}};
    const Case cases[] = {
        {"inflow from the south: 90", {0.0, -10.0}, 90.0},
        {"streamwise: 0", {15.0, 0.0}, 0.0},
        {"half-way: 45", {10.0, -10.0}, 45.0},
        {"against the shear: 180", {-5.0, 0.0}, 180.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(*criticalAngleDeg(winds, c.storm), c.expectedDeg, 1e-9) << c.name;
    // The 500 m wind comes from the rows around it, not the nearest row.
    const std::vector<HeightWind> rows = {{0.0, {0.0, 0.0}}, {1000.0, {20.0, 20.0}}};
    EXPECT_NEAR(*criticalAngleDeg(rows, {10.0, 0.0}), 45.0, 1e-9);
    const std::vector<HeightWind> shallow = {{0.0, {0.0, 0.0}}, {400.0, {5.0, 0.0}}};
    EXPECT_FALSE(criticalAngleDeg(shallow, {0.0, -10.0}).has_value());
    EXPECT_FALSE(criticalAngleDeg(winds, {0.0, 0.0}).has_value());  // no inflow
}

}  // namespace
}  // namespace ventolux
