#include "thermo/thermodynamics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ventolux {

namespace {
// Coefficients of Bolton's eq. 10 and 15.
constexpr double BOLTON_ES0_HPA = 6.112;
constexpr double BOLTON_A = 17.67;
constexpr double BOLTON_B_C = 243.5;
constexpr double BOLTON_LCL_OFFSET_K = 56.0;
constexpr double BOLTON_LCL_SCALE = 800.0;
}  // namespace

double saturationVapourPressureHpa(double temperatureK) {
    const double tc = temperatureK - ZERO_CELSIUS_K;
    // The formula falls to 0 as tc nears its pole at -243.5 C and blows up
    // beyond it: air that cold (a parcel lifted from an absurd 9E60 hPa, a
    // dewpoint misread as -2710 C) holds no vapour.
    if (!(tc > -BOLTON_B_C)) return 0.0;
    return BOLTON_ES0_HPA * std::exp(BOLTON_A * tc / (tc + BOLTON_B_C));
}

double dewpointFromVapourPressureK(double vapourPressureHpa) {
    const double x = std::log(vapourPressureHpa / BOLTON_ES0_HPA);
    return ZERO_CELSIUS_K + BOLTON_B_C * x / (BOLTON_A - x);
}

double mixingRatio(double vapourPressureHpa, double pressureHpa) {
    return EPSILON * vapourPressureHpa / (pressureHpa - vapourPressureHpa);
}

double saturationMixingRatio(double temperatureK, double pressureHpa) {
    return mixingRatio(saturationVapourPressureHpa(temperatureK), pressureHpa);
}

double virtualTemperatureK(double temperatureK, double mixingRatio) {
    return temperatureK * (1.0 + mixingRatio / EPSILON) / (1.0 + mixingRatio);
}

double dryAdiabatTemperatureK(double startK, double startHpa, double pressureHpa) {
    return startK * std::pow(pressureHpa / startHpa, KAPPA);
}

double virtualTemperatureFromDewpointK(double temperatureK, double dewpointK, double pressureHpa) {
    if (std::isnan(dewpointK)) return temperatureK;
    const double td = std::min(dewpointK, temperatureK);
    return virtualTemperatureK(temperatureK, mixingRatio(saturationVapourPressureHpa(td), pressureHpa));
}

double latentHeatOfVaporisation(double temperatureK) { return LV - LV_SLOPE * (temperatureK - ZERO_CELSIUS_K); }

double potentialTemperatureK(double temperatureK, double pressureHpa) {
    return dryAdiabatTemperatureK(temperatureK, pressureHpa, 1000.0);
}

CondensationLevel liftingCondensationLevel(double pressureHpa, double temperatureK, double dewpointK) {
    const double td = std::min(dewpointK, temperatureK);
    const double tl =
        1.0 / (1.0 / (td - BOLTON_LCL_OFFSET_K) + std::log(temperatureK / td) / BOLTON_LCL_SCALE) + BOLTON_LCL_OFFSET_K;
    // A saturated parcel is at its condensation level already; the formula
    // gives TL = T there up to rounding, which must not move pL off p.
    if (td == temperatureK) return {pressureHpa, temperatureK};
    return {pressureHpa * std::pow(tl / temperatureK, 1.0 / KAPPA), tl};
}

double pseudoAdiabatLapseK(double temperatureK, double pressureHpa) {
    const double t = temperatureK;
    const double rs = saturationMixingRatio(t, pressureHpa);
    const double lv = latentHeatOfVaporisation(t);
    const double numerator = (1.0 + rs / EPSILON) * (RD * t + lv * rs);
    const double denominator = CP + rs * CPV + lv * lv * rs * (EPSILON + rs) / (RD * t * t);
    return numerator / denominator;
}

double pseudoAdiabatTemperatureK(double startK, double startHpa, double endHpa) {
    const double lnStart = std::log(startHpa);
    const double span = std::log(endHpa) - lnStart;
    // No pressure to follow (NaN, 0 or negative): no temperature either.
    if (!std::isfinite(span)) return std::numeric_limits<double>::quiet_NaN();
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(span) / PSEUDO_ADIABAT_MAX_STEP)));
    const double h = span / steps;
    // The lapse is a function of T and p; p = exp(ln p) at each stage.
    const auto lapse = [](double t, double lnp) { return pseudoAdiabatLapseK(t, std::exp(lnp)); };
    double t = startK;
    for (int i = 0; i < steps; ++i) {
        const double x = lnStart + i * h;
        const double k1 = lapse(t, x);
        const double k2 = lapse(t + 0.5 * h * k1, x + 0.5 * h);
        const double k3 = lapse(t + 0.5 * h * k2, x + 0.5 * h);
        const double k4 = lapse(t + h * k3, x + h);
        t += h * (k1 + 2.0 * k2 + 2.0 * k3 + k4) / 6.0;
    }
    return t;
}

double equivalentPotentialTemperatureK(double pressureHpa, double temperatureK, double dewpointK) {
    const double td = std::min(dewpointK, temperatureK);
    const double rGkg = 1000.0 * mixingRatio(saturationVapourPressureHpa(td), pressureHpa);
    const double tl = liftingCondensationLevel(pressureHpa, temperatureK, td).temperatureK;
    return temperatureK * std::pow(1000.0 / pressureHpa, 0.2854 * (1.0 - 0.28e-3 * rGkg)) *
           std::exp((3.376 / tl - 0.00254) * rGkg * (1.0 + 0.81e-3 * rGkg));
}

double hypsometricThicknessM(double meanVirtualTemperatureK, double bottomHpa, double topHpa) {
    return RD / G * meanVirtualTemperatureK * std::log(bottomHpa / topHpa);
}

}  // namespace ventolux
