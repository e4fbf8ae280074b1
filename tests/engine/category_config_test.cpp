/*
 * Checks the per-category wind tables by evaluating them on profiles simple enough to work by
 * hand. Every test wind blows from 270, so a blend of levels has the same blend of their speeds
 * and the expected result is one number. A parameterised suite reads the layer tops through member
 * pointers, and plain tests compare the level counts, the mean-wind weights and the helicity chain
 * with fixed values.
 */
#include "kinematics/category_config.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "case_names.hpp"

namespace ventolux {
namespace {

// Index 0 is the surface. Initialisers left out of the argument become 0, which makes those levels
// calm.
std::array<WindVector, MAX_LEVELS> westerlies(std::array<double, MAX_LEVELS> speeds) {
    std::array<WindVector, MAX_LEVELS> winds{};
    for (std::size_t i = 0; i < winds.size(); ++i) winds[i] = windFromDirSpeed(270.0, speeds[i]);
    return winds;
}

struct TopCase {
    const char* name;
    ElevationCategory category;
    // A pointer to member lets each row pick which top of the configuration is read, so one test
    // body serves all of them.
    const WindSource CategoryConfig::*top;
    std::array<double, MAX_LEVELS> speeds;  // from 270, surface first
    double speed;                           // of the top wind, from 270
};
void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }

class ConfiguredTops : public ::testing::TestWithParam<TopCase> {};

TEST_P(ConfiguredTops, InterpolateOnComponents) {
    const TopCase c = GetParam();
    const std::array<WindVector, MAX_LEVELS> winds = westerlies(c.speeds);
    // c.top is resolved before .* applies, so this selects the row's member from the configuration
    // of its category.
    const WindVector top = evaluateWind(categoryConfig(c.category).*c.top, winds.data());
    EXPECT_NEAR(windSpeed(top), c.speed, 1e-12) << c.name;
    EXPECT_NEAR(windDirection(top), 270.0, 1e-9) << c.name;
}

// On the ramp 1 to 7 the speed is the level index plus one, so an expected 7 means level 6 taken
// directly. High rows end in 0 because that category has six levels. RowName numbers rows by
// position, so inserting one renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguredTops,
    ::testing::Values(
        // 775 mb a quarter of the way from 800 to 700 mb: 40 and 20 kt give 35.
        TopCase{"low 0-2 km", ElevationCategory::Low, &CategoryConfig::top02, {0, 0, 40, 20, 0, 0, 0}, 35},
        // 670 mb three tenths of the way from 700 to 600 mb: 30 and 10 kt give 24.
        TopCase{"low 0-3 km", ElevationCategory::Low, &CategoryConfig::top03, {0, 0, 0, 30, 10, 0, 0}, 24},
        TopCase{"low 0-6 km", ElevationCategory::Low, &CategoryConfig::top06, {1, 2, 3, 4, 5, 6, 7}, 7},
        TopCase{"mid 0-2 km", ElevationCategory::Mid, &CategoryConfig::top02, {1, 2, 3, 4, 5, 6, 7}, 4},
        // 650 mb half-way from 700 to 600 mb.
        TopCase{"mid 0-3 km", ElevationCategory::Mid, &CategoryConfig::top03, {0, 0, 0, 30, 10, 0, 0}, 20},
        TopCase{"mid 0-6 km", ElevationCategory::Mid, &CategoryConfig::top06, {1, 2, 3, 4, 5, 6, 7}, 7},
        TopCase{"high 0-2 km", ElevationCategory::High, &CategoryConfig::top02, {0, 0, 30, 10, 0, 0, 0}, 20},
        TopCase{"high 0-3 km", ElevationCategory::High, &CategoryConfig::top03, {1, 2, 3, 4, 5, 6, 0}, 4},
        TopCase{"high 0-6 km", ElevationCategory::High, &CategoryConfig::top06, {1, 2, 3, 4, 5, 6, 0}, 6}),
    test::RowName());

TEST(CategoryConfig, LevelsChainsAnd500Mb) {
    const CategoryConfig& low = categoryConfig(ElevationCategory::Low);
    const CategoryConfig& mid = categoryConfig(ElevationCategory::Mid);
    const CategoryConfig& high = categoryConfig(ElevationCategory::High);
    EXPECT_EQ(low.levelCount, 7);
    EXPECT_EQ(mid.levelCount, 7);
    EXPECT_EQ(high.levelCount, 6);
    // Four helicity layers on Low and Mid, three on High.
    EXPECT_EQ(low.helicityChain.size(), 5u);
    // A chain of n points bounds n - 1 layers, hence five points for four layers.
    EXPECT_EQ(mid.helicityChain.size(), 5u);
    EXPECT_EQ(high.helicityChain.size(), 4u);
    EXPECT_EQ(low.level500, 5);
    EXPECT_EQ(mid.level500, 5);
    EXPECT_EQ(high.level500, 4);
}

// The weights sum to 1.02, 0.99 and 1.01, so scaling them to 1 would fail here.
TEST(CategoryConfig, MeanWindWeightsAreTheUnnormalisedTable) {
    struct Expected {
        ElevationCategory category;
        std::vector<double> weights;
    };
    const Expected table[] = {
        {ElevationCategory::Low, {0.2, 0.19, 0.18, 0.18, 0.17, 0.1}},
        {ElevationCategory::Mid, {0.11, 0.1, 0.19, 0.19, 0.19, 0.21}},
        {ElevationCategory::High, {0.09, 0.22, 0.23, 0.22, 0.25}},
    };
    for (const Expected& e : table) {
        const CategoryConfig& config = categoryConfig(e.category);
        // Stops the test before a longer layer list could index past the end of the expected
        // weights.
        ASSERT_EQ(config.meanWindLayers.size(), e.weights.size());
        for (std::size_t i = 0; i < config.meanWindLayers.size(); ++i) {
            const MeanWindLayer& layer = config.meanWindLayers[i];
            EXPECT_EQ(layer.weight, e.weights[i]);
            // Layers must be contiguous from the surface: layer i joins level i to level i + 1.
            EXPECT_EQ(layer.lowerLevel, static_cast<int>(i));
            EXPECT_EQ(layer.upperLevel, static_cast<int>(i) + 1);
        }
    }
}

TEST(CategoryConfig, HelicityChainEndsAtTheZeroToThreeKilometreTop) {
    const std::array<WindVector, MAX_LEVELS> winds = westerlies({1, 2, 3, 4, 5, 6, 7});
    for (const ElevationCategory category : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        const CategoryConfig& config = categoryConfig(category);
        const int last = static_cast<int>(config.helicityChain.size()) - 1;
        // The last point is left out because it may lie between levels: on Low it gives 0.7 x 4 +
        // 0.3 x 5 = 4.3, not 5.
        for (int n = 0; n < last; ++n) {
            EXPECT_NEAR(windSpeed(evaluateWind(config.helicityChain[static_cast<std::size_t>(n)], winds.data())), n + 1,
                        1e-12);
        }
        const WindVector top = evaluateWind(config.top03, winds.data());
        const WindVector chainTop = evaluateWind(config.helicityChain[static_cast<std::size_t>(last)], winds.data());
        // Exact equality, since both sources should go through the same arithmetic on the same
        // levels.
        EXPECT_EQ(chainTop.u, top.u);
        EXPECT_EQ(chainTop.v, top.v);
    }
}

}  // namespace
}  // namespace ventolux
