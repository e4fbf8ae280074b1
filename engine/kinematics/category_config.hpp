#pragma once
// Per category: which winds stand for the layer tops, the interpolation
// weights, the mean-wind layers and weights, and the helicity chain.

#include <array>
#include <span>

#include "kinematics/wind_vector.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

// A level index that names no level.
inline constexpr int NO_LEVEL = -1;

// A configured wind: an entered level's wind, or the weighted sum of two
// level winds (first weight x first wind) + (second weight x second wind),
// formed component by component, in knots.
struct WindSource {
    int firstLevel = 0;
    double firstWeight = 1.0;
    int secondLevel = NO_LEVEL;  // NO_LEVEL: the first level's wind unchanged
    double secondWeight = 0.0;
};

// A layer between two consecutive entered levels and its weight in the
// 0-6 km mean wind.
struct MeanWindLayer {
    int lowerLevel = 0;
    int upperLevel = 0;
    double weight = 0.0;
};

struct CategoryConfig {
    ElevationCategory category = ElevationCategory::Mid;
    int levelCount = 0;
    WindSource top02;
    // The four winds whose plain average is the 0-2 km mean wind.
    std::array<WindSource, 4> mean02Members{};
    WindSource top03;
    WindSource top06;
    // Surface first, up to the 0-6 km top.
    std::span<const MeanWindLayer> meanWindLayers;
    // Surface first, up to the 0-3 km top; consecutive pairs are the layers.
    std::span<const WindSource> helicityChain;
    int level500 = 0;  // index of the 500 mb level
};

const CategoryConfig& categoryConfig(ElevationCategory category);

// The wind a source stands for, from the level winds of one profile (knots).
WindVector evaluateWind(const WindSource& source, const WindVector* levelWinds);

}  // namespace ventolux
