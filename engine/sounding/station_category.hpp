#pragma once
// The calculator category a station fits, from its elevation, by the rule the
// elevation chooser shows: Low at or below 2000 ft MSL, Mid above 2000 ft,
// High at or above 5000 ft. And the advice a load gets when it goes into a
// window of another category, naming how far that window's layers reach
// above this station.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/wind_profile.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

inline constexpr double METRES_PER_FOOT = 0.3048;  // the international foot, exact

// The category of a station at elevationM metres above sea level. The
// boundaries are compared in whole millimetres (2000 ft = 609.6 m and
// 5000 ft = 1524 m exactly), so a height written at a boundary falls on the
// side the chooser names.
ElevationCategory categoryForElevation(double elevationM);

// The station's elevation (m MSL): the height of the surface row (the first
// row that counts, as rowsThatCount gives them) when it has one, otherwise
// the saved page's station elevation; nullopt when neither is known.
std::optional<double> stationElevationM(const std::vector<SoundingRow>& countingRows,
                                        std::optional<double> pageElevationM);

// The height (m MSL) at a pressure from the rows' own heights: a row's height
// at exactly that pressure, otherwise linear in ln p between the nearest rows
// with a height below and above it; nullopt when either side has none.
std::optional<double> heightAtPressureM(const std::vector<SoundingRow>& countingRows, double pressureHpa);

// The pressure of the category's 0-2 km layer top: the weighted pressure of
// the levels whose winds stand for it (775, 700 and 650 mb).
double top02PressureHpa(ElevationCategory category);

// What a station's elevation says about the window it is loaded into.
struct StationFit {
    double elevationM = 0.0;  // MSL
    ElevationCategory fits = ElevationCategory::Low;
    std::optional<double> top02AglM;  // the loaded category's 0-2 km top above the station
};

// The fit of a sounding's station for a load into `loaded`; nullopt when the
// station's elevation is not known.
std::optional<StationFit> stationFit(const std::vector<SoundingRow>& countingRows, std::optional<double> pageElevationM,
                                     ElevationCategory loaded);

// The advice when the station does not fit the category it was loaded into,
// otherwise nullopt. `where` names the loaded category's place, e.g. "in this
// Mid Elevation window":
// "OAX is at 350 m (1148 ft): Low Elevation fits it; in this Mid Elevation
// window the 0-2 km layer reaches 2.7 km above the station."
// Without a station name the sentence begins "The station is at"; without
// the layer's height it ends after "fits it".
std::optional<std::string> categoryAdvice(std::string_view station, const StationFit& fit, ElevationCategory loaded,
                                          std::string_view where);

}  // namespace ventolux
