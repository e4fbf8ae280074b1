#pragma once
// Lifted parcels: the surface-based, mixed-layer and most-unstable parcels of
// a sounding, their CAPE and CIN, their condensation, free-convection and
// equilibrium levels, and their ascent as a trace that can be drawn.
//
// The ascent: dry-adiabatic (potential temperature and mixing ratio kept) to
// the lifting condensation level (Bolton 1980, eq. 15), pseudo-adiabatic
// above it (thermodynamics.hpp: the lapse integrated by fourth-order
// Runge-Kutta in ln p). Parcel and environment are compared by their virtual
// temperatures (Doswell and Rasmussen 1994, Wea. Forecasting, 9, 625-629).
//
// Buoyancy B = g (Tv_parcel - Tv_env) / Tv_env, m/s^2, is evaluated at
// sub-levels no more than 0.005 apart in ln p between the environment rows
// (Tv_env linear in ln p between rows, heights by the hypsometric shape of
// each layer scaled to the layer's thickness) and summed by the trapezoidal
// rule, a sub-layer that changes sign split at its zero crossing.
//
//   CAPE = sum of the positive areas of B dz over the whole ascent, J/kg
//          (>= 0; a capping inversion does not subtract from the CAPE above it).
//   LFC  = the bottom of the buoyant layer, at or above the LCL, that holds
//          the most positive area (the LCL itself when the parcel is
//          already buoyant there).
//   EL   = the top of that layer, where the parcel becomes colder than its
//          environment again; none when it is still buoyant at the top of
//          the temperature data.
//   CIN  = the sum of the negative areas of B dz from the start to the LFC,
//          J/kg (<= 0); 0 when the parcel has no LFC (nothing to inhibit).
//
// Parcels (Craven, J. P., R. E. Jewell and H. E. Brooks, 2002: Comparison
// between observed convective cloud-base heights and lifting condensation
// level for two different lifted parcels. Wea. Forecasting, 17, 885-890):
//   surface-based: the lowest row with a temperature and a dewpoint;
//   mixed-layer:   the mean potential temperature and the mean mixing ratio
//                  of the lowest 100 hPa (averaged over pressure), lifted
//                  from the surface-based parcel's row;
//   most-unstable: the row with the highest equivalent potential
//                  temperature (Bolton 1980, eq. 39) in the lowest 300 hPa,
//                  lifted from that row.

#include <optional>
#include <span>
#include <vector>

namespace ventolux {

enum class ParcelKind { SurfaceBased, MixedLayer, MostUnstable };

// One point of a parcel's ascent, dense enough to draw: at every environment
// row and no more than about 10 hPa apart (0.005 in ln p: 5 hPa near the ground).
struct ParcelPoint {
    double pressureHpa;
    double heightAglM;
    double temperatureC;                    // the parcel's
    double virtualTemperatureC;             // the parcel's
    double environmentVirtualTemperatureC;  // the environment's at the same pressure
};

struct ParcelResult {
    ParcelKind kind = ParcelKind::SurfaceBased;
    double startPressureHpa = 0.0, startHeightAglM = 0.0, startTemperatureC = 0.0, startDewpointC = 0.0,
           mixingRatioGkg = 0.0;
    double capeJkg = 0.0;  // >= 0
    double cinJkg = 0.0;   // <= 0: the negative area below the LFC
    std::optional<double> lclPressureHpa, lclHeightAglM, lfcPressureHpa, lfcHeightAglM, elPressureHpa, elHeightAglM;
    std::vector<ParcelPoint> trace;  // from the start to the top of the temperature data
};

// One environment row for a parcel: rising (pressure strictly falling up the
// list), every row with a temperature; a missing dewpoint (NaN) counts as dry
// air (Tv = T). Heights above ground level, rising.
struct ParcelEnvironmentLevel {
    double pressureHpa;
    double heightAglM;
    double temperatureC;
    double dewpointC;  // NaN when missing
};

// The depths of the mixed layer and of the most-unstable search, hPa.
inline constexpr double MIXED_LAYER_DEPTH_HPA = 100.0;
inline constexpr double MOST_UNSTABLE_DEPTH_HPA = 300.0;

// The parcel that starts at environment.front() (its pressure and height)
// with the temperature and dewpoint given, lifted through every level of
// `environment`. Without keepTrace the trace stays empty (a parcel computed
// only for its CAPE and CIN).
ParcelResult liftParcel(ParcelKind kind, double startTemperatureC, double startDewpointC,
                        std::span<const ParcelEnvironmentLevel> environment, bool keepTrace = true);

// The three parcels of a sounding's environment rows (surface first). None
// when no row has a dewpoint; the mixed layer also none when the temperature
// and dewpoint data do not span its 100 hPa.
std::optional<ParcelResult> surfaceBasedParcel(std::span<const ParcelEnvironmentLevel> environment);
std::optional<ParcelResult> mixedLayerParcel(std::span<const ParcelEnvironmentLevel> environment);
std::optional<ParcelResult> mostUnstableParcel(std::span<const ParcelEnvironmentLevel> environment);

}  // namespace ventolux
