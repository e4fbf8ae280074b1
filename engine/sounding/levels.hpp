#pragma once
// Rows of a sounding reduced to the pressure levels of a category: the winds
// of the calculator's level fields as whole-number texts.

#include <optional>
#include <vector>

#include "sounding/refusal.hpp"
#include "thermo/sounding_rows.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

inline bool hasWind(const SoundingRow& row) { return !isMissing(row.directionDeg) && !isMissing(row.speedKt); }

struct CountingRows {
    std::optional<SoundingRefusal> refusal;  // set: rows is empty
    std::vector<SoundingRow> rows;           // in file order
};

// The rows that count: a pressure and a wind or a temperature. Others (rows
// below the ground with a pressure and a height only) are skipped, and so is
// a row that repeats the pressure of the row before it. Refused, with the
// line: a pressure that rises up the file, a pressure not above 0, a
// direction outside 0 to 360, a negative speed or one beyond the 32767 kt
// that a field holds (checked on every row).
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
