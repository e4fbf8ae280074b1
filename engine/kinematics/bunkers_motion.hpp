#pragma once
// The Bunkers right- and left-moving supercell motions of a profile.
//
// Bunkers, M. J., B. A. Klimowski, J. W. Zeitler, R. L. Thompson and
// M. L. Weisman, 2000: Predicting supercell motion using a new hodograph
// technique. Weather and Forecasting, 15, 61-79.
//
// The "internal dynamics" method, on the program's own quantities:
//   V = the 0-6 km mean wind vector that the report prints (the weighted
//       layer means of the category, weights not normalised), knots;
//   S = the 0-6 km bulk shear vector, top wind minus surface wind, knots;
//   D = 7.5 m/s, the deviation from V, taken into knots with KT_TO_MS;
//   right mover = V + D x (S_v, -S_u) / |S|,
//   left mover  = V - D x (S_v, -S_u) / |S|;
// (S_v, -S_u) is S turned 90 degrees clockwise, so the right mover lies to
// the right of the shear vector. With no shear (|S| = 0) both equal V.

#include <array>
#include <vector>

#include "kinematics/category_config.hpp"
#include "kinematics/wind_vector.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

inline constexpr double BUNKERS_DEVIATION_MS = 7.5;

struct BunkersMotions {
    WindVector rightMover;  // knots
    WindVector leftMover;   // knots
};

// levelWinds: the category's level winds in knots, surface first.
BunkersMotions bunkersMotions(const CategoryConfig& config, const WindVector* levelWinds);

enum class BunkersStatus { Done, Incomplete, NotANumber };

struct BunkersTexts {
    BunkersStatus status = BunkersStatus::Incomplete;
    // Chain index of the first level text that is empty or not a number.
    int badField = -1;
    // Storm 1 = right mover, Storm 2 = left mover, as whole-number texts.
    std::array<DirSpeedTexts, 2> storms;
};

// The two motions from the level texts of a category (surface first), as
// the storm field texts a forecaster would type.
BunkersTexts bunkersStormTexts(ElevationCategory category, const std::vector<DirSpeedTexts>& levelTexts);

}  // namespace ventolux
