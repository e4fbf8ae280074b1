#include "sounding/analysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kinematics/height_kinematics.hpp"
#include "sounding/levels.hpp"
#include "sounding/read.hpp"
#include "thermo/thermodynamics.hpp"

namespace ventolux {

namespace {

double kelvin(double celsius) { return celsius + ZERO_CELSIUS_K; }

double virtualC(double pressureHpa, double temperatureC, double dewpointC) {
    if (isMissing(temperatureC)) return MISSING;
    const double t = kelvin(temperatureC);
    if (isMissing(dewpointC)) return temperatureC;
    const double td = std::min(kelvin(dewpointC), t);
    return virtualTemperatureK(t, mixingRatio(saturationVapourPressureHpa(td), pressureHpa)) - ZERO_CELSIUS_K;
}

// The virtual temperature, K, for the hypsometric equation at every level:
// the level's own, or linear in ln p between the nearest levels with a
// temperature (the nearest one's beyond the first or the last). NaN for
// every level when no level has a temperature.
std::vector<double> hypsometricVirtualK(const std::vector<AnalysisLevel>& levels) {
    std::vector<double> tv(levels.size(), MISSING);
    std::vector<std::size_t> known;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (!isMissing(levels[k].virtualTemperatureC)) known.push_back(k);
    }
    if (known.empty()) return tv;
    std::size_t next = 0;  // index into known of the first known level at or above k
    for (std::size_t k = 0; k < levels.size(); ++k) {
        while (next < known.size() && known[next] < k) ++next;
        if (next < known.size() && known[next] == k) {
            tv[k] = kelvin(levels[k].virtualTemperatureC);
        } else if (next == 0) {
            tv[k] = kelvin(levels[known.front()].virtualTemperatureC);
        } else if (next == known.size()) {
            tv[k] = kelvin(levels[known.back()].virtualTemperatureC);
        } else {
            const AnalysisLevel& a = levels[known[next - 1]];
            const AnalysisLevel& b = levels[known[next]];
            const double w = std::log(a.pressureHpa / levels[k].pressureHpa) / std::log(a.pressureHpa / b.pressureHpa);
            tv[k] = kelvin(a.virtualTemperatureC + (b.virtualTemperatureC - a.virtualTemperatureC) * w);
        }
    }
    return tv;
}

// Heights above sea level: the file's where it gives one that rises above
// the level below, otherwise from the hypsometric equation with the layer's
// mean virtual temperature, upward from the first usable file height and
// downward below it. Returns whether any file height anchors them (without
// one the surface is put at 0 m and no station elevation is known).
bool fillHeights(std::vector<AnalysisLevel>& levels, std::vector<double>& heightsMsl) {
    const std::vector<double> tv = hypsometricVirtualK(levels);
    const auto thickness = [&](std::size_t below, std::size_t above) {
        return hypsometricThicknessM(0.5 * (tv[below] + tv[above]), levels[below].pressureHpa, levels[above].pressureHpa);
    };
    std::size_t first = 0;
    while (first < heightsMsl.size() && isMissing(heightsMsl[first])) ++first;
    const bool anchored = first < heightsMsl.size();
    if (!anchored) {
        first = 0;
        heightsMsl[0] = 0.0;
    }
    for (std::size_t k = first; k-- > 0;) heightsMsl[k] = heightsMsl[k + 1] - thickness(k, k + 1);
    for (std::size_t k = first + 1; k < heightsMsl.size(); ++k) {
        if (isMissing(heightsMsl[k]) || !(heightsMsl[k] > heightsMsl[k - 1])) {
            heightsMsl[k] = heightsMsl[k - 1] + thickness(k - 1, k);
        }
    }
    for (std::size_t k = 0; k < levels.size(); ++k) levels[k].heightAglM = heightsMsl[k] - heightsMsl[0];
    return anchored && !isMissing(heightsMsl[0]);
}

std::vector<ParcelEnvironmentLevel> parcelEnvironment(const std::vector<AnalysisLevel>& levels) {
    std::vector<ParcelEnvironmentLevel> environment;
    environment.reserve(levels.size());
    for (const AnalysisLevel& level : levels) {
        if (isMissing(level.temperatureC) || isMissing(level.heightAglM)) continue;
        environment.push_back({level.pressureHpa, level.heightAglM, level.temperatureC, level.dewpointC});
    }
    return environment;
}

std::vector<HeightWind> heightWinds(const std::vector<AnalysisLevel>& levels) {
    std::vector<HeightWind> winds;
    winds.reserve(levels.size());
    for (const AnalysisLevel& level : levels) {
        if (level.windKt && !isMissing(level.heightAglM)) winds.push_back({level.heightAglM, *level.windKt});
    }
    return winds;
}

void analyseKinematics(SoundingAnalysis& a, const std::vector<HeightWind>& winds) {
    a.shear01Kt = bulkShear(winds, 0.0, 1000.0);
    a.shear03Kt = bulkShear(winds, 0.0, 3000.0);
    a.shear06Kt = bulkShear(winds, 0.0, 6000.0);
    a.shear09Kt = bulkShear(winds, 0.0, 9000.0);
    a.meanWind06Kt = meanWind(winds, 0.0, 6000.0);
    if (const std::optional<StormMotions> storms = bunkers2000(winds)) {
        a.bunkersRightKt = storms->rightKt;
        a.bunkersLeftKt = storms->leftKt;
        a.srh01M2s2 = stormRelativeHelicityM2s2(winds, 0.0, 1000.0, storms->rightKt);
        a.srh03M2s2 = stormRelativeHelicityM2s2(winds, 0.0, 3000.0, storms->rightKt);
        a.criticalAngleDeg = criticalAngleDeg(winds, storms->rightKt);
    }
}

}  // namespace

SoundingAnalysis analyseSounding(const Sounding& sounding) {
    SoundingAnalysis a;
    a.station = sounding.station;
    a.time = sounding.time;
    const CountingRows counting = rowsThatCount(sounding.rows);
    if (counting.refusal) {
        a.refusal = counting.refusal;
        return a;
    }
    if (counting.rows.empty()) {
        a.refusal = SoundingRefusal{0, "no row has a pressure and a wind or a temperature"};
        return a;
    }

    a.levels.reserve(counting.rows.size());
    std::vector<double> heightsMsl;
    heightsMsl.reserve(counting.rows.size());
    for (const SoundingRow& row : counting.rows) {
        AnalysisLevel level{row.pressureHpa, MISSING, row.temperatureC, row.dewpointC,
                            virtualC(row.pressureHpa, row.temperatureC, row.dewpointC), std::nullopt, row.line};
        if (hasWind(row)) level.windKt = windFromDirSpeed(row.directionDeg, row.speedKt);
        a.levels.push_back(level);
        heightsMsl.push_back(row.heightM);
    }
    a.surfacePressureHpa = a.levels.front().pressureHpa;
    // The station's elevation as the load message reads it (the surface
    // row's height, else the page's), else the surface's filled height.
    const bool heightsFilled = fillHeights(a.levels, heightsMsl);
    a.stationElevationM = stationElevationM(counting.rows, sounding.pageElevationM);
    if (!a.stationElevationM && heightsFilled) a.stationElevationM = heightsMsl.front();
    if (a.stationElevationM) a.category = categoryForElevation(*a.stationElevationM);

    const std::vector<ParcelEnvironmentLevel> environment = parcelEnvironment(a.levels);
    a.sb = surfaceBasedParcel(environment);
    a.ml = mixedLayerParcel(environment);
    a.mu = mostUnstableParcel(environment);

    const std::vector<HeightWind> winds = heightWinds(a.levels);
    analyseKinematics(a, winds);
    return a;
}

SoundingAnalysis analyseSoundingText(std::string_view content) {
    SoundingRead read = readSounding(content);
    if (read.refusal) {
        SoundingAnalysis a;
        a.refusal = std::move(read.refusal);
        return a;
    }
    return analyseSounding(read.sounding);
}

}  // namespace ventolux
