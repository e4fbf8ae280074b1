#pragma once
// The quantities of a profile that do not depend on a storm motion:
// bulk shear, the 0-6 km and 0-2 km mean winds, BRN shear and BRN.
//
// W(SFC) is the surface wind, W(top) a configured layer top (category_config),
// |A - B| the speed of the component-wise difference; winds in knots, and
// x KT_TO_MS gives m/s.

#include "kinematics/category_config.hpp"
#include "kinematics/wind_vector.hpp"

namespace ventolux {

struct Environment {
    // Bulk shear, one vector difference over the whole layer (no sum over
    // sublayers): shear06Kt = |W(top06) - W(SFC)|, shear03Kt = |W(top03) - W(SFC)|,
    // knots; the Ms members are the same x KT_TO_MS.
    double shear06Kt = 0.0;
    double shear06Ms = 0.0;
    double shear03Kt = 0.0;
    double shear03Ms = 0.0;
    // The weighted 0-6 km mean wind, knots, over the layers i of
    // meanWindLayers, bottom layer first:
    //   mean06 = sum_i weight_i x (W(lower_i) + W(upper_i)) / 2.
    // The weights are applied as they stand, not divided by their sum
    // (1.02 on Low, 0.99 on Mid, 1.01 on High), so the mean wind is that
    // much stronger or weaker than a normalised average.
    WindVector mean06;
    double meanWind06Dir = 0.0;  // degrees, windDirection(mean06)
    double meanWind06Kt = 0.0;   // windSpeed(mean06)
    double meanWind06Ms = 0.0;   // meanWind06Kt x KT_TO_MS
    // The 0-2 km mean wind, knots: the four mean02Members added in order,
    // then divided by 4.
    WindVector mean02;
    // BRN shear, from the 0-6 km mean wind against the surface wind itself,
    // both converted to m/s before the difference:
    //   brnShearMs = |mean06 x KT_TO_MS - W(SFC) x KT_TO_MS|   (m/s)
    //   brnShear   = 0.5 x brnShearMs^2                        (m2/s2)
    double brnShearMs = 0.0;
    double brnShear = 0.0;
    // Bulk Richardson number, no unit: BRN = CAPE / (0.5 x dV^2) = CAPE / brnShear
    // with CAPE in J/kg and dV = brnShearMs; 0 when dV is 0, at most
    // BRN_LIMIT, no lower bound (a negative CAPE gives a negative BRN).
    double brn = 0.0;
};

inline constexpr double BRN_LIMIT = 5000.0;

// levelWinds: config.levelCount winds in knots, surface first; cape in J/kg.
Environment computeEnvironment(const CategoryConfig& config, const WindVector* levelWinds, double cape);

}  // namespace ventolux
