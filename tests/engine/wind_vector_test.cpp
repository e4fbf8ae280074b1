/*
 * Checks the conversion between a wind's direction and speed and its components, in both
 * directions, and the arithmetic on components. Direction is where the wind comes from, in degrees
 * clockwise from north, while u and v point where it blows, east and north, hence u = -speed x
 * sin(dir) and v = -speed x cos(dir). Exact comparisons mark results that must match to the last
 * bit; tolerances cover the rounding of the trigonometry.
 */
#include "kinematics/wind_vector.hpp"

#include <gtest/gtest.h>

#include "case_names.hpp"

namespace ventolux {
namespace {

TEST(KnotsToMetres, TheTwoQuotients) {
    // 1852/3600 held in single precision, and in double precision.
    EXPECT_EQ(KT_TO_MS, 0.51444447040557861328125);
    // The two constants differ by about 2.6e-8 and are compared exactly, so one cannot stand in
    // for the other. Ten knots by the double quotient would be 5.14444444, outside the tolerance
    // of the next check.
    EXPECT_EQ(KT_TO_MS_TYPED, 1852.0 / 3600.0);
    EXPECT_NEAR(10.0 * KT_TO_MS, 5.1444447, 1e-7);
}

struct ComponentsCase {
    double dir;
    double speed;
    double u;
    double v;
};
void PrintTo(const ComponentsCase& c, std::ostream* os) {
    test::printNumber(os, c.dir);
    *os << "/";
    test::printNumber(os, c.speed);
}

class WindFromDirSpeed : public ::testing::TestWithParam<ComponentsCase> {};

TEST_P(WindFromDirSpeed, PointsAwayFromWhereTheWindComesFrom) {
    const ComponentsCase c = GetParam();
    const WindVector w = windFromDirSpeed(c.dir, c.speed);
    EXPECT_NEAR(w.u, c.u, 1e-12);
    EXPECT_NEAR(w.v, c.v, 1e-12);
}

// Directions outside 0 to 360 wrap: 370 acts as 10 and -90 as 270. A negative speed reverses the
// wind, so -5 from 90 gives u = 5.
INSTANTIATE_TEST_SUITE_P(Quadrants, WindFromDirSpeed,
                         ::testing::Values(ComponentsCase{270, 20, 20, 0}, ComponentsCase{90, 20, -20, 0},
                                           ComponentsCase{0, 10, 0, -10}, ComponentsCase{180, 10, 0, 10},
                                           ComponentsCase{370, 10, -1.736481776669299, -9.848077530122081},
                                           ComponentsCase{-90, 10, 10, 0}, ComponentsCase{90, -5, 5, 0},
                                           ComponentsCase{123, 0, 0, 0}),
                         test::RowName());

TEST(WindFromDirSpeed, NorthAsZeroAndAs360DifferOnlyInU) {
    const WindVector zero = windFromDirSpeed(0.0, 10.0);
    const WindVector full = windFromDirSpeed(360.0, 10.0);
    EXPECT_EQ(zero.u, 0.0);
    EXPECT_EQ(zero.v, full.v);
    EXPECT_NE(full.u, 0.0);
    // sin(2 pi) in double precision is about -2.45e-16, not zero; times -10 that leaves a tiny
    // positive u. This is what makes windDirection report 360 here and 0 for the exact zero.
    EXPECT_NEAR(full.u, 2.45e-15, 0.01e-15);
    EXPECT_EQ(windDirection(zero), 0.0);
    EXPECT_EQ(windDirection(full), 360.0);
}

struct DirectionCase {
    double u;
    double v;
    double dir;
};
void PrintTo(const DirectionCase& c, std::ostream* os) {
    test::printNumber(os, c.u);
    *os << ", ";
    test::printNumber(os, c.v);
}

class WindDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(WindDirection, ReportsWhereTheWindComesFrom) {
    const DirectionCase c = GetParam();
    EXPECT_NEAR(windDirection({c.u, c.v}), c.dir, 1e-12) << c.u << ", " << c.v;
}

// Calm reads 0, the same as a wind from due north.
INSTANTIATE_TEST_SUITE_P(Cases, WindDirection,
                         ::testing::Values(DirectionCase{0, 0, 0}, DirectionCase{0, 5, 180}, DirectionCase{0, -5, 0},
                                           DirectionCase{1, 1, 225}, DirectionCase{-1, 1, 135},
                                           DirectionCase{1, -1, 315}, DirectionCase{-1, -1, 45},
                                           DirectionCase{3, 0, 270}, DirectionCase{-3, 0, 90},
                                           // Tiny but not zero: case u > 0, not the calm or axis case.
                                           DirectionCase{1e-300, -1, 360}, DirectionCase{-1e-300, -1, 0}),
                         test::RowName());

TEST(WindVectors, DirectionAndSpeedRoundTrip) {
    // The steps miss 0, 360 and the other axes, so each direction has one answer to come back to.
    for (double dir = 0.5; dir < 360.0; dir += 7.25) {
        const WindVector w = windFromDirSpeed(dir, 17.0);
        EXPECT_NEAR(windDirection(w), dir, 1e-9);
        EXPECT_NEAR(windSpeed(w), 17.0, 1e-12);
    }
}

TEST(WindVectors, ComponentArithmetic) {
    const WindVector a{3, 4};
    const WindVector b{1, -2};
    EXPECT_EQ(windSpeed(a), 5.0);
    EXPECT_EQ((a + b).u, 4.0);
    EXPECT_EQ((a + b).v, 2.0);
    EXPECT_EQ((a - b).u, 2.0);
    EXPECT_EQ((a - b).v, 6.0);
    EXPECT_EQ((0.5 * a).u, 1.5);
    EXPECT_EQ((0.5 * a).v, 2.0);
}

}  // namespace
}  // namespace ventolux
