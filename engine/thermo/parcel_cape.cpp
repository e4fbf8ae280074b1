#include "thermo/parcel_cape.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "thermo/parcel.hpp"
#include "thermo/thermodynamics.hpp"

namespace ventolux {

namespace {

bool hasParcelValues(const SoundingRow& row) {
    return !isMissing(row.pressureHpa) && !isMissing(row.temperatureC) && !isMissing(row.dewpointC);
}

// The environment's virtual temperature at a level, K (a missing dewpoint is dry air).
double virtualK(const ParcelEnvironmentLevel& level) {
    return virtualTemperatureFromDewpointK(kelvin(level.temperatureC), kelvin(level.dewpointC), level.pressureHpa);
}

double layerThicknessM(const ParcelEnvironmentLevel& below, const ParcelEnvironmentLevel& above) {
    return hypsometricThicknessM(0.5 * (virtualK(below) + virtualK(above)), below.pressureHpa, above.pressureHpa);
}

// Heights where the file gives none, or gives one that does not rise above
// the level below, from the hypsometric equation: upwards from the first
// usable file height, downwards below it (only differences of height enter
// CAPE, so a sounding without any height starts at 0 m).
void fillMissingHeights(std::vector<ParcelEnvironmentLevel>& levels) {
    std::size_t first = 0;
    while (first < levels.size() && isMissing(levels[first].heightAglM)) ++first;
    if (first == levels.size()) {
        first = 0;
        levels[0].heightAglM = 0.0;
    }
    for (std::size_t k = first; k-- > 0;) {
        levels[k].heightAglM = levels[k + 1].heightAglM - layerThicknessM(levels[k], levels[k + 1]);
    }
    for (std::size_t k = first + 1; k < levels.size(); ++k) {
        if (isMissing(levels[k].heightAglM) || !(levels[k].heightAglM > levels[k - 1].heightAglM)) {
            levels[k].heightAglM = levels[k - 1].heightAglM + layerThicknessM(levels[k - 1], levels[k]);
        }
    }
}

}  // namespace

std::optional<double> surfaceBasedCape(const std::vector<SoundingRow>& rows) {
    const auto startRow = std::find_if(rows.begin(), rows.end(), hasParcelValues);
    if (startRow == rows.end()) return std::nullopt;

    // The rows from the parcel's up that have a temperature; the file's
    // heights stand in for heights above ground (only their differences count).
    std::vector<ParcelEnvironmentLevel> levels;
    levels.reserve(static_cast<std::size_t>(rows.end() - startRow));
    for (auto row = startRow; row != rows.end(); ++row) {
        if (isMissing(row->pressureHpa) || isMissing(row->temperatureC)) continue;
        levels.push_back({row->pressureHpa, row->heightM, row->temperatureC, row->dewpointC});
    }
    fillMissingHeights(levels);
    return liftParcel(ParcelKind::SurfaceBased, startRow->temperatureC, startRow->dewpointC, levels, false).capeJkg;
}

}  // namespace ventolux
