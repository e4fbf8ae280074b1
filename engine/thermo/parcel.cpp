#include "thermo/parcel.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "thermo/sounding_rows.hpp"
#include "thermo/thermodynamics.hpp"

namespace ventolux {

namespace {

// Sub-levels of the buoyancy integral are at most this far apart in ln p.
constexpr double MAX_STEP_LNP = 0.005;

// Mixing ratio of air whose dewpoint is td (never above its temperature t).
double mixingRatioFromDewpoint(double pressureHpa, double temperatureK, double dewpointK) {
    return mixingRatio(saturationVapourPressureHpa(std::min(dewpointK, temperatureK)), pressureHpa);
}

// The environment's virtual temperature, K; a missing dewpoint is dry air.
double environmentVirtualK(const ParcelEnvironmentLevel& level) {
    return virtualTemperatureFromDewpointK(kelvin(level.temperatureC), kelvin(level.dewpointC), level.pressureHpa);
}

struct ParcelState {
    double temperatureK;
    double virtualK;
};

// The lifted parcel: dry adiabat to the condensation level, pseudo-adiabat
// above. Asked for its state at falling pressures only, so the pseudo-adiabat
// is integrated once, piece by piece, as the ascent goes up.
class LiftedParcel {
public:
    LiftedParcel(double pressureHpa, double temperatureK, double dewpointK)
        : startHpa_(pressureHpa),
          startK_(temperatureK),
          mixingRatio_(mixingRatioFromDewpoint(pressureHpa, temperatureK, dewpointK)),
          lcl_(liftingCondensationLevel(pressureHpa, temperatureK, dewpointK)),
          saturatedHpa_(lcl_.pressureHpa),
          saturatedK_(lcl_.temperatureK) {}

    ParcelState at(double pressureHpa) {
        if (pressureHpa >= lcl_.pressureHpa) {
            const double t = dryAdiabatTemperatureK(startK_, startHpa_, pressureHpa);
            return {t, virtualTemperatureK(t, mixingRatio_)};
        }
        saturatedK_ = pseudoAdiabatTemperatureK(saturatedK_, saturatedHpa_, pressureHpa);
        saturatedHpa_ = pressureHpa;
        return {saturatedK_, virtualTemperatureK(saturatedK_, saturationMixingRatio(saturatedK_, pressureHpa))};
    }

    double mixingRatio() const { return mixingRatio_; }
    const CondensationLevel& lcl() const { return lcl_; }

private:
    double startHpa_;
    double startK_;
    double mixingRatio_;  // conserved below the condensation level
    CondensationLevel lcl_;
    double saturatedHpa_;  // where the pseudo-adiabat has been followed to
    double saturatedK_;
};

double buoyancy(double parcelVirtualK, double environmentVirtualK) {
    return G * (parcelVirtualK - environmentVirtualK) / environmentVirtualK;
}

// The positive and negative areas of a sub-layer of thickness dz whose
// buoyancy goes linearly from b1 to b2 (m/s^2), J/kg, and where in it
// (share 0..1 of the sub-layer) the buoyancy crosses zero.
struct SubLayerAreas {
    double positive = 0.0;
    double negative = 0.0;  // <= 0
    double crossing = 0.0;
};

SubLayerAreas areas(double b1, double b2, double dz) {
    SubLayerAreas a;
    if (b1 >= 0.0 && b2 >= 0.0) {
        a.positive = 0.5 * (b1 + b2) * dz;
    } else if (b1 <= 0.0 && b2 <= 0.0) {
        a.negative = 0.5 * (b1 + b2) * dz;
    } else {
        a.crossing = b1 / (b1 - b2);
        const double first = 0.5 * b1 * a.crossing * dz;
        const double second = 0.5 * b2 * (1.0 - a.crossing) * dz;
        a.positive = std::max(first, second);
        a.negative = std::min(first, second);
    }
    // With a dz that rises the areas have their signs. Values no atmosphere
    // has (a vapour pressure at or above the pressure, so a meaningless
    // mixing ratio, virtual temperature and thickness) can break that or
    // give numbers that are not finite: such a sub-layer adds nothing.
    if (!(std::isfinite(a.positive) && a.positive >= 0.0)) a.positive = 0.0;
    if (!(std::isfinite(a.negative) && a.negative <= 0.0)) a.negative = 0.0;
    return a;
}

// A layer in which the parcel is buoyant, from where its buoyancy turns
// positive to where it turns negative again (open: still buoyant at the top).
struct BuoyantLayer {
    double bottomHpa, bottomM;
    double topHpa = 0.0, topM = 0.0;
    bool open = true;
    double energy = 0.0;
    double negativeBelow = 0.0;  // the negative area from the start to its bottom
};

// Height within a layer at share w of its depth in ln p: the hypsometric
// shape of the layer (Tv linear in ln p), scaled to its thickness.
double heightInLayer(double bottomM, double topM, double bottomVirtualK, double topVirtualK, double w) {
    const double meanVirtualK = 0.5 * (bottomVirtualK + topVirtualK);
    const double rise = (bottomVirtualK * w + 0.5 * (topVirtualK - bottomVirtualK) * w * w) / meanVirtualK;
    return bottomM + (topM - bottomM) * rise;
}

std::size_t firstWithDewpoint(std::span<const ParcelEnvironmentLevel> environment) {
    std::size_t k = 0;
    while (k < environment.size() && isMissing(environment[k].dewpointC)) ++k;
    return k;
}

double dewpointFromMixingRatioC(double mixingRatioKgKg, double pressureHpa) {
    const double e = mixingRatioKgKg * pressureHpa / (EPSILON + mixingRatioKgKg);
    return celsius(dewpointFromVapourPressureK(e));
}

}  // namespace

ParcelResult liftParcel(ParcelKind kind, double startTemperatureC, double startDewpointC,
                        std::span<const ParcelEnvironmentLevel> environment, bool keepTrace) {
    ParcelResult result;
    result.kind = kind;
    if (environment.empty()) return result;
    const ParcelEnvironmentLevel& start = environment.front();
    result.startPressureHpa = start.pressureHpa;
    result.startHeightAglM = start.heightAglM;
    result.startTemperatureC = startTemperatureC;
    result.startDewpointC = startDewpointC;

    LiftedParcel parcel(start.pressureHpa, kelvin(startTemperatureC), kelvin(startDewpointC));
    result.mixingRatioGkg = 1000.0 * parcel.mixingRatio();
    const double lclHpa = parcel.lcl().pressureHpa;
    result.lclPressureHpa = lclHpa;
    if (lclHpa >= start.pressureHpa) result.lclHeightAglM = start.heightAglM;

    double environmentK = environmentVirtualK(start);
    ParcelState state = parcel.at(start.pressureHpa);
    double lastBuoyancy = buoyancy(state.virtualK, environmentK);
    double lastHeightM = start.heightAglM;
    double lastLnp = std::log(start.pressureHpa);
    if (keepTrace) {
        result.trace.reserve(environment.size() * 2);
        result.trace.push_back({start.pressureHpa, start.heightAglM, celsius(state.temperatureK),
                                celsius(state.virtualK), celsius(environmentK)});
    }

    double cape = 0.0;
    double negative = 0.0;
    std::vector<BuoyantLayer> layers;
    if (lastBuoyancy > 0.0) layers.push_back({start.pressureHpa, start.heightAglM});

    double belowVirtualK = environmentK;
    for (std::size_t k = 0; k + 1 < environment.size(); ++k) {
        const ParcelEnvironmentLevel& below = environment[k];
        const ParcelEnvironmentLevel& above = environment[k + 1];
        const double aboveVirtualK = environmentVirtualK(above);
        const double lnBelow = std::log(below.pressureHpa);
        const double depthLnp = lnBelow - std::log(above.pressureHpa);
        if (!result.lclHeightAglM && lclHpa < below.pressureHpa && lclHpa >= above.pressureHpa) {
            const double w = (lnBelow - std::log(lclHpa)) / depthLnp;
            result.lclHeightAglM = heightInLayer(below.heightAglM, above.heightAglM, belowVirtualK, aboveVirtualK, w);
        }
        const int steps = std::max(1, static_cast<int>(std::ceil(depthLnp / MAX_STEP_LNP)));
        for (int j = 1; j <= steps; ++j) {
            const double w = static_cast<double>(j) / steps;  // share of the layer's depth in ln p
            const double envK = belowVirtualK + (aboveVirtualK - belowVirtualK) * w;
            const double heightM = heightInLayer(below.heightAglM, above.heightAglM, belowVirtualK, aboveVirtualK, w);
            const double lnp = lnBelow - depthLnp * w;
            const double pressureHpa = std::exp(lnp);
            state = parcel.at(pressureHpa);
            const double b = buoyancy(state.virtualK, envK);
            const SubLayerAreas a = areas(lastBuoyancy, b, heightM - lastHeightM);
            const double crossingM = lastHeightM + (heightM - lastHeightM) * a.crossing;
            const double crossingHpa = std::exp(lastLnp + (lnp - lastLnp) * a.crossing);
            if (lastBuoyancy > 0.0 && b <= 0.0) {  // a buoyant layer ends
                layers.back().energy += a.positive;
                layers.back().open = false;
                layers.back().topHpa = b == 0.0 ? pressureHpa : crossingHpa;
                layers.back().topM = b == 0.0 ? heightM : crossingM;
                negative += a.negative;
            } else if (lastBuoyancy <= 0.0 && b > 0.0) {  // one begins
                negative += a.negative;
                const bool atStart = lastBuoyancy == 0.0;
                layers.push_back({atStart ? std::exp(lastLnp) : crossingHpa, atStart ? lastHeightM : crossingM});
                layers.back().negativeBelow = negative;
                layers.back().energy += a.positive;
            } else {
                negative += a.negative;
                if (b > 0.0) layers.back().energy += a.positive;
            }
            cape += a.positive;
            if (keepTrace) {
                result.trace.push_back({j == steps ? above.pressureHpa : pressureHpa, heightM,
                                        celsius(state.temperatureK), celsius(state.virtualK), celsius(envK)});
            }
            lastBuoyancy = b;
            lastHeightM = heightM;
            lastLnp = lnp;
        }
        belowVirtualK = aboveVirtualK;
    }
    result.capeJkg = cape;

    // The free-convection layer: the buoyant layer reaching above the LCL
    // with the most positive area.
    const BuoyantLayer* chosen = nullptr;
    for (const BuoyantLayer& layer : layers) {
        const bool reachesAboveLcl = layer.open || layer.topHpa < lclHpa;
        if (reachesAboveLcl && layer.energy > 0.0 && (!chosen || layer.energy > chosen->energy)) chosen = &layer;
    }
    if (chosen) {
        result.cinJkg = chosen->negativeBelow;
        if (chosen->bottomHpa > lclHpa) {
            result.lfcPressureHpa = lclHpa;
            result.lfcHeightAglM = result.lclHeightAglM;
        } else {
            result.lfcPressureHpa = chosen->bottomHpa;
            result.lfcHeightAglM = chosen->bottomM;
        }
        if (!chosen->open) {
            result.elPressureHpa = chosen->topHpa;
            result.elHeightAglM = chosen->topM;
        }
    }
    return result;
}

std::optional<ParcelResult> surfaceBasedParcel(std::span<const ParcelEnvironmentLevel> environment) {
    const std::size_t k = firstWithDewpoint(environment);
    if (k == environment.size()) return std::nullopt;
    return liftParcel(ParcelKind::SurfaceBased, environment[k].temperatureC, environment[k].dewpointC,
                      environment.subspan(k));
}

std::optional<ParcelResult> mixedLayerParcel(std::span<const ParcelEnvironmentLevel> environment) {
    const std::size_t first = firstWithDewpoint(environment);
    if (first == environment.size()) return std::nullopt;
    const double bottomHpa = environment[first].pressureHpa;
    const double topHpa = bottomHpa - MIXED_LAYER_DEPTH_HPA;
    // At a pressure so absurd that 100 hPa is lost in its rounding (a file's
    // 9E60) there is no layer to mix.
    if (!(topHpa < bottomHpa)) return std::nullopt;
    // Potential temperature and mixing ratio at the rows with a dewpoint,
    // averaged over pressure by the trapezoidal rule, the layer's top
    // interpolated linearly in ln p between the rows around it.
    struct Point {
        double p, theta, r;
    };
    const auto pointOf = [](const ParcelEnvironmentLevel& level) {
        const double t = kelvin(level.temperatureC);
        return Point{level.pressureHpa, potentialTemperatureK(t, level.pressureHpa),
                     mixingRatioFromDewpoint(level.pressureHpa, t, kelvin(level.dewpointC))};
    };
    double thetaSum = 0.0;
    double rSum = 0.0;
    Point last = pointOf(environment[first]);
    bool reachedTop = false;
    for (std::size_t k = first + 1; k < environment.size() && !reachedTop; ++k) {
        if (isMissing(environment[k].dewpointC)) continue;
        Point next = pointOf(environment[k]);
        if (next.p <= topHpa) {
            const double w = std::log(last.p / topHpa) / std::log(last.p / next.p);
            next = {topHpa, last.theta + (next.theta - last.theta) * w, last.r + (next.r - last.r) * w};
            reachedTop = true;
        }
        thetaSum += 0.5 * (last.theta + next.theta) * (last.p - next.p);
        rSum += 0.5 * (last.r + next.r) * (last.p - next.p);
        last = next;
    }
    if (!reachedTop) return std::nullopt;
    const double meanTheta = thetaSum / MIXED_LAYER_DEPTH_HPA;
    const double meanR = rSum / MIXED_LAYER_DEPTH_HPA;
    // Where a file's dewpoint presses harder than its air (20 C at 8 hPa) the
    // mixing ratio turns negative or infinite: such a layer has no mean
    // vapour to lift.
    if (!(std::isfinite(meanR) && meanR > 0.0)) return std::nullopt;
    const double startC = celsius(meanTheta * std::pow(bottomHpa / 1000.0, KAPPA));
    return liftParcel(ParcelKind::MixedLayer, startC, dewpointFromMixingRatioC(meanR, bottomHpa),
                      environment.subspan(first));
}

std::optional<ParcelResult> mostUnstableParcel(std::span<const ParcelEnvironmentLevel> environment) {
    const std::size_t first = firstWithDewpoint(environment);
    if (first == environment.size()) return std::nullopt;
    const double lowestHpa = environment[first].pressureHpa - MOST_UNSTABLE_DEPTH_HPA;
    std::size_t best = first;
    double bestThetaE = -1.0;
    for (std::size_t k = first; k < environment.size() && environment[k].pressureHpa >= lowestHpa; ++k) {
        const ParcelEnvironmentLevel& level = environment[k];
        if (isMissing(level.dewpointC)) continue;
        const double thetaE =
            equivalentPotentialTemperatureK(level.pressureHpa, kelvin(level.temperatureC), kelvin(level.dewpointC));
        if (thetaE > bestThetaE) {
            bestThetaE = thetaE;
            best = k;
        }
    }
    return liftParcel(ParcelKind::MostUnstable, environment[best].temperatureC, environment[best].dewpointC,
                      environment.subspan(best));
}

}  // namespace ventolux
