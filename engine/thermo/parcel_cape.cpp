#include "thermo/parcel_cape.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "thermo/thermodynamics.hpp"

namespace ventolux {

namespace {

// Sub-levels of the buoyancy integral are at most this far apart in ln p.
constexpr double CAPE_MAX_STEP_LNP = 0.005;

double kelvin(double celsius) { return celsius + ZERO_CELSIUS_K; }

bool hasParcelValues(const SoundingRow& row) {
    return !isMissing(row.pressureHpa) && !isMissing(row.temperatureC) && !isMissing(row.dewpointC);
}

// Mixing ratio of air whose dewpoint is td (never above its temperature t).
double mixingRatioFromDewpoint(double pressureHpa, double temperatureK, double dewpointK) {
    return mixingRatio(saturationVapourPressureHpa(std::min(dewpointK, temperatureK)), pressureHpa);
}

struct EnvironmentLevel {
    double pressureHpa;
    double lnp;
    double virtualK;
    double heightM;  // the file's, NaN until filled in
};

std::vector<EnvironmentLevel> environmentFrom(const std::vector<SoundingRow>& rows, std::size_t start) {
    std::vector<EnvironmentLevel> levels;
    levels.reserve(rows.size() - start);
    for (std::size_t i = start; i < rows.size(); ++i) {
        const SoundingRow& row = rows[i];
        if (isMissing(row.pressureHpa) || isMissing(row.temperatureC)) continue;
        const double t = kelvin(row.temperatureC);
        const double r =
            isMissing(row.dewpointC) ? 0.0 : mixingRatioFromDewpoint(row.pressureHpa, t, kelvin(row.dewpointC));
        levels.push_back({row.pressureHpa, std::log(row.pressureHpa), virtualTemperatureK(t, r), row.heightM});
    }
    return levels;
}

double layerThicknessM(const EnvironmentLevel& below, const EnvironmentLevel& above) {
    return hypsometricThicknessM(0.5 * (below.virtualK + above.virtualK), below.pressureHpa, above.pressureHpa);
}

// Heights where the file gives none, or gives one that does not rise above
// the level below, from the hypsometric equation: upwards from the first
// usable file height, downwards below it (only differences of height enter
// CAPE, so a sounding without any height starts at 0 m).
void fillMissingHeights(std::vector<EnvironmentLevel>& levels) {
    std::size_t first = 0;
    while (first < levels.size() && isMissing(levels[first].heightM)) ++first;
    if (first == levels.size()) {
        first = 0;
        levels[0].heightM = 0.0;
    }
    for (std::size_t k = first; k-- > 0;) {
        levels[k].heightM = levels[k + 1].heightM - layerThicknessM(levels[k], levels[k + 1]);
    }
    for (std::size_t k = first + 1; k < levels.size(); ++k) {
        if (isMissing(levels[k].heightM) || !(levels[k].heightM > levels[k - 1].heightM)) {
            levels[k].heightM = levels[k - 1].heightM + layerThicknessM(levels[k - 1], levels[k]);
        }
    }
}

// The lifted parcel: dry adiabat to the condensation level, pseudo-adiabat
// above. Asked for its virtual temperature at falling pressures only, so the
// pseudo-adiabat is integrated once, piece by piece, as the ascent goes up.
class LiftedParcel {
public:
    LiftedParcel(double pressureHpa, double temperatureK, double dewpointK)
        : startHpa_(pressureHpa),
          startK_(temperatureK),
          mixingRatio_(mixingRatioFromDewpoint(pressureHpa, temperatureK, dewpointK)),
          lcl_(liftingCondensationLevel(pressureHpa, temperatureK, dewpointK)),
          saturatedHpa_(lcl_.pressureHpa),
          saturatedK_(lcl_.temperatureK) {}

    double virtualTemperatureAt(double pressureHpa) {
        if (pressureHpa >= lcl_.pressureHpa) {
            const double t = dryAdiabatTemperatureK(startK_, startHpa_, pressureHpa);
            return virtualTemperatureK(t, mixingRatio_);
        }
        saturatedK_ = pseudoAdiabatTemperatureK(saturatedK_, saturatedHpa_, pressureHpa);
        saturatedHpa_ = pressureHpa;
        return virtualTemperatureK(saturatedK_, saturationMixingRatio(saturatedK_, pressureHpa));
    }

private:
    double startHpa_;
    double startK_;
    double mixingRatio_;  // conserved below the condensation level
    CondensationLevel lcl_;
    double saturatedHpa_;  // where the pseudo-adiabat has been followed to
    double saturatedK_;
};

// The buoyant part of a sub-layer of thickness dz whose buoyancy goes
// linearly from b1 to b2 (m/s^2): J/kg.
double buoyantEnergy(double b1, double b2, double dz) {
    if (b1 >= 0.0 && b2 >= 0.0) return 0.5 * (b1 + b2) * dz;
    if (b1 <= 0.0 && b2 <= 0.0) return 0.0;
    const double positive = std::max(b1, b2);
    const double negative = std::min(b1, b2);
    // The positive triangle: height `positive`, base the fraction of dz on
    // the positive side of the zero crossing.
    return 0.5 * positive * (positive / (positive - negative)) * dz;
}

double buoyancy(double parcelVirtualK, double environmentVirtualK) {
    return G * (parcelVirtualK - environmentVirtualK) / environmentVirtualK;
}

}  // namespace

std::optional<double> surfaceBasedCape(const std::vector<SoundingRow>& rows) {
    const auto startRow = std::find_if(rows.begin(), rows.end(), hasParcelValues);
    if (startRow == rows.end()) return std::nullopt;

    std::vector<EnvironmentLevel> levels = environmentFrom(rows, static_cast<std::size_t>(startRow - rows.begin()));
    fillMissingHeights(levels);
    LiftedParcel parcel(startRow->pressureHpa, kelvin(startRow->temperatureC), kelvin(startRow->dewpointC));

    double cape = 0.0;
    // The parcel starts with the environment's temperature and moisture: no buoyancy.
    double lastBuoyancy = 0.0;
    double lastHeightM = levels[0].heightM;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        const EnvironmentLevel& below = levels[k];
        const EnvironmentLevel& above = levels[k + 1];
        const double depthLnp = below.lnp - above.lnp;
        const int steps = std::max(1, static_cast<int>(std::ceil(depthLnp / CAPE_MAX_STEP_LNP)));
        const double meanVirtualK = 0.5 * (below.virtualK + above.virtualK);
        for (int j = 1; j <= steps; ++j) {
            const double w = static_cast<double>(j) / steps;  // share of the layer's depth in ln p
            const double environmentK = below.virtualK + (above.virtualK - below.virtualK) * w;
            // Height by the hypsometric shape of the layer (Tv linear in ln p),
            // scaled to the layer's thickness.
            const double rise = (below.virtualK * w + 0.5 * (above.virtualK - below.virtualK) * w * w) / meanVirtualK;
            const double heightM = below.heightM + (above.heightM - below.heightM) * rise;
            const double pressureHpa = std::exp(below.lnp - depthLnp * w);
            const double b = buoyancy(parcel.virtualTemperatureAt(pressureHpa), environmentK);
            const double energy = buoyantEnergy(lastBuoyancy, b, heightM - lastHeightM);
            // With a dz that rises the energy is never negative. Values no
            // atmosphere has (a vapour pressure at or above the pressure, so a
            // meaningless mixing ratio, virtual temperature and thickness)
            // can make it negative or not finite: such a sub-layer adds nothing.
            if (std::isfinite(energy) && energy > 0.0) cape += energy;
            lastBuoyancy = b;
            lastHeightM = heightM;
        }
    }
    return cape;
}

}  // namespace ventolux
