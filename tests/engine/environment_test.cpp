#include "kinematics/environment.hpp"

#include <gtest/gtest.h>

#include <array>

#include "case_names.hpp"

namespace ventolux {
namespace {

std::array<WindVector, MAX_LEVELS> sameWindEverywhere(double dir, double speed) {
    std::array<WindVector, MAX_LEVELS> winds{};
    winds.fill(windFromDirSpeed(dir, speed));
    return winds;
}

TEST(Environment, CalmProfileGivesZeroEverywhere) {
    for (const ElevationCategory category : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        const std::array<WindVector, MAX_LEVELS> calm{};
        const Environment env = computeEnvironment(categoryConfig(category), calm.data(), 2500.0);
        EXPECT_EQ(env.shear06Kt, 0.0);
        EXPECT_EQ(env.shear03Kt, 0.0);
        EXPECT_EQ(env.meanWind06Kt, 0.0);
        EXPECT_EQ(env.meanWind06Dir, 0.0);
        EXPECT_EQ(env.brnShear, 0.0);
        EXPECT_EQ(env.brn, 0.0);
    }
}

struct SameWindCase {
    ElevationCategory category;
    double meanKt;     // 20 kt times the sum of the weights
    double brnShear;   // 0.5 x ((mean - 20 kt) in m/s)^2
    double capeBelow;  // a CAPE whose BRN stays under the limit, and that BRN
    double brnBelow;
};
void PrintTo(const SameWindCase& c, std::ostream* os) { *os << test::categoryName(c.category); }

class SameWindEverywhere : public ::testing::TestWithParam<SameWindCase> {};

TEST_P(SameWindEverywhere, MeanWindCarriesTheUnnormalisedWeights) {
    const SameWindCase c = GetParam();
    const std::array<WindVector, MAX_LEVELS> winds = sameWindEverywhere(270.0, 20.0);
    const Environment env = computeEnvironment(categoryConfig(c.category), winds.data(), c.capeBelow);
    EXPECT_NEAR(env.meanWind06Kt, c.meanKt, 1e-12);
    EXPECT_NEAR(env.meanWind06Dir, 270.0, 1e-9);
    EXPECT_NEAR(env.meanWind06Ms, c.meanKt * 0.51444447040557861328125, 1e-12);
    EXPECT_NEAR(env.shear06Kt, 0.0, 1e-12);
    EXPECT_NEAR(env.shear03Kt, 0.0, 1e-12);
    EXPECT_NEAR(env.brnShear, c.brnShear, 1e-9);
    EXPECT_NEAR(env.brn, c.brnBelow, 1e-6);
    // The mean 0-2 km wind is a plain average of four equal winds.
    EXPECT_NEAR(env.mean02.u, 20.0, 1e-12);
}

// mean = 20 x 1.02, 0.99, 1.01; BRN shear 0.5 x (0.4, 0.2, 0.2 kt x 0.51444447)^2.
INSTANTIATE_TEST_SUITE_P(
    Categories, SameWindEverywhere,
    ::testing::Values(SameWindCase{ElevationCategory::Low, 20.4, 0.021172249050469806, 100.0, 4723.163786786318},
                      SameWindCase{ElevationCategory::Mid, 19.8, 0.0052930622626174515, 20.0, 3778.53102942905},
                      SameWindCase{ElevationCategory::High, 20.2, 0.0052930622626176345, 20.0, 3778.53102942905}),
    test::RowName());

TEST(Environment, BrnIsLimitedTo5000) {
    const std::array<WindVector, MAX_LEVELS> winds = sameWindEverywhere(270.0, 20.0);
    const CategoryConfig& low = categoryConfig(ElevationCategory::Low);
    // 0.0212 m2/s2 of BRN shear: any CAPE above about 106 J/kg reaches the limit.
    EXPECT_EQ(computeEnvironment(low, winds.data(), 107.0).brn, 5000.0);
    EXPECT_EQ(computeEnvironment(low, winds.data(), 1e300).brn, 5000.0);
    EXPECT_LT(computeEnvironment(low, winds.data(), 105.0).brn, 5000.0);
    EXPECT_EQ(computeEnvironment(low, winds.data(), 0.0).brn, 0.0);
    // No lower bound: a negative CAPE gives a negative BRN.
    EXPECT_NEAR(computeEnvironment(low, winds.data(), -100.0).brn, -4723.163786786318, 1e-6);
}

TEST(Environment, BrnShearComparesTheMeanWindWithTheSurfaceWind) {
    // Surface 10 kt from 180 and winds above that make the 0-6 km mean wind
    // 40 kt from 270 on High: the difference is sqrt(40^2 + 10^2) = 41.23 kt.
    std::array<WindVector, MAX_LEVELS> winds{};
    winds[0] = windFromDirSpeed(180.0, 10.0);
    // Mean-wind coefficients per level on High: 0.045, 0.155, 0.225, 0.225,
    // 0.235, 0.125. The 800 mb wind cancels the surface wind's northward part.
    const double u = 40.0 / 0.965;
    winds[1] = {u, -0.045 * winds[0].v / 0.155};
    for (std::size_t i = 2; i < 6; ++i) winds[i] = {u, 0.0};
    const Environment env = computeEnvironment(categoryConfig(ElevationCategory::High), winds.data(), 2000.0);
    EXPECT_NEAR(env.meanWind06Kt, 40.0, 1e-9);
    EXPECT_NEAR(env.meanWind06Dir, 270.0, 1e-9);
    EXPECT_NEAR(env.brnShearMs, 21.21, 0.01);
    EXPECT_NEAR(env.brnShear, 224.96, 0.01);
    EXPECT_NEAR(env.brn, 8.89, 0.01);
    EXPECT_NEAR(env.brnShearMs, 41.231056256176608 * 0.51444447040557861328125, 1e-9);
}

TEST(Environment, ShearIsTheTopMinusTheSurfaceAndConvertsFromKnots) {
    // Surface calm, 45 kt from 270 at the 0-6 km top: 45 kt, 23.15 m/s.
    std::array<WindVector, MAX_LEVELS> winds{};
    winds[6] = windFromDirSpeed(270.0, 45.0);
    const Environment env = computeEnvironment(categoryConfig(ElevationCategory::Mid), winds.data(), 0.0);
    EXPECT_NEAR(env.shear06Kt, 45.0, 1e-12);
    EXPECT_NEAR(env.shear06Ms, 23.15, 0.001);
    EXPECT_EQ(env.shear06Ms, env.shear06Kt * 0.51444447040557861328125);
    // Not a sum over layers: the levels between do not matter.
    winds[3] = windFromDirSpeed(90.0, 80.0);
    EXPECT_NEAR(computeEnvironment(categoryConfig(ElevationCategory::Mid), winds.data(), 0.0).shear06Kt, 45.0, 1e-12);
}

TEST(Environment, ZeroToTwoKilometreMeanWindMembers) {
    // Surface (0, 8), 850 (4, 0), 800 (0, 4), 700 (8, 0) on Mid: (12, 12) / 4.
    std::array<WindVector, MAX_LEVELS> winds{};
    winds[0] = {0, 8};
    winds[1] = {4, 0};
    winds[2] = {0, 4};
    winds[3] = {8, 0};
    winds[4] = {100, 100};  // above the 0-2 km layer on Mid
    const Environment env = computeEnvironment(categoryConfig(ElevationCategory::Mid), winds.data(), 0.0);
    EXPECT_EQ(env.mean02.u, 3.0);
    EXPECT_EQ(env.mean02.v, 3.0);
}

}  // namespace
}  // namespace ventolux
