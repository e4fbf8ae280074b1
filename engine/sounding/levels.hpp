#pragma once
// Rows of a sounding reduced to the pressure levels of a category: the winds
// of the calculator's level fields as whole-number texts.

#include <optional>
#include <vector>

#include "sounding/refusal.hpp"
#include "text/wind_profile.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

inline bool hasWind(const SoundingRow& row) { return !isMissing(row.directionDeg) && !isMissing(row.speedKt); }

// A height that does not rise above the height kept on the row below it:
// left out of its row (the row keeps its other values).
struct FallingHeight {
    int line = 0;
    double heightM = 0.0;
    int belowLine = 0;  // the row below with the height it does not rise above
    double belowHeightM = 0.0;
};

struct CountingRows {
    std::optional<SoundingRefusal> refusal;     // set: rows is empty
    std::vector<SoundingRow> rows;              // in file order
    std::vector<FallingHeight> fallingHeights;  // left out of rows, in file order
};

// The temperatures a sounding may hold, deg C; a dewpoint may lie this much
// above its temperature (the rounding of a saturated layer's two values).
inline constexpr double COLDEST_C = -150.0;
inline constexpr double WARMEST_C = 60.0;
inline constexpr double DEWPOINT_ABOVE_TEMPERATURE_C = 0.5;

// The rows that count: a pressure and a wind or a temperature. Others (rows
// below the ground with a pressure and a height only) are skipped, and so is
// a row that repeats the pressure of the row before it. Refused, with the
// line: a pressure that rises up the file, a pressure not above 0, a
// direction outside 0 to 360, a negative speed or one beyond the 32767 kt
// that a field holds, a temperature or dewpoint outside COLDEST_C to
// WARMEST_C, a dewpoint more than DEWPOINT_ABOVE_TEMPERATURE_C above its
// temperature (checked on every row). A height of a counting row that does
// not rise above the last one kept is left out and named in fallingHeights.
CountingRows rowsThatCount(const std::vector<SoundingRow>& rows);

struct LevelWinds {
    std::optional<SoundingRefusal> refusal;  // set: nothing below is filled
    double surfacePressureHpa = 0.0;
    int surfaceLine = 0;
    std::vector<DirSpeedTexts> levelTexts;  // surface first
};

// countingRows: as rowsThatCount returns them. The surface is the first row
// with a wind; it must lie below (at a greater pressure than) the category's
// first level, and some wind must reach its top level. A level takes the
// wind of a row at exactly its pressure, otherwise u and v interpolated
// linearly in ln p between the nearest winds above and below it.
LevelWinds reduceToLevels(const std::vector<SoundingRow>& countingRows, ElevationCategory category);

}  // namespace ventolux
