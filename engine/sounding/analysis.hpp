#pragma once
// The analysis of a whole sounding: every row that counts, with heights above
// ground, the surface-based, mixed-layer and most-unstable parcels, the
// temperatures and lapse rates, the kinematics by height, the effective
// inflow layer and the composite parameters. Nothing is squeezed into the
// calculator's pressure levels, so a station at any elevation is analysed.
//
// What the data cannot give (no EL, a layer above the last wind, no
// temperature at a pressure) is left empty, never filled with a made-up
// number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kinematics/wind_vector.hpp"
#include "sounding/composites.hpp"
#include "sounding/refusal.hpp"
#include "sounding/station_category.hpp"  // categoryForElevation
#include "text/wind_profile.hpp"
#include "thermo/parcel.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

// Every row of the sounding that counts, surface first, heights above ground
// level (the file's heights, hypsometric where missing). NaN where a value is
// missing.
struct AnalysisLevel {
    double pressureHpa;
    double heightAglM;                 // NaN only when neither the file nor a temperature gives one
    double temperatureC;               // NaN when missing
    double dewpointC;                  // NaN when missing
    double virtualTemperatureC;        // NaN when temperature is missing
    std::optional<WindVector> windKt;  // u east, v north, knots
    int line = 0;                      // the file's line
};

struct SoundingAnalysis {
    std::optional<SoundingRefusal> refusal;  // set: the rows could not be used; nothing below is filled
    std::string station, time;
    double surfacePressureHpa = 0.0;
    std::optional<double> stationElevationM;    // MSL
    std::optional<ElevationCategory> category;  // the calculator category the station fits
    std::vector<AnalysisLevel> levels;
    std::optional<ParcelResult> sb, ml, mu;
    std::optional<double> t700C, t500C, t300C, lapseRate03kmCPerKm, lapseRate700500CPerKm, lapseRate500300CPerKm,
        freezingLevelAglM, precipitableWaterMm;
    std::optional<WindVector> shear01Kt, shear03Kt, shear06Kt, shear09Kt, meanWind06Kt, bunkersRightKt, bunkersLeftKt;
    std::optional<double> srh01M2s2, srh03M2s2, criticalAngleDeg;
    std::optional<double> effectiveBottomAglM, effectiveTopAglM, effectiveSrhM2s2, effectiveShearKt;
    Composite stpCin, stpFixed, scp, ship;
};

// The layers and limits of the analysis.
inline constexpr double EFFECTIVE_CAPE_MIN_JKG = 100.0;  // Thompson et al. 2007
inline constexpr double EFFECTIVE_CIN_MIN_JKG = -250.0;
inline constexpr double EFFECTIVE_SEARCH_DEPTH_HPA = 300.0;  // the bottom is sought in the lowest 300 hPa

// The analysis of one sounding as read (rows in file order, missing values
// NaN). Rows that do not count are skipped as the calculator's loading skips
// them; a sounding whose rows it refuses gets the same refusal.
SoundingAnalysis analyseSounding(const Sounding& sounding);

// The sounding read from a text (any format readSounding knows) and analysed;
// a text that cannot be read gives the reader's refusal.
SoundingAnalysis analyseSoundingText(std::string_view content);

}  // namespace ventolux
