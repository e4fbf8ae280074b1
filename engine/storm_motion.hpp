#pragma once
// Storm-relative winds, helicity with and without a storm motion, and the EHI.

#include "category_config.hpp"
#include "profile_results.hpp"
#include "wind_vector.hpp"

namespace ventolux {

// 0-3 km helicity over the category's chain relative to a storm motion given
// in knots; every wind and the motion are converted to m/s before any product.
// A zero motion gives the helicity without storm motion.
double helicity03(const CategoryConfig& config, const WindVector* levelWinds, WindVector motionKt);

// x = CAPE x helicity / 160000, floored at zero (the EHI before rounding).
double ehiUnrounded(double cape, double helicity);

// The EHI rounded to tenths (ten times x to the nearest integer, a half to
// the even neighbour); NaN when ten times x is outside the signed 16-bit range.
double ehiTenths(double unrounded);

// Everything one storm's report block needs. typedSpeed is the speed as read
// from the storm's speed text.
StormResults computeStorm(const CategoryConfig& config, const WindVector* levelWinds, WindVector mean02,
                          WindVector motionKt, double typedSpeed);

}  // namespace ventolux
