/*
 * Judges which elevation category a station belongs to and words the advice for a sounding loaded
 * into a different one. stationFit finds the elevation, derives the fitting category from it, and
 * measures how high the loaded category's 0-2 km top lies above the station. That height comes
 * from the sounding's own rows, interpolated at the pressure top02PressureHpa gives.
 * categoryAdvice then turns the result into a sentence, leaving out the layer when its height is
 * unknown. Rows must be ordered from the ground up.
 */
#include "sounding/station_category.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "kinematics/category_config.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

constexpr double LOW_TOP_MM = 609600.0;       // 2000 ft
constexpr double HIGH_BOTTOM_MM = 1524000.0;  // 5000 ft

// Interpolation needs both values; a row with only one of them is passed over and the interval
// widens to the next usable row.
bool hasHeight(const SoundingRow& row) { return !isMissing(row.heightM) && !isMissing(row.pressureHpa); }

// Room for every finite double written in full: a file's absurd height
// (1e81 m) is written as it is, not cut off.
constexpr std::size_t FIXED_TEXT_MAX = std::numeric_limits<double>::max_exponent10 + 32;

// A number with one decimal: "2.7", "3.0", "-0.4"; a value too large to
// scale is already whole.
std::string oneDecimal(double value) {
    char buffer[FIXED_TEXT_MAX];
    // Rounds halves away from zero before printing, as to_chars alone would take 2.25 to "2.2"
    // where this gives "2.3". Adding 0.0 turns a negative zero into a plain one, so -0.04 prints
    // as "0.0".
    const double rounded = std::isfinite(value * 10.0) ? std::round(value * 10.0) / 10.0 : value;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded + 0.0, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

std::string whole(double value) {
    char buffer[FIXED_TEXT_MAX];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::round(value) + 0.0, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace

ElevationCategory categoryForElevation(double elevationM) {
    // Rounding removes the tiny error the multiplication can leave, which could push a boundary
    // height to the wrong side. 609.6 m gives 609600 and stays Low, 609.601 m gives 609601 and is
    // Mid, and 1524 m is already High.
    const double mm = std::round(elevationM * 1000.0);
    if (mm >= HIGH_BOTTOM_MM) return ElevationCategory::High;
    if (mm > LOW_TOP_MM) return ElevationCategory::Mid;
    return ElevationCategory::Low;
}

std::optional<double> stationElevationM(const std::vector<SoundingRow>& countingRows,
                                        std::optional<double> pageElevationM) {
    // Only the first row is asked: a later row's height lies above the ground and would overstate
    // the elevation.
    if (!countingRows.empty() && !isMissing(countingRows.front().heightM)) return countingRows.front().heightM;
    return pageElevationM;
}

std::optional<double> heightAtPressureM(const std::vector<SoundingRow>& countingRows, double pressureHpa) {
    // Rows run upward (falling pressure): `below` is the last row with a
    // height under the level, the first one above it closes the interval.
    const SoundingRow* below = nullptr;
    for (const SoundingRow& row : countingRows) {
        if (!hasHeight(row)) continue;
        if (row.pressureHpa == pressureHpa) return row.heightM;
        if (row.pressureHpa > pressureHpa) {
            below = &row;
            continue;
        }
        // The level lies under the lowest row with a height, so there is nothing to interpolate
        // from. Running out of rows below the level ends the same way: no value is extrapolated.
        if (below == nullptr) return std::nullopt;
        // With 850 hPa at 1500 m and 700 hPa at 3000 m, the level 775 gives ln(850/775) /
        // ln(850/700) = 0.092 / 0.194, about 0.476, and so a height of about 2214 m.
        const double fraction =
            std::log(below->pressureHpa / pressureHpa) / std::log(below->pressureHpa / row.pressureHpa);
        return below->heightM + fraction * (row.heightM - below->heightM);
    }
    return std::nullopt;
}

double top02PressureHpa(ElevationCategory category) {
    const WindSource& top = categoryConfig(category).top02;
    const std::vector<std::string_view>& labels = levelLabels(category);
    // Level 0 is the surface, which never stands for a layer top.
    const auto pressure = [&labels](int level) { return *readNumber(labels[static_cast<std::size_t>(level)]); };
    // The result is a pressure only if the weights add up to 1: two levels labelled 850 and 700 at
    // 0.5 each would give 425 + 350 = 775. The labels of the levels used must be numbers, since
    // the parsed value is taken without a test.
    double result = top.firstWeight * pressure(top.firstLevel);
    if (top.secondLevel != NO_LEVEL) result += top.secondWeight * pressure(top.secondLevel);
    return result;
}

std::optional<StationFit> stationFit(const std::vector<SoundingRow>& countingRows, std::optional<double> pageElevationM,
                                     ElevationCategory loaded) {
    const std::optional<double> elevation = stationElevationM(countingRows, pageElevationM);
    if (!elevation) return std::nullopt;
    StationFit fit;
    fit.elevationM = *elevation;
    fit.fits = categoryForElevation(*elevation);
    // The top belongs to the loaded category, not to the fitting one, because the advice describes
    // the window in use. Both heights are above sea level, so their difference is the height above
    // the station.
    if (const auto top = heightAtPressureM(countingRows, top02PressureHpa(loaded))) fit.top02AglM = *top - *elevation;
    return fit;
}

std::optional<std::string> categoryAdvice(std::string_view station, const StationFit& fit, ElevationCategory loaded,
                                          std::string_view where) {
    if (fit.fits == loaded) return std::nullopt;
    std::string text = station.empty() ? std::string("The station") : std::string(station);
    text += " is at " + whole(fit.elevationM) + " m (" + whole(fit.elevationM / METRES_PER_FOOT) + " ft): ";
    text += std::string(categoryTitle(fit.fits)) + " Elevation fits it";
    // A top at 2214 m over a station at 350 m is 1864 m up and reads "1.9 km". The text in where
    // is inserted as given, so it must read on after the semicolon.
    if (fit.top02AglM) {
        text += "; ";
        text += where;
        text += " the 0-2 km layer reaches " + oneDecimal(*fit.top02AglM / 1000.0) + " km above the station";
    }
    text += '.';
    return text;
}

}  // namespace ventolux
