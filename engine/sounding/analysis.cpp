#include "sounding/analysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "kinematics/height_kinematics.hpp"
#include "sounding/levels.hpp"
#include "sounding/read.hpp"
#include "thermo/thermodynamics.hpp"

namespace ventolux {

namespace {

double virtualC(double pressureHpa, double temperatureC, double dewpointC) {
    if (isMissing(temperatureC)) return MISSING;
    if (isMissing(dewpointC)) return temperatureC;
    return celsius(virtualTemperatureFromDewpointK(kelvin(temperatureC), kelvin(dewpointC), pressureHpa));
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
        return hypsometricThicknessM(0.5 * (tv[below] + tv[above]), levels[below].pressureHpa,
                                     levels[above].pressureHpa);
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

// A level's value at a pressure: linear in ln p between the levels around it
// that have one (the level's own at its pressure); none outside them.
template <class Get>
std::optional<double> atPressure(const std::vector<AnalysisLevel>& levels, double pressureHpa, Get get) {
    const AnalysisLevel* below = nullptr;
    for (const AnalysisLevel& level : levels) {
        const double value = get(level);
        if (isMissing(value)) continue;
        if (level.pressureHpa == pressureHpa) return value;
        if (level.pressureHpa < pressureHpa) {
            if (!below) return std::nullopt;
            const double w =
                std::log(below->pressureHpa / pressureHpa) / std::log(below->pressureHpa / level.pressureHpa);
            return get(*below) + (value - get(*below)) * w;
        }
        below = &level;
    }
    return std::nullopt;
}

double temperatureOf(const AnalysisLevel& level) { return isMissing(level.heightAglM) ? MISSING : level.temperatureC; }
double heightOf(const AnalysisLevel& level) { return level.heightAglM; }

// The temperature at a height above ground: linear in height between the
// levels around it that have one; none outside them.
std::optional<double> temperatureAtHeight(const std::vector<AnalysisLevel>& levels, double heightAglM) {
    const AnalysisLevel* below = nullptr;
    for (const AnalysisLevel& level : levels) {
        if (isMissing(temperatureOf(level))) continue;
        if (level.heightAglM == heightAglM) return level.temperatureC;
        if (level.heightAglM > heightAglM) {
            if (!below) return std::nullopt;
            const double w = (heightAglM - below->heightAglM) / (level.heightAglM - below->heightAglM);
            return below->temperatureC + (level.temperatureC - below->temperatureC) * w;
        }
        below = &level;
    }
    return std::nullopt;
}

// Lapse rate, C/km: the fall of temperature over the rise between two
// pressures (heights linear in ln p between the levels around them).
std::optional<double> lapseRateBetween(const std::vector<AnalysisLevel>& levels, double bottomHpa, double topHpa) {
    const std::optional<double> tBottom = atPressure(levels, bottomHpa, temperatureOf);
    const std::optional<double> tTop = atPressure(levels, topHpa, temperatureOf);
    const std::optional<double> zBottom = atPressure(levels, bottomHpa, heightOf);
    const std::optional<double> zTop = atPressure(levels, topHpa, heightOf);
    if (!tBottom || !tTop || !zBottom || !zTop || !(*zTop > *zBottom)) return std::nullopt;
    return (*tBottom - *tTop) / ((*zTop - *zBottom) / 1000.0);
}

// The freezing level, m AGL: the lowest height where the temperature,
// linear in height between the levels, reaches 0 C going up (0 m when the
// surface is at or below freezing); none when it never does.
std::optional<double> freezingLevel(const std::vector<AnalysisLevel>& levels) {
    const AnalysisLevel* below = nullptr;
    for (const AnalysisLevel& level : levels) {
        if (isMissing(temperatureOf(level))) continue;
        if (level.temperatureC <= 0.0) {
            if (!below) return level.heightAglM;
            const double w = below->temperatureC / (below->temperatureC - level.temperatureC);
            return below->heightAglM + (level.heightAglM - below->heightAglM) * w;
        }
        below = &level;
    }
    return std::nullopt;
}

// Precipitable water, mm (kg/m^2): W = (1 / g) integral of q dp from the
// surface to the top of the dewpoint data, q = r / (1 + r) the specific
// humidity of each level with a temperature and a dewpoint (Wallace and
// Hobbs 2006, ch. 3), by the trapezoidal rule in pressure (Pa). None
// without two such levels.
std::optional<double> precipitableWater(const std::vector<AnalysisLevel>& levels) {
    double sum = 0.0;
    int count = 0;
    double lastP = 0.0;
    double lastQ = 0.0;
    for (const AnalysisLevel& level : levels) {
        if (isMissing(level.temperatureC) || isMissing(level.dewpointC)) continue;
        const double td = std::min(kelvin(level.dewpointC), kelvin(level.temperatureC));
        // Vapour cannot press harder than the whole air: a dewpoint whose
        // vapour pressure reaches the level's pressure (25 C at 8 hPa) is
        // pure vapour, q = 1, not a negative mixing ratio.
        const double e = std::min(saturationVapourPressureHpa(td), level.pressureHpa);
        const double q = EPSILON * e / (level.pressureHpa - (1.0 - EPSILON) * e);
        if (count > 0) sum += 0.5 * (lastQ + q) * (lastP - level.pressureHpa) * 100.0;
        lastP = level.pressureHpa;
        lastQ = q;
        ++count;
    }
    if (count < 2) return std::nullopt;
    return sum / G;
}

void analyseTemperatures(SoundingAnalysis& a) {
    a.t700C = atPressure(a.levels, 700.0, temperatureOf);
    a.t500C = atPressure(a.levels, 500.0, temperatureOf);
    a.t300C = atPressure(a.levels, 300.0, temperatureOf);
    const std::optional<double> t0 = temperatureAtHeight(a.levels, 0.0);
    const std::optional<double> t3 = temperatureAtHeight(a.levels, 3000.0);
    if (t0 && t3) a.lapseRate03kmCPerKm = (*t0 - *t3) / 3.0;
    a.lapseRate700500CPerKm = lapseRateBetween(a.levels, 700.0, 500.0);
    a.lapseRate500300CPerKm = lapseRateBetween(a.levels, 500.0, 300.0);
    a.freezingLevelAglM = freezingLevel(a.levels);
    a.precipitableWaterMm = precipitableWater(a.levels);
}

// The effective inflow layer (Thompson, R. L., C. M. Mead and R. Edwards,
// 2007: Effective storm-relative helicity and bulk shear in supercell
// thunderstorm environments. Wea. Forecasting, 22, 102-115): from the ground
// up, each level with a temperature and a dewpoint is lifted; the layer is
// the first contiguous run of levels whose parcels have CAPE >= 100 J/kg and
// CIN >= -250 J/kg. Its bottom is sought in the lowest 300 hPa, as the
// most-unstable parcel is; a sounding whose most-unstable parcel has less
// than 100 J/kg has none.
//
// Levels are lifted at least EFFECTIVE_STEP_HPA apart on the way up (every
// level of a sounding with levels that far apart); where the answer changes
// between two of them, the levels between are bisected for the exact ends.
// A radiosonde's second-by-second rows so cost tens of ascents, not
// thousands; only a run of inflow parcels (or a break in one) thinner than
// the step could be passed over.
struct EffectiveLayer {
    bool found = false;
    double bottomAglM = 0.0, topAglM = 0.0;
};

constexpr double EFFECTIVE_STEP_HPA = 10.0;

// `lifted`: parcels already lifted from a level with its own temperature and
// dewpoint (the surface-based and most-unstable ones), whose answers need no
// second ascent.
EffectiveLayer effectiveLayer(const std::vector<ParcelEnvironmentLevel>& environment, const ParcelResult& mu,
                              std::initializer_list<const ParcelResult*> lifted) {
    EffectiveLayer layer;
    if (mu.capeJkg < EFFECTIVE_CAPE_MIN_JKG) return layer;
    const std::span<const ParcelEnvironmentLevel> all(environment);
    std::vector<std::size_t> candidates;  // levels with a dewpoint, upward
    for (std::size_t k = 0; k < environment.size(); ++k) {
        if (!isMissing(environment[k].dewpointC)) candidates.push_back(k);
    }
    if (candidates.empty()) return layer;
    std::vector<signed char> known(candidates.size(), -1);
    const auto meets = [](const ParcelResult& parcel) {
        return parcel.capeJkg >= EFFECTIVE_CAPE_MIN_JKG && parcel.cinJkg >= EFFECTIVE_CIN_MIN_JKG;
    };
    for (const ParcelResult* parcel : lifted) {
        for (std::size_t c = 0; parcel && c < candidates.size(); ++c) {
            if (environment[candidates[c]].pressureHpa == parcel->startPressureHpa) known[c] = meets(*parcel) ? 1 : 0;
        }
    }
    const auto inflow = [&](std::size_t c) {
        if (known[c] < 0) {
            const std::size_t k = candidates[c];
            const ParcelResult parcel = liftParcel(ParcelKind::SurfaceBased, environment[k].temperatureC,
                                                   environment[k].dewpointC, all.subspan(k), false);
            known[c] = meets(parcel) ? 1 : 0;
        }
        return known[c] == 1;
    };
    // The first candidate after `from` whose answer is `wanted`, stepping
    // EFFECTIVE_STEP_HPA and bisecting back; candidates.size() when none (or,
    // while seeking the bottom, none in the search's depth).
    const double lowestBottomHpa = environment[candidates.front()].pressureHpa - EFFECTIVE_SEARCH_DEPTH_HPA;
    const auto firstWith = [&](std::size_t from, bool wanted, bool bounded) {
        std::size_t last = from;  // its answer is !wanted (or it is the start)
        for (std::size_t c = from; c < candidates.size(); ++c) {
            const double p = environment[candidates[c]].pressureHpa;
            if (bounded && p < lowestBottomHpa) break;
            const bool step = c == from || c + 1 == candidates.size() ||
                              p <= environment[candidates[last]].pressureHpa - EFFECTIVE_STEP_HPA;
            if (!step) continue;
            if (inflow(c) != wanted) {
                last = c;
                continue;
            }
            std::size_t lo = last, hi = c;  // lo: !wanted (unless lo == hi), hi: wanted
            while (hi > lo + 1) {
                const std::size_t mid = lo + (hi - lo) / 2;
                (inflow(mid) == wanted ? hi : lo) = mid;
            }
            return hi;
        }
        return candidates.size();
    };
    const std::size_t bottom = firstWith(0, true, true);
    if (bottom == candidates.size()) return layer;
    const std::size_t afterTop = firstWith(bottom, false, false);
    layer.found = true;
    layer.bottomAglM = environment[candidates[bottom]].heightAglM;
    layer.topAglM = environment[candidates[afterTop - 1]].heightAglM;
    return layer;
}

std::optional<double> speedMs(const std::optional<WindVector>& windKt) {
    if (!windKt) return std::nullopt;
    return windSpeed(*windKt) * MS_PER_KT;
}

void analyseEffectiveLayer(SoundingAnalysis& a, const std::vector<ParcelEnvironmentLevel>& environment,
                           const std::vector<HeightWind>& winds) {
    if (!a.mu) return;
    const EffectiveLayer layer = effectiveLayer(environment, *a.mu, {a.sb ? &*a.sb : nullptr, &*a.mu});
    if (!layer.found) {
        // No layer feeds a storm: its helicity and bulk wind difference are nil.
        a.effectiveSrhM2s2 = 0.0;
        a.effectiveShearKt = 0.0;
        return;
    }
    a.effectiveBottomAglM = layer.bottomAglM;
    a.effectiveTopAglM = layer.topAglM;
    if (a.bunkersRightKt) {
        a.effectiveSrhM2s2 = stormRelativeHelicityM2s2(winds, layer.bottomAglM, layer.topAglM, *a.bunkersRightKt);
    }
    // The effective bulk wind difference: from the layer's bottom to half-way
    // between it and the most-unstable parcel's EL (Thompson et al. 2007).
    if (a.mu->elHeightAglM && *a.mu->elHeightAglM > layer.bottomAglM) {
        const double top = layer.bottomAglM + 0.5 * (*a.mu->elHeightAglM - layer.bottomAglM);
        if (const std::optional<WindVector> shear = bulkShear(winds, layer.bottomAglM, top)) {
            a.effectiveShearKt = windSpeed(*shear);
        }
    }
}

void analyseComposites(SoundingAnalysis& a) {
    using Value = std::optional<double>;
    const auto cape = [](const std::optional<ParcelResult>& p) { return p ? Value(p->capeJkg) : std::nullopt; };
    const auto cin = [](const std::optional<ParcelResult>& p) { return p ? Value(p->cinJkg) : std::nullopt; };
    const auto lcl = [](const std::optional<ParcelResult>& p) { return p ? p->lclHeightAglM : std::nullopt; };
    const Value effectiveShearMs = a.effectiveShearKt ? Value(*a.effectiveShearKt * MS_PER_KT) : std::nullopt;
    std::optional<bool> baseAtGround;
    if (a.mu) baseAtGround = a.effectiveBottomAglM && *a.effectiveBottomAglM == 0.0;
    a.stpCin = stpEffective(cape(a.ml), lcl(a.ml), cin(a.ml), a.effectiveSrhM2s2, effectiveShearMs, baseAtGround);
    a.stpFixed = stpFixedLayer(cape(a.sb), lcl(a.sb), a.srh01M2s2, speedMs(a.shear06Kt));
    a.scp = scpEffective(cape(a.mu), a.effectiveSrhM2s2, effectiveShearMs);
    a.ship = significantHail(cape(a.mu), a.mu ? Value(a.mu->mixingRatioGkg) : std::nullopt, a.lapseRate700500CPerKm,
                             a.t500C, speedMs(a.shear06Kt), a.freezingLevelAglM);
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
        AnalysisLevel level{row.pressureHpa,
                            MISSING,
                            row.temperatureC,
                            row.dewpointC,
                            virtualC(row.pressureHpa, row.temperatureC, row.dewpointC),
                            std::nullopt,
                            row.line};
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
    analyseTemperatures(a);
    analyseEffectiveLayer(a, environment, winds);
    analyseComposites(a);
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
