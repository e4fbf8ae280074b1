#pragma once
// The quantities of a profile that do not depend on a storm motion:
// bulk shear, the 0-6 km and 0-2 km mean winds, BRN shear and BRN.

#include "category_config.hpp"
#include "wind_vector.hpp"

namespace ventolux {

struct Environment {
    double shear06Kt = 0.0;
    double shear06Ms = 0.0;
    double shear03Kt = 0.0;
    double shear03Ms = 0.0;
    WindVector mean06;  // knots
    double meanWind06Dir = 0.0;
    double meanWind06Kt = 0.0;
    double meanWind06Ms = 0.0;
    WindVector mean02;  // knots
    double brnShearMs = 0.0;
    double brnShear = 0.0;  // m2/s2
    double brn = 0.0;
};

inline constexpr double BRN_LIMIT = 5000.0;

// levelWinds: config.levelCount winds in knots, surface first.
Environment computeEnvironment(const CategoryConfig& config, const WindVector* levelWinds, double cape);

}  // namespace ventolux
