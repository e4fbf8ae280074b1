/*
 * Turns sounding rows into the wind texts of a category's levels, in two passes that must run in
 * order. rowsThatCount checks and thins the rows, leaving pressures that fall strictly from row to
 * row; reduceToLevels then picks out the rows with a wind, tests that they span the category's
 * levels and takes one wind for the surface and one for each level. The interpolation relies on
 * both that order and that span. A failed check comes back as a refusal with a line and a reason,
 * not as an exception.
 */
#include "sounding/levels.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "kinematics/wind_vector.hpp"
#include "text/number_text.hpp"
#include "text/whole_wind_text.hpp"

namespace ventolux {

namespace {

// The largest whole number the calculator's fields are rewritten with and
// the report shows; a level wind is never stronger than the rows around it.
constexpr double LARGEST_SPEED_KT = 32767.0;

std::string mb(double pressureHpa) { return numberToText(pressureHpa) + " mb"; }

// The pressures of the category's levels above the surface, upward, read
// from the level labels ("900", "800", ...), so that the levels are written
// down once.
std::vector<double> levelPressures(ElevationCategory category) {
    std::vector<double> pressures;
    const std::vector<std::string_view>& labels = levelLabels(category);
    // Starts at 1 because label 0 is the surface, which has no fixed pressure. Each later label
    // must read as a number, since the result is dereferenced unchecked.
    for (std::size_t i = 1; i < labels.size(); ++i) pressures.push_back(*readNumber(labels[i]));
    return pressures;
}

// Tests one row by itself and returns the first failure found. Missing values pass, so a row with
// gaps is judged only on what it holds.
std::optional<SoundingRefusal> rangeCheck(const SoundingRow& row) {
    // Zero has to be refused too: levelWind takes the logarithm of the pressure.
    if (!isMissing(row.pressureHpa) && !(row.pressureHpa > 0.0)) {
        return SoundingRefusal{row.line, "the pressure " + numberToText(row.pressureHpa) + " is not above 0"};
    }
    if (!isMissing(row.directionDeg) && !(row.directionDeg >= 0.0 && row.directionDeg <= 360.0)) {
        return SoundingRefusal{row.line,
                               "the direction " + numberToText(row.directionDeg) + " is outside 0 to 360 degrees"};
    }
    if (!isMissing(row.speedKt) && row.speedKt < 0.0) {
        return SoundingRefusal{row.line, "the speed " + numberToText(row.speedKt) + " kt is negative"};
    }
    if (!isMissing(row.speedKt) && row.speedKt > LARGEST_SPEED_KT) {
        return SoundingRefusal{row.line, "the speed " + numberToText(row.speedKt) + " kt is more than a field holds (" +
                                             numberToText(LARGEST_SPEED_KT) + " kt)"};
    }
    for (const auto& [value, name] :
         {std::pair{row.temperatureC, "temperature"}, std::pair{row.dewpointC, "dewpoint"}}) {
        if (!isMissing(value) && !(value >= COLDEST_C && value <= WARMEST_C)) {
            return SoundingRefusal{row.line, std::string("the ") + name + " " + numberToText(value) + " C is outside " +
                                                 numberToText(COLDEST_C) + " to " + numberToText(WARMEST_C) + " C"};
        }
    }
    // With a temperature of 10 C, a dewpoint of 10.5 C still passes and 10.6 C is refused.
    if (!isMissing(row.temperatureC) && !isMissing(row.dewpointC) &&
        row.dewpointC > row.temperatureC + DEWPOINT_ABOVE_TEMPERATURE_C) {
        return SoundingRefusal{row.line, "the dewpoint " + numberToText(row.dewpointC) +
                                             " C is above the temperature " + numberToText(row.temperatureC) +
                                             " C by more than " + numberToText(DEWPOINT_ABOVE_TEMPERATURE_C) + " C"};
    }
    return std::nullopt;
}

// A wind in both forms: the vector for interpolating, and the direction and speed as read, so that
// a row lying exactly on a level is written without a round trip through u and v.
struct WindRow {
    double pressureHpa;
    int line;
    WindVector windKt;
    double directionDeg;
    double speedKt;
};

// Keeps the order of the rows, so pressures still fall from front to back. Rows that count only
// for their temperature drop out here.
std::vector<WindRow> windRows(const std::vector<SoundingRow>& countingRows) {
    std::vector<WindRow> winds;
    for (const SoundingRow& row : countingRows) {
        if (!hasWind(row)) continue;
        winds.push_back({row.pressureHpa, row.line, windFromDirSpeed(row.directionDeg, row.speedKt), row.directionDeg,
                         row.speedKt});
    }
    return winds;
}

// A category fits when the surface lies below its first level and some wind
// reaches its top level.
bool fits(ElevationCategory category, const std::vector<WindRow>& winds) {
    // `winds` must not be empty. Its front is the greatest pressure and its back the least, so
    // these two rows decide the fit. The surface must lie strictly below the first level, while a
    // wind exactly at the top level is enough.
    const std::vector<double> levels = levelPressures(category);
    return winds.front().pressureHpa > levels.front() && winds.back().pressureHpa <= levels.back();
}

// "use Mid or High Elevation", or that no category fits.
std::string advice(ElevationCategory refused, const std::vector<WindRow>& winds) {
    std::vector<const char*> names;
    for (const ElevationCategory c : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        if (c != refused && fits(c, winds)) names.push_back(categoryTitle(c));
    }
    if (names.empty()) return "the sounding fits no Elevation category";
    std::string text = "use ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with "or" and earlier ones with commas, so two names give "Low
        // or Mid".
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text + " Elevation";
}

// The wind at `pressure`: the row there, or u and v interpolated linearly in
// ln p between the rows around it. `winds` falls in pressure from a row
// below the level to one at or above it.
DirSpeedTexts levelWind(const std::vector<WindRow>& winds, double pressure) {
    // Row 0 is known to lie below the level, so the search starts at 1 and winds[above - 1]
    // exists. The loop has no bound of its own: it stops because the last row is at or above the
    // level, which reduceToLevels checks first.
    std::size_t above = 1;
    while (winds[above].pressureHpa > pressure) ++above;
    const WindRow& a = winds[above];
    if (a.pressureHpa == pressure) return wholeWindTexts(a.directionDeg, a.speedKt);
    const WindRow& b = winds[above - 1];
    // The weight is 0 at the lower row and 1 at the upper one. For a level of 900 mb between rows
    // at 1000 and 800 mb it is ln(0.9) / ln(0.8), about 0.47, not the 0.5 that plain pressure
    // would give.
    const double w =
        (std::log(pressure) - std::log(b.pressureHpa)) / (std::log(a.pressureHpa) - std::log(b.pressureHpa));
    // Blending vectors instead of angles lets winds from 350 and 10 degrees at equal speed pass
    // through north and not through south.
    const WindVector wind = b.windKt + w * (a.windKt - b.windKt);
    return wholeWindTexts(windDirection(wind), windSpeed(wind));
}

}  // namespace

CountingRows rowsThatCount(const std::vector<SoundingRow>& rows) {
    CountingRows out;
    std::optional<std::size_t> keptHeight;  // the last of out.rows whose height is kept
    for (const SoundingRow& row : rows) {
        // Runs before the test for counting, so a bad value refuses the whole sounding even on a
        // row that would be skipped. Rows gathered so far are cleared, as a refusal must come with
        // none.
        if (auto refusal = rangeCheck(row)) {
            out.refusal = std::move(refusal);
            out.rows.clear();
            out.fallingHeights.clear();
            return out;
        }
        const bool counts = !isMissing(row.pressureHpa) && (hasWind(row) || !isMissing(row.temperatureC));
        if (!counts) continue;
        if (!out.rows.empty()) {
            const SoundingRow& previous = out.rows.back();
            // Compared with the last row kept, not the last one read. The first row at a pressure
            // wins, even if the repeat holds values that the first lacks.
            if (row.pressureHpa == previous.pressureHpa) continue;
            if (row.pressureHpa > previous.pressureHpa) {
                out.refusal =
                    SoundingRefusal{row.line, "the pressure rises from " + mb(previous.pressureHpa) + " (line " +
                                                  std::to_string(previous.line) + ") to " + mb(row.pressureHpa) +
                                                  ": pressures must fall up the sounding"};
                out.rows.clear();
                out.fallingHeights.clear();
                return out;
            }
        }
        out.rows.push_back(row);
        SoundingRow& kept = out.rows.back();
        // A missing height leaves keptHeight where it was, so the next height is compared across
        // the gap.
        if (isMissing(kept.heightM)) continue;
        if (keptHeight) {
            // keptHeight is an index because push_back may move the rows; a pointer kept from an
            // earlier pass could dangle.
            const SoundingRow& below = out.rows[*keptHeight];
            // Equal heights fail as well. For heights 100, 500, 400 and 450, both 400 and 450 are
            // left out, since each is held against 500, the last one kept.
            if (!(kept.heightM > below.heightM)) {
                out.fallingHeights.push_back({kept.line, kept.heightM, below.line, below.heightM});
                // Cleared only after the value has been copied into fallingHeights. The row itself
                // stays, with its wind and temperature.
                kept.heightM = MISSING;
                continue;
            }
        }
        keptHeight = out.rows.size() - 1;
    }
    return out;
}

LevelWinds reduceToLevels(const std::vector<SoundingRow>& countingRows, ElevationCategory category) {
    LevelWinds out;
    const std::vector<WindRow> winds = windRows(countingRows);
    if (winds.empty()) {
        out.refusal = SoundingRefusal{0, "no row has a pressure, a direction and a speed"};
        return out;
    }
    const std::vector<double> levels = levelPressures(category);
    const std::string title = std::string(categoryTitle(category)) + " Elevation";
    const WindRow& surface = winds.front();
    if (!(surface.pressureHpa > levels.front())) {
        const char* where = surface.pressureHpa == levels.front() ? "at" : "above";
        out.refusal = SoundingRefusal{surface.line, "the surface is at " + mb(surface.pressureHpa) + ", " + where +
                                                        " the " + mb(levels.front()) + " level of " + title + ": " +
                                                        advice(category, winds)};
        return out;
    }
    const WindRow& highest = winds.back();
    if (highest.pressureHpa > levels.back()) {
        out.refusal = SoundingRefusal{highest.line, "no wind reaches the " + mb(levels.back()) + " level of " + title +
                                                        ": the highest wind is at " + mb(highest.pressureHpa) + "; " +
                                                        advice(category, winds)};
        return out;
    }
    out.surfacePressureHpa = surface.pressureHpa;
    out.surfaceLine = surface.line;
    out.levelTexts.push_back(wholeWindTexts(surface.directionDeg, surface.speedKt));
    // The two checks above guarantee a row below every level and one at or above it, which
    // levelWind needs to end its search.
    for (const double pressure : levels) out.levelTexts.push_back(levelWind(winds, pressure));
    return out;
}

}  // namespace ventolux
