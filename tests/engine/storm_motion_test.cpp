#include "kinematics/storm_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "case_names.hpp"
#include "kinematics/profile_results.hpp"

namespace ventolux {
namespace {

constexpr double K = 0.51444447040557861328125;  // 1852/3600 in single precision

ProfileResults computed(ElevationCategory category, const std::vector<std::string>& texts) {
    const ProfileOutcome outcome = computeProfile(profileFromChain(category, texts));
    EXPECT_EQ(outcome.status, ProfileStatus::Computed);
    return outcome.results;
}

// SFC 180/10, 800 270/10, 700 270/20, 600 270/30, 500 270/40, 400 270/50;
// Storm 1 calm, Storm 2 270/20; CAPE 3000.
std::vector<std::string> highProfile() {
    return {"180", "10",  "270", "10", "270", "20",  "270", "30",  "270",
            "40",  "270", "50",  "0",  "0",   "270", "20",  "3000"};
}

TEST(HighWorkedProfile, HelicityAndEhi) {
    const ProfileResults r = computed(ElevationCategory::High, highProfile());
    // Only the surface-to-800 mb layer turns: 100 x K^2.
    EXPECT_NEAR(r.helicity03, 100.0 * K * K, 1e-12);
    EXPECT_NEAR(r.helicity03, 26.47, 0.005);
    // 3000 x 26.47 / 160000 = 0.496, ten times that rounds to 5.
    EXPECT_NEAR(r.ehiUnrounded, 0.496, 0.0005);
    EXPECT_EQ(r.ehi, 0.5);
}

TEST(HighWorkedProfile, CalmStormOne) {
    const ProfileResults r = computed(ElevationCategory::High, highProfile());
    const StormResults& s = r.storms[0];
    EXPECT_EQ(s.srh03, r.helicity03);
    EXPECT_EQ(s.motionMs, 0.0);
    EXPECT_NEAR(s.srWind500Kt, 40.0, 1e-12);
    const double speeds[] = {10, 10, 20, 30, 40, 50};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(s.srWinds[i].speedKt, speeds[i], 1e-12) << i;
        EXPECT_NEAR(s.srWinds[i].dir, i == 0 ? 180.0 : 270.0, 1e-9) << i;
    }
    EXPECT_NEAR(s.inflow02Kt, 13.98, 0.005);
}

TEST(HighWorkedProfile, StormTwoMovingWithThe700MbWind) {
    const ProfileResults r = computed(ElevationCategory::High, highProfile());
    const StormResults& s = r.storms[1];
    EXPECT_NEAR(s.srh03, -26.47, 0.005);
    EXPECT_NEAR(s.srh03, -100.0 * K * K, 1e-12);
    // The 700 mb wind equals the storm motion exactly: calm, direction 0.
    EXPECT_EQ(s.srWinds[2].speedKt, 0.0);
    EXPECT_EQ(s.srWinds[2].dir, 0.0);
    EXPECT_NEAR(s.srWinds[0].speedKt, 22.36, 0.005);
    EXPECT_NEAR(s.srWinds[0].dir, 116.57, 0.005);
    EXPECT_NEAR(s.srWind500Kt, 20.0, 1e-12);
    EXPECT_NEAR(s.srWind500Ms, 10.29, 0.005);
    EXPECT_EQ(s.srWind500Ms, s.srWind500Kt * K);
    // The typed speed converts with the double-precision quotient.
    EXPECT_EQ(s.motionMs, 20.0 * (1852.0 / 3600.0));
    EXPECT_NEAR(s.inflow02Kt, 6.73, 0.005);
}

TEST(HighWorkedProfile, ZeroToTwoKilometreMeanWindAndInflow) {
    const ProfileResults r = computed(ElevationCategory::High, highProfile());
    // mean02 = (13.75, 2.5): inflow for a calm storm is its length.
    EXPECT_NEAR(r.storms[0].inflow02Kt, std::sqrt(13.75 * 13.75 + 2.5 * 2.5), 1e-12);
    // Storm 2 is (20, 0): (-6.25, 2.5).
    EXPECT_NEAR(r.storms[1].inflow02Kt, std::sqrt(6.25 * 6.25 + 2.5 * 2.5), 1e-12);
    EXPECT_EQ(r.storms[1].inflow02Ms, r.storms[1].inflow02Kt * K);
}

struct EhiCase {
    double unrounded;
    double tenths;
};
void PrintTo(const EhiCase& c, std::ostream* os) { test::printNumber(os, c.unrounded); }

class EhiRounding : public ::testing::TestWithParam<EhiCase> {};

TEST_P(EhiRounding, TenfoldHalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(ehiTenths(GetParam().unrounded), GetParam().tenths) << GetParam().unrounded;
}

INSTANTIATE_TEST_SUITE_P(Cases, EhiRounding,
                         ::testing::Values(EhiCase{2.25, 2.2}, EhiCase{2.35, 2.4}, EhiCase{0.496, 0.5},
                                           EhiCase{0.0, 0.0}, EhiCase{0.04, 0.0}, EhiCase{0.05, 0.0},
                                           EhiCase{0.15, 0.2}, EhiCase{3276.7, 3276.7}, EhiCase{3276.74, 3276.7}),
                         test::RowName());

TEST(EhiRounding, BeyondTheSixteenBitRangeIsNotANumber) {
    EXPECT_TRUE(std::isnan(ehiTenths(3276.75)));
    EXPECT_TRUE(std::isnan(ehiTenths(1e9)));
}

TEST(Ehi, FlooredAtZero) {
    EXPECT_EQ(ehiUnrounded(3000.0, -50.0), 0.0);
    EXPECT_EQ(ehiUnrounded(-3000.0, 50.0), 0.0);
    // A negative CAPE with a negative helicity gives a positive index.
    EXPECT_EQ(ehiUnrounded(-3200.0, -100.0), 2.0);
    EXPECT_EQ(ehiUnrounded(1600.0, 100.0), 1.0);
}

TEST(Ehi, UsesTheHelicityWithoutStormMotion) {
    // A northerly surface wind under the westerlies backs: the helicity
    // without storm motion is -100 kt^2, so the EHI is floored at 0. Storm 2
    // from the north at 10 kt sees H - cv (u600 - uSFC) + cu (v600 - vSFC)
    // = -100 + 10 x 30 = +200 kt^2.
    std::vector<std::string> texts = highProfile();
    texts[0] = "0";
    texts[14] = "0";
    texts[15] = "10";
    const ProfileResults r = computed(ElevationCategory::High, texts);
    EXPECT_NEAR(r.helicity03, -100.0 * K * K, 1e-9);
    EXPECT_EQ(r.ehi, 0.0);
    EXPECT_NEAR(r.storms[1].srh03, 200.0 * K * K, 1e-9);
}

TEST(StormRelativeHelicity, ClockwiseTurningIsPositive) {
    // Winds veering from 180 through 270 to 360 with height around a calm storm.
    const std::vector<std::string> texts{"180", "10", "225", "10", "270", "10", "315", "10",  "0",
                                         "10",  "0",  "10",  "0",  "0",   "0",  "0",   "1000"};
    const ProfileResults r = computed(ElevationCategory::High, texts);
    // Each 45 degree layer: K^2 x 100 x sin 45.
    EXPECT_NEAR(r.helicity03, 3.0 * K * K * 100.0 * std::sin(std::atan(1.0)), 1e-9);
    EXPECT_EQ(r.storms[0].srh03, r.helicity03);
}

TEST(ComputeProfile, IncompleteComputesNothing) {
    std::vector<std::string> texts = highProfile();
    texts[16].clear();
    const ProfileOutcome outcome = computeProfile(profileFromChain(ElevationCategory::High, texts));
    EXPECT_EQ(outcome.status, ProfileStatus::Incomplete);
}

TEST(ComputeProfile, NamesTheFirstTextThatIsNotANumber) {
    for (const int bad : {0, 3, 11, 12, 15, 16}) {
        std::vector<std::string> texts = highProfile();
        texts[static_cast<std::size_t>(bad)] = "12 kt";
        if (bad != 16) texts[16] = "lots";  // a later bad text does not hide the first
        const ProfileOutcome outcome = computeProfile(profileFromChain(ElevationCategory::High, texts));
        EXPECT_EQ(outcome.status, ProfileStatus::NotANumber);
        EXPECT_EQ(outcome.badField, bad);
    }
}

// What changing one level alone does, per category.
TEST(LayerMembership, MidZeroToTwoKilometreLayerEndsAt700Mb) {
    std::vector<std::string> texts{"160", "10", "190", "15", "210", "20", "230", "25", "240", "30",
                                   "250", "35", "260", "50", "240", "28", "270", "20", "1500"};
    const ProfileResults before = computed(ElevationCategory::Mid, texts);
    texts[9] = "45";  // 600 mb speed
    const ProfileResults after = computed(ElevationCategory::Mid, texts);
    EXPECT_EQ(after.storms[0].inflow02Kt, before.storms[0].inflow02Kt);
    EXPECT_EQ(after.storms[1].inflow02Kt, before.storms[1].inflow02Kt);
    EXPECT_NE(after.environment.shear03Kt, before.environment.shear03Kt);
    EXPECT_NE(after.helicity03, before.helicity03);
}

TEST(LayerMembership, HighHelicityStopsAt600Mb) {
    std::vector<std::string> texts = highProfile();
    texts[0] = "150";
    const ProfileResults before = computed(ElevationCategory::High, texts);
    texts[8] = "300";  // 500 mb direction
    texts[9] = "65";   // 500 mb speed
    const ProfileResults after = computed(ElevationCategory::High, texts);
    EXPECT_EQ(after.helicity03, before.helicity03);
    EXPECT_EQ(after.storms[0].srh03, before.storms[0].srh03);
    EXPECT_EQ(after.storms[1].srh03, before.storms[1].srh03);
    EXPECT_NE(after.environment.meanWind06Kt, before.environment.meanWind06Kt);
    EXPECT_NE(after.storms[0].srWind500Kt, before.storms[0].srWind500Kt);
    EXPECT_NE(after.environment.brnShear, before.environment.brnShear);
}

TEST(LayerMembership, InterpolatedTopOfLowZeroToThreeKilometreLayer) {
    // Calm surface, 30 kt at 700 and 10 kt at 600 mb from 270: the 670 mb top is 24 kt.
    const std::vector<std::string> texts{"0",   "0",  "0",   "0",  "0", "0", "270", "30", "270", "10",
                                         "270", "10", "270", "10", "0", "0", "0",   "0",  "0"};
    const ProfileResults r = computed(ElevationCategory::Low, texts);
    EXPECT_NEAR(r.environment.shear03Kt, 24.0, 1e-12);
}

}  // namespace
}  // namespace ventolux
