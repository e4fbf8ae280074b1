#include "kinematics/category_config.hpp"

namespace ventolux {

namespace {

constexpr WindSource level(int index) { return {.firstLevel = index}; }

// Low: a station whose 0-2, 0-3 and 0-6 km tops lie near 775, 670 and 450 mb.
namespace low {
enum Level : int { SFC, MB900, MB800, MB700, MB600, MB500, MB450, LEVEL_COUNT };
// 775 mb, a quarter of the way from 800 to 700 mb.
constexpr WindSource MB775{.firstLevel = MB800, .firstWeight = 0.75, .secondLevel = MB700, .secondWeight = 0.25};
// 670 mb, three tenths of the way from 700 to 600 mb.
constexpr WindSource MB670{.firstLevel = MB700, .firstWeight = 0.7, .secondLevel = MB600, .secondWeight = 0.3};
constexpr MeanWindLayer MEAN_WIND_LAYERS[] = {
    {.lowerLevel = SFC, .upperLevel = MB900, .weight = 0.2},
    {.lowerLevel = MB900, .upperLevel = MB800, .weight = 0.19},
    {.lowerLevel = MB800, .upperLevel = MB700, .weight = 0.18},
    {.lowerLevel = MB700, .upperLevel = MB600, .weight = 0.18},
    {.lowerLevel = MB600, .upperLevel = MB500, .weight = 0.17},
    {.lowerLevel = MB500, .upperLevel = MB450, .weight = 0.1},
};
constexpr WindSource HELICITY_CHAIN[] = {level(SFC), level(MB900), level(MB800), level(MB700), MB670};
}  // namespace low

// Mid: tops at 700, 650 and 400 mb.
namespace mid {
enum Level : int { SFC, MB850, MB800, MB700, MB600, MB500, MB400, LEVEL_COUNT };
// 650 mb, half-way from 700 to 600 mb.
constexpr WindSource MB650{.firstLevel = MB700, .firstWeight = 0.5, .secondLevel = MB600, .secondWeight = 0.5};
constexpr MeanWindLayer MEAN_WIND_LAYERS[] = {
    {.lowerLevel = SFC, .upperLevel = MB850, .weight = 0.11},
    {.lowerLevel = MB850, .upperLevel = MB800, .weight = 0.1},
    {.lowerLevel = MB800, .upperLevel = MB700, .weight = 0.19},
    {.lowerLevel = MB700, .upperLevel = MB600, .weight = 0.19},
    {.lowerLevel = MB600, .upperLevel = MB500, .weight = 0.19},
    {.lowerLevel = MB500, .upperLevel = MB400, .weight = 0.21},
};
constexpr WindSource HELICITY_CHAIN[] = {level(SFC), level(MB850), level(MB800), level(MB700), MB650};
}  // namespace mid

// High: tops at 650, 600 and 400 mb.
namespace high {
enum Level : int { SFC, MB800, MB700, MB600, MB500, MB400, LEVEL_COUNT };
// 650 mb, half-way from 700 to 600 mb.
constexpr WindSource MB650{.firstLevel = MB700, .firstWeight = 0.5, .secondLevel = MB600, .secondWeight = 0.5};
constexpr MeanWindLayer MEAN_WIND_LAYERS[] = {
    {.lowerLevel = SFC, .upperLevel = MB800, .weight = 0.09},
    {.lowerLevel = MB800, .upperLevel = MB700, .weight = 0.22},
    {.lowerLevel = MB700, .upperLevel = MB600, .weight = 0.23},
    {.lowerLevel = MB600, .upperLevel = MB500, .weight = 0.22},
    {.lowerLevel = MB500, .upperLevel = MB400, .weight = 0.25},
};
constexpr WindSource HELICITY_CHAIN[] = {level(SFC), level(MB800), level(MB700), level(MB600)};
}  // namespace high

constexpr CategoryConfig LOW{
    .category = ElevationCategory::Low,
    .levelCount = low::LEVEL_COUNT,
    .top02 = low::MB775,
    .mean02Members = {level(low::SFC), level(low::MB900), level(low::MB800), low::MB775},
    .top03 = low::MB670,
    .top06 = level(low::MB450),
    .meanWindLayers = low::MEAN_WIND_LAYERS,
    .helicityChain = low::HELICITY_CHAIN,
    .level500 = low::MB500,
};

constexpr CategoryConfig MID{
    .category = ElevationCategory::Mid,
    .levelCount = mid::LEVEL_COUNT,
    .top02 = level(mid::MB700),
    .mean02Members = {level(mid::SFC), level(mid::MB850), level(mid::MB800), level(mid::MB700)},
    .top03 = mid::MB650,
    .top06 = level(mid::MB400),
    .meanWindLayers = mid::MEAN_WIND_LAYERS,
    .helicityChain = mid::HELICITY_CHAIN,
    .level500 = mid::MB500,
};

constexpr CategoryConfig HIGH{
    .category = ElevationCategory::High,
    .levelCount = high::LEVEL_COUNT,
    .top02 = high::MB650,
    .mean02Members = {level(high::SFC), level(high::MB800), level(high::MB700), high::MB650},
    .top03 = level(high::MB600),
    .top06 = level(high::MB400),
    .meanWindLayers = high::MEAN_WIND_LAYERS,
    .helicityChain = high::HELICITY_CHAIN,
    .level500 = high::MB500,
};

}  // namespace

const CategoryConfig& categoryConfig(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return LOW;
        case ElevationCategory::Mid: return MID;
        case ElevationCategory::High: break;
    }
    return HIGH;
}

WindVector evaluateWind(const WindSource& source, const WindVector* levelWinds) {
    const WindVector first = levelWinds[source.firstLevel];
    if (source.secondLevel == NO_LEVEL) return first;
    return source.firstWeight * first + source.secondWeight * levelWinds[source.secondLevel];
}

}  // namespace ventolux
