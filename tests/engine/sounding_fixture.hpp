#pragma once
// The sounding fixtures of tests/fixtures/soundings and the rows they all hold.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "thermo/sounding_rows.hpp"

namespace ventolux::test {

inline std::string soundingFixture(const std::string& name) {
    std::ifstream in(std::string(VENTOLUX_FIXTURES_DIR) + "/soundings/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The one sounding that every format fixture writes, row by row in file
// order: p, height, T, Td, direction, speed (M = missing). The 1000 mb row
// lies below the ground; 875 and 425 mb have no wind; 850 mb is repeated
// with another wind; 750 mb has no dewpoint.
inline constexpr double M = MISSING;
struct FixtureRow {
    double p, h, t, td, dir, speed;
};
inline const std::vector<FixtureRow> FIXTURE_ROWS = {
    {1000, 34, M, M, M, M},
    {965, 350, 27.8, 23.8, 150, 11},
    {950, 485, 26.4, 22.4, 160, 15},
    {925, 712, 24.2, 20.0, 175, 20},
    {900, 946, 22.0, 18.0, 190, 25},
    {875, 1190, 20.4, 16.0, M, M},
    {850, 1442, 19.0, 14.0, 210, 30},
    {850, 1443, 18.9, 13.9, 300, 99},
    {800, 1960, 16.0, 6.0, 225, 35},
    {750, 2500, 12.0, M, 240, 40},
    {700, 3080, 8.0, -2.0, 250, 45},
    {600, 4350, -1.0, -12.0, 260, 55},
    {500, 5800, -10.0, -25.0, 270, 65},
    {425, 7000, -19.0, -35.0, M, M},
    {400, 7450, -22.0, -40.0, 275, 75},
    {300, 9500, -38.0, -50.0, 280, 85},
};

// Names the cases of a parameterised test by their `name` member.
struct ByName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

}  // namespace ventolux::test
