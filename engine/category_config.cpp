#include "category_config.hpp"

namespace ventolux {

namespace {

constexpr WindSource level(int index) { return {index, 1.0, -1, 0.0}; }
constexpr WindSource between(int first, double firstWeight, int second, double secondWeight) {
    return {first, firstWeight, second, secondWeight};
}

// Level indexes, surface first. Low: SFC 900 800 700 600 500 450.
constexpr CategoryConfig LOW{
    ElevationCategory::Low,
    7,
    between(2, 0.75, 3, 0.25),  // 775 mb: a quarter of the way from 800 to 700 mb
    {level(0), level(1), level(2), between(2, 0.75, 3, 0.25)},
    between(3, 0.7, 4, 0.3),  // 670 mb: three tenths of the way from 700 to 600 mb
    level(6),
    6,
    {{{0, 1, 0.2}, {1, 2, 0.19}, {2, 3, 0.18}, {3, 4, 0.18}, {4, 5, 0.17}, {5, 6, 0.1}}},
    5,
    {level(0), level(1), level(2), level(3), between(3, 0.7, 4, 0.3)},
    5,
};

// Mid: SFC 850 800 700 600 500 400.
constexpr CategoryConfig MID{
    ElevationCategory::Mid,
    7,
    level(3),
    {level(0), level(1), level(2), level(3)},
    between(3, 0.5, 4, 0.5),  // 650 mb: half-way from 700 to 600 mb
    level(6),
    6,
    {{{0, 1, 0.11}, {1, 2, 0.1}, {2, 3, 0.19}, {3, 4, 0.19}, {4, 5, 0.19}, {5, 6, 0.21}}},
    5,
    {level(0), level(1), level(2), level(3), between(3, 0.5, 4, 0.5)},
    5,
};

// High: SFC 800 700 600 500 400.
constexpr CategoryConfig HIGH{
    ElevationCategory::High,
    6,
    between(2, 0.5, 3, 0.5),  // 650 mb: half-way from 700 to 600 mb
    {level(0), level(1), level(2), between(2, 0.5, 3, 0.5)},
    level(3),
    level(5),
    5,
    {{{0, 1, 0.09}, {1, 2, 0.22}, {2, 3, 0.23}, {3, 4, 0.22}, {4, 5, 0.25}}},
    4,
    {level(0), level(1), level(2), level(3)},
    4,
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
    if (source.secondLevel < 0) return first;
    return source.firstWeight * first + source.secondWeight * levelWinds[source.secondLevel];
}

}  // namespace ventolux
