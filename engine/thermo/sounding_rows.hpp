#pragma once
// One sounding as read from a file: its rows in file order, with every value
// that the file leaves missing held as NaN.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ventolux {

inline constexpr double MISSING = std::numeric_limits<double>::quiet_NaN();

inline bool isMissing(double value) { return std::isnan(value); }

struct SoundingRow {
    int line = 0;                   // 1-based line of the file the row came from
    double pressureHpa = MISSING;   // hPa (mb)
    double heightM = MISSING;       // metres above sea level
    double temperatureC = MISSING;  // deg C
    double dewpointC = MISSING;     // deg C
    double directionDeg = MISSING;  // degrees the wind blows from
    double speedKt = MISSING;       // knots
};

struct Sounding {
    std::string station;  // empty when the file does not name it
    std::string time;     // as the file writes it; empty when not named
    // Metres above sea level, as a saved page's station information gives it
    // ("Station elevation: 350.0"); empty when the file does not say.
    std::optional<double> pageElevationM;
    std::vector<SoundingRow> rows;
};

}  // namespace ventolux
