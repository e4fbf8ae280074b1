#pragma once
// The surface-based convective available potential energy (CAPE) of a
// sounding, J/kg.
//
// The parcel starts from the first row with a pressure, a temperature and a
// dewpoint. It rises dry-adiabatically (potential temperature and mixing
// ratio conserved) to its lifting condensation level (Bolton 1980, eq. 15),
// then pseudo-adiabatically: saturated, liquid only, the condensate falling
// out as it forms, the lapse integrated numerically in ln p (see
// thermodynamics.hpp; Bohren and Albrecht 1998, ch. 6; Emanuel 1994, ch. 4).
//
// Parcel and environment are compared by their virtual temperatures, as
// Doswell, C. A., and E. N. Rasmussen, 1994: The effect of neglecting the
// virtual temperature correction on CAPE calculations. Wea. Forecasting, 9,
// 625-629, show CAPE must be computed. The parcel's mixing ratio is its
// starting one below the condensation level and the saturation one above;
// the environment's comes from its dewpoint (a row with a temperature but no
// dewpoint counts as dry air, Tv = T).
//
// CAPE is the buoyant energy summed over every part of the ascent in which
// the parcel is warmer than its environment, from the starting row to the
// top of the sounding:
//   CAPE = sum over buoyant layers of g (Tv_parcel - Tv_env) / Tv_env dz.
// Layers where the parcel is colder are not subtracted, so a capping
// inversion leaves the CAPE above it whole. With no buoyant layer CAPE is 0.
//
// The environment is the rows from the starting one up that have a
// temperature; its virtual temperature is linear in ln p between them.
// Heights are the file's; where a row has none (or one that does not rise
// above the row below), the layer thickness comes from the hypsometric
// equation with the layer's mean virtual temperature. Within each layer
// the buoyancy is evaluated at sub-levels no more than 0.005 apart in ln p
// and summed by the trapezoidal rule, a sub-layer that changes sign
// contributing only its buoyant part (the buoyancy linear across it).

// It is the surface-based parcel of thermo/parcel.hpp, lifted through the
// same integration (liftParcel), so the calculator's loaded CAPE and the
// sounding analysis's SB CAPE are one number.

#include <optional>
#include <vector>

#include "thermo/sounding_rows.hpp"

namespace ventolux {

// rows: the rows that count, in file order (pressure non-increasing, no
// repeated pressure); missing values are NaN. No row with pressure,
// temperature and dewpoint: no CAPE (nullopt).
std::optional<double> surfaceBasedCape(const std::vector<SoundingRow>& rows);

}  // namespace ventolux
