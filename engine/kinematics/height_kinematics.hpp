#pragma once
// Kinematics of a wind profile given by height: winds at a height, bulk
// shear, layer-mean winds, the Bunkers storm motions, storm-relative
// helicity and the critical angle. Heights in metres above ground level,
// winds in knots (u east, v north) unless a name says otherwise.
//
// A wind at a height is u and v interpolated linearly in height between the
// rows around it; none outside the rows (no wind is made up below the lowest
// row or above the highest).

#include <optional>
#include <span>

#include "kinematics/wind_vector.hpp"

namespace ventolux {

// The international knot, 1852 m per hour, in m/s (exact).
inline constexpr double MS_PER_KT = 1852.0 / 3600.0;

struct HeightWind {
    double heightAglM;
    WindVector windKt;
};

// winds: rising strictly in height.
std::optional<WindVector> windAtHeight(std::span<const HeightWind> winds, double heightAglM);

// Bulk shear (the bulk wind difference) of a layer: the top wind minus the bottom wind, kt.
std::optional<WindVector> bulkShear(std::span<const HeightWind> winds, double bottomAglM, double topAglM);

// The mean wind of a layer, kt, by height (not weighted by pressure):
//   V = (1 / (top - bottom)) integral of V(z) dz,
// exact for the piecewise-linear profile (trapezoids between every row in
// the layer and its interpolated ends).
std::optional<WindVector> meanWind(std::span<const HeightWind> winds, double bottomAglM, double topAglM);

// Bunkers, M. J., B. A. Klimowski, J. W. Zeitler, R. L. Thompson and
// M. L. Weisman, 2000: Predicting supercell motion using a new hodograph
// technique. Wea. Forecasting, 15, 61-79 (the "internal dynamics" method):
//   V = the 0-6 km mean wind (not pressure-weighted);
//   S = the 5.5-6 km mean wind minus the 0-0.5 km mean wind;
//   right mover = V + D (S x k) / |S|, left mover = V - D (S x k) / |S|,
//   with D = 7.5 m/s and S x k = (S_v, -S_u), S turned 90 degrees clockwise.
// None when the winds do not reach from 0 to 6 km; with |S| = 0 both are V.
struct StormMotions {
    WindVector rightKt;
    WindVector leftKt;
};
inline constexpr double BUNKERS_2000_DEVIATION_MS = 7.5;
std::optional<StormMotions> bunkers2000(std::span<const HeightWind> winds);

// Storm-relative helicity of a layer, m^2/s^2 (Davies-Jones, R., D. W.
// Burgess and M. Foster, 1990: Test of helicity as a tornado forecast
// parameter. Preprints, 16th Conf. on Severe Local Storms, 588-592):
//   SRH = - integral of k . (V - C) x dV/dz dz
//       = sum over the layer's segments of
//         (u_{k+1} - c_u)(v_k - c_v) - (u_k - c_u)(v_{k+1} - c_v),
// winds in m/s, from the interpolated bottom through every row inside the
// layer to the interpolated top. None when the winds do not span the layer.
std::optional<double> stormRelativeHelicityM2s2(std::span<const HeightWind> winds, double bottomAglM, double topAglM,
                                                WindVector stormKt);

// The critical angle, degrees 0-180 (Esterheld, J. M., and D. J. Giuliano,
// 2008: Discriminating between tornadic and non-tornadic supercells: a new
// hodograph technique. Electronic J. Severe Storms Meteor., 3(2)): the angle
// between the 0-500 m shear vector (the 500 m wind minus the surface wind)
// and the storm-relative inflow at the surface (the storm motion minus the
// surface wind). None without a wind at 0 and 500 m, or when either vector
// is zero.
inline constexpr double CRITICAL_ANGLE_DEPTH_M = 500.0;
std::optional<double> criticalAngleDeg(std::span<const HeightWind> winds, WindVector stormKt);

}  // namespace ventolux
