#pragma once
// Storm-relative winds, helicity with and without a storm motion, and the EHI.
//
// W(i) is the wind of level i and C a storm motion, both vectors in knots;
// |A - B| is the speed of the component-wise difference.

#include <array>

#include "kinematics/category_config.hpp"
#include "kinematics/wind_vector.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

// The storm-relative wind of one level, W(i) - C: its direction (degrees,
// windDirection; a level moving with the storm gives 0) and its speed |W(i) - C|
// in knots.
struct SrWind {
    double dir = 0.0;
    double speedKt = 0.0;
};

struct StormResults {
    // The typed storm speed x KT_TO_MS_TYPED (m/s): the speed as read is
    // converted, not the length of C.
    double motionMs = 0.0;
    // 0-3 km storm-relative helicity, m2/s2: helicity03 with the storm's motion.
    double srh03 = 0.0;
    // |W(500 mb) - C| in knots, and x KT_TO_MS in m/s.
    double srWind500Kt = 0.0;
    double srWind500Ms = 0.0;
    // 0-2 km inflow: |mean02 - C| in knots, and x KT_TO_MS in m/s.
    double inflow02Kt = 0.0;
    double inflow02Ms = 0.0;
    // One per level, surface first; the first levelCount(category) entries are used.
    std::array<SrWind, MAX_LEVELS> srWinds{};
};

// 0-3 km helicity relative to a storm motion (cu, cv), m2/s2. The chain winds
// (u(0), v(0)) at the surface up to (u(N), v(N)) at the 0-3 km top and the
// motion are converted to m/s before any product; the terms are added bottom
// layer first:
//   H = sum_{n=0}^{N-1} [(u(n+1) - cu)(v(n) - cv) - (u(n) - cu)(v(n+1) - cv)].
// N is the number of chain layers (4 on Low and Mid, 3 on High). A hodograph
// turning clockwise with height around the motion gives a positive H; there
// is no clamp. A zero motion gives the helicity without storm motion.
double helicity03(const CategoryConfig& config, const WindVector* levelWinds, WindVector motionKt);

// Energy-helicity index before rounding, no unit:
//   x = CAPE x H / 160000, floored at zero,
// CAPE in J/kg and H the helicity without storm motion in m2/s2.
double ehiUnrounded(double cape, double helicity);

// The EHI rounded to tenths: (10 x x to the nearest integer, a half to the
// even neighbour) / 10; NaN when 10 x x is outside the signed 16-bit range.
double ehiTenths(double unrounded);

// Everything one storm's report block needs, from the level winds, the 0-2 km
// mean wind and the storm's motion (knots). typedSpeed is the speed as read
// from the storm's speed text.
StormResults computeStorm(const CategoryConfig& config, const WindVector* levelWinds, WindVector mean02,
                          WindVector motionKt, double typedSpeed);

}  // namespace ventolux
