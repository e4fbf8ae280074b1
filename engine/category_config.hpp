#pragma once
// Per category: which winds stand for the layer tops, the interpolation
// weights, the mean-wind layers and weights, and the helicity chain.

#include <array>

#include "wind_profile.hpp"
#include "wind_vector.hpp"

namespace ventolux {

// A configured wind: an entered level's wind, or the weighted sum of two
// level winds (first weight x first wind) + (second weight x second wind).
struct WindSource {
    int firstLevel = 0;
    double firstWeight = 1.0;
    int secondLevel = -1;  // -1: the first level's wind unchanged
    double secondWeight = 0.0;
};

// A layer between two consecutive entered levels and its weight in the
// 0-6 km mean wind.
struct MeanWindLayer {
    int lowerLevel = 0;
    int upperLevel = 0;
    double weight = 0.0;
};

inline constexpr int MAX_MEAN_WIND_LAYERS = MAX_LEVELS - 1;
inline constexpr int MAX_HELICITY_CHAIN = 5;

struct CategoryConfig {
    ElevationCategory category = ElevationCategory::Mid;
    int levelCount = 0;
    WindSource top02;
    std::array<WindSource, 4> mean02Members{};
    WindSource top03;
    WindSource top06;
    int meanWindLayerCount = 0;
    std::array<MeanWindLayer, MAX_MEAN_WIND_LAYERS> meanWindLayers{};
    int helicityChainLength = 0;
    std::array<WindSource, MAX_HELICITY_CHAIN> helicityChain{};
    int level500 = 0;  // index of the 500 mb level
};

const CategoryConfig& categoryConfig(ElevationCategory category);

// The wind a source stands for, from the level winds of one profile (knots).
WindVector evaluateWind(const WindSource& source, const WindVector* levelWinds);

}  // namespace ventolux
