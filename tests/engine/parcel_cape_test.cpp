#include "thermo/parcel_cape.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "thermo/thermodynamics.hpp"

namespace ventolux {
namespace {

SoundingRow row(double pressureHpa, double heightM, double temperatureC, double dewpointC) {
    SoundingRow r;
    r.pressureHpa = pressureHpa;
    r.heightM = heightM;
    r.temperatureC = temperatureC;
    r.dewpointC = dewpointC;
    r.directionDeg = 270.0;
    r.speedKt = 20.0;
    return r;
}

// ---------------------------------------------------------------------------
// Dry parcels, integrated by hand.
//
// With the surface dewpoint at -90 deg C the parcel's mixing ratio is 1e-7
// (virtual temperature 2e-5 K above the temperature) and its condensation
// level lies above 150 hPa, so up to 200 hPa it follows the dry adiabat
// T_p = T0 exp(-KAPPA x), x = ln(p0 / p). Rows above the surface carry no
// dewpoint (dry air, Tv = T) and no height, so every layer's thickness is
// hypsometric, dz = RD T_e dx / g, and
//   CAPE = RD x integral of (T_p - T_e)+ dx,
// with T_e linear in x between the rows. On a layer from (a, Ta) to (b, Tb)
// T_p - T_e is convex, so it is negative on at most one interval, found by
// bisection; the rest integrates in closed form.

constexpr double DRY_DEWPOINT_C = -90.0;

struct EnvironmentPoint {
    double pressureHpa;
    double temperatureC;
};

double positivePartOnLayer(double t0K, double a, double ta, double b, double tb) {
    const double slope = (tb - ta) / (b - a);
    const auto excess = [&](double x) { return t0K * std::exp(-KAPPA * x) - (ta + slope * (x - a)); };
    const auto integral = [&](double u, double v) {
        const double parcel = t0K * (std::exp(-KAPPA * u) - std::exp(-KAPPA * v)) / KAPPA;
        const double environment = 0.5 * ((ta + slope * (u - a)) + (ta + slope * (v - a))) * (v - u);
        return parcel - environment;
    };
    // The minimum of the convex excess: where -KAPPA T0 exp(-KAPPA x) = slope.
    double lowest = slope < 0.0 ? std::log(-KAPPA * t0K / slope) / KAPPA : b;
    lowest = std::clamp(lowest, a, b);
    if (excess(lowest) >= 0.0) return integral(a, b);
    const auto root = [&](double positiveEnd, double negativeEnd) {
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (positiveEnd + negativeEnd);
            (excess(mid) > 0.0 ? positiveEnd : negativeEnd) = mid;
        }
        return 0.5 * (positiveEnd + negativeEnd);
    };
    double area = 0.0;
    if (excess(a) > 0.0) area += integral(a, root(a, lowest));
    if (excess(b) > 0.0) area += integral(root(b, lowest), b);
    return area;
}

double handWorkedDryCape(const std::vector<EnvironmentPoint>& points) {
    const double p0 = points.front().pressureHpa;
    const double t0K = kelvin(points.front().temperatureC);
    double area = 0.0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        area += positivePartOnLayer(t0K, std::log(p0 / points[k].pressureHpa), kelvin(points[k].temperatureC),
                                    std::log(p0 / points[k + 1].pressureHpa), kelvin(points[k + 1].temperatureC));
    }
    return RD * area;
}

std::vector<SoundingRow> drySounding(const std::vector<EnvironmentPoint>& points) {
    std::vector<SoundingRow> rows;
    for (const EnvironmentPoint& p : points) rows.push_back(row(p.pressureHpa, MISSING, p.temperatureC, MISSING));
    rows.front().dewpointC = DRY_DEWPOINT_C;
    return rows;
}

struct DryCase {
    const char* name;
    std::vector<EnvironmentPoint> points;
    double handWorkedJPerKg;  // the integral above, rounded, as a check on the check
};

TEST(ParcelCape, DryParcelsMatchTheIntegralByHand) {
    const DryCase cases[] = {
        // One superadiabatic layer: buoyant all the way. By hand,
        // 287.04 x (303.15 (1 - 0.5^KAPPA) / KAPPA - (303.15 + 240) / 2 x ln 2)
        // = 287.04 x (190.645 - 188.238) = 691 J/kg.
        {"superadiabatic", {{1000, 30}, {500, -33.15}}, 691},
        // Warmer than the parcel at 850 hPa, colder at 700 and 500 hPa: a
        // buoyant layer near the ground, then a negative one, then none.
        {"buoyant below a stable layer", {{1000, 30}, {850, 12}, {700, 5}, {500, -10}}, 0},
        // The same with a cold layer at 300 hPa: buoyant again aloft. The
        // negative layer between is not subtracted.
        {"buoyant, stable, buoyant", {{1000, 30}, {850, 12}, {700, 5}, {500, -10}, {300, -62}}, 0},
        // A capping inversion at the ground: CAPE is that above the cap.
        {"capped", {{1000, 20}, {950, 24}, {700, -20}, {500, -45}, {300, -75}}, 0},
    };
    for (const DryCase& c : cases) {
        const double expected = handWorkedDryCape(c.points);
        if (c.handWorkedJPerKg != 0) {
            EXPECT_NEAR(expected, c.handWorkedJPerKg, 0.5) << c.name;
        }
        const std::optional<double> cape = surfaceBasedCape(drySounding(c.points));
        ASSERT_TRUE(cape.has_value()) << c.name;
        // The engine's sub-levels are 0.005 apart in ln p: its trapezoidal
        // sum is within 0.05 % of the integral (plus 0.01 J/kg for the
        // parcel's trace of vapour).
        EXPECT_NEAR(*cape, expected, 0.0005 * expected + 0.01) << c.name;
        EXPECT_GT(*cape, 10.0) << c.name;
    }
}

TEST(ParcelCape, NegativeLayersAreNotSubtracted) {
    // The capped case: the signed integral (the positive area less the
    // inversion's negative one) is clearly smaller than the CAPE.
    const std::vector<EnvironmentPoint> capped = {{1000, 20}, {950, 24}, {700, -20}, {500, -45}, {300, -75}};
    const double cape = *surfaceBasedCape(drySounding(capped));
    double signedArea = 0.0;
    const double t0K = kelvin(20.0);
    const int n = 200000;
    const double top = std::log(1000.0 / 300.0);
    for (int i = 0; i < n; ++i) {
        const double x = (i + 0.5) * top / n;
        const double p = 1000.0 * std::exp(-x);
        std::size_t k = 0;
        while (capped[k + 1].pressureHpa > p) ++k;
        const double xa = std::log(1000.0 / capped[k].pressureHpa);
        const double xb = std::log(1000.0 / capped[k + 1].pressureHpa);
        const double te = kelvin(capped[k].temperatureC) +
                          (capped[k + 1].temperatureC - capped[k].temperatureC) * (x - xa) / (xb - xa);
        signedArea += (t0K * std::exp(-KAPPA * x) - te) * top / n;
    }
    EXPECT_LT(RD * signedArea, cape - 50.0);
}

TEST(ParcelCape, NoBuoyantLayerGivesZero) {
    // A moist surface parcel in an isothermal atmosphere is colder than it
    // everywhere above the ground.
    std::vector<SoundingRow> rows;
    for (double p = 1000.0; p >= 200.0; p -= 50.0) rows.push_back(row(p, MISSING, 20.0, 5.0));
    rows.front().dewpointC = 15.0;
    EXPECT_EQ(surfaceBasedCape(rows), 0.0);
    // A single row with all values has nothing above it.
    EXPECT_EQ(surfaceBasedCape({row(1000.0, 100.0, 30.0, 25.0)}), 0.0);
}

TEST(ParcelCape, NoParcelWithoutPressureTemperatureAndDewpoint) {
    struct Case {
        const char* name;
        std::vector<SoundingRow> rows;
    };
    std::vector<SoundingRow> windsOnly;
    for (double p = 1000.0; p >= 400.0; p -= 100.0) windsOnly.push_back(row(p, MISSING, MISSING, MISSING));
    std::vector<SoundingRow> noDewpoint;
    for (double p = 1000.0; p >= 400.0; p -= 100.0) {
        noDewpoint.push_back(row(p, MISSING, 30.0 - 0.1 * (1000 - p), MISSING));
    }
    const Case cases[] = {
        {"no rows", {}},
        {"winds only", windsOnly},
        {"temperatures without dewpoints", noDewpoint},
        {"a dewpoint without a temperature", {row(1000.0, 0.0, MISSING, 20.0), row(900.0, MISSING, 15.0, MISSING)}},
    };
    for (const Case& c : cases) EXPECT_EQ(surfaceBasedCape(c.rows), std::nullopt) << c.name;
}

// ---------------------------------------------------------------------------
// The Weisman and Klemp (1982) analytic sounding (Mon. Wea. Rev. 110,
// 504-520): theta = 300 + 43 (z / 12 km)^1.25 K up to the tropopause at
// 12 km (213 K), theta = 343 exp(g (z - 12 km) / (CP 213 K)) above;
// relative humidity 1 - 0.75 (z / 12 km)^1.25 (0.25 above 12 km), the
// mixing ratio capped at qv0 = 14 g/kg; 1000 hPa at the ground. Pressure by
// integrating the hydrostatic equation upwards in 1 m steps (midpoint rule).

struct WeismanKlempLevel {
    double pressureHpa, heightM, temperatureK, mixingRatio;
};

WeismanKlempLevel weismanKlempAt(double z, double pressureHpa) {
    constexpr double TROPOPAUSE_M = 12000.0;
    const double s = std::pow(std::min(z, TROPOPAUSE_M) / TROPOPAUSE_M, 1.25);
    const double theta = z <= TROPOPAUSE_M ? 300.0 + 43.0 * s : 343.0 * std::exp(G * (z - TROPOPAUSE_M) / (CP * 213.0));
    const double relativeHumidity = z <= TROPOPAUSE_M ? 1.0 - 0.75 * s : 0.25;
    const double t = theta * std::pow(pressureHpa / 1000.0, KAPPA);
    const double r = std::min(0.014, relativeHumidity * saturationMixingRatio(t, pressureHpa));
    return {pressureHpa, z, t, r};
}

std::vector<SoundingRow> weismanKlempSounding(double rowSpacingM, double topM) {
    std::vector<SoundingRow> rows;
    double lnp = std::log(1000.0);
    const double step = 1.0;
    for (double z = 0.0;; z += step) {
        if (std::fmod(z, rowSpacingM) == 0.0) {
            const WeismanKlempLevel level = weismanKlempAt(z, std::exp(lnp));
            const double e = level.mixingRatio * level.pressureHpa / (EPSILON + level.mixingRatio);
            rows.push_back(row(level.pressureHpa, z, level.temperatureK - ZERO_CELSIUS_K,
                               dewpointFromVapourPressureK(e) - ZERO_CELSIUS_K));
        }
        if (z >= topM) break;
        const auto slope = [](double zz, double lp) {
            const WeismanKlempLevel l = weismanKlempAt(zz, std::exp(lp));
            return -G / (RD * virtualTemperatureK(l.temperatureK, l.mixingRatio));
        };
        lnp += step * slope(z + 0.5 * step, lnp + 0.5 * step * slope(z, lnp));
    }
    return rows;
}

// The same CAPE by other means: the parcel's temperature above its
// condensation level from Bolton's eq. 39 (its equivalent potential
// temperature kept, solved for T by bisection), the environment's virtual
// temperature linear in ln p between the rows, and the integral
// RD x integral of (Tv_p - Tv_e)+ d ln p (the hypsometric heights) by the
// midpoint rule on 20000 intervals.
double boltonThetaE(double p, double t, double td) {
    const double e = saturationVapourPressureHpa(td);
    const double r = mixingRatio(e, p);
    const double tl = liftingCondensationLevel(p, t, td).temperatureK;
    return t * std::pow(1000.0 / (p - e), 0.2854) * std::pow(t / tl, 0.28 * r) *
           std::exp((3036.0 / tl - 1.78) * r * (1.0 + 0.448 * r));
}

double capeByBoltonThetaE(const std::vector<SoundingRow>& rows) {
    const SoundingRow& start = rows.front();
    const double p0 = start.pressureHpa;
    const double t0 = kelvin(start.temperatureC);
    const double td0 = kelvin(start.dewpointC);
    const double r0 = saturationMixingRatio(td0, p0);
    const double thetaE = boltonThetaE(p0, t0, td0);
    const double lclHpa = liftingCondensationLevel(p0, t0, td0).pressureHpa;
    const auto parcelVirtual = [&](double p) {
        if (p >= lclHpa) return virtualTemperatureK(dryAdiabatTemperatureK(t0, p0, p), r0);
        double low = 150.0;
        double high = 320.0;
        for (int i = 0; i < 80; ++i) {
            const double mid = 0.5 * (low + high);
            (boltonThetaE(p, mid, mid) > thetaE ? high : low) = mid;
        }
        return virtualTemperatureK(low, saturationMixingRatio(low, p));
    };
    const auto environmentVirtual = [](const SoundingRow& r) {
        return virtualTemperatureK(kelvin(r.temperatureC), saturationMixingRatio(kelvin(r.dewpointC), r.pressureHpa));
    };
    const double top = std::log(p0 / rows.back().pressureHpa);
    const int n = 20000;
    double area = 0.0;
    std::size_t k = 0;
    for (int i = 0; i < n; ++i) {
        const double x = (i + 0.5) * top / n;
        const double p = p0 * std::exp(-x);
        while (rows[k + 1].pressureHpa > p) ++k;
        const double w = std::log(rows[k].pressureHpa / p) / std::log(rows[k].pressureHpa / rows[k + 1].pressureHpa);
        const double below = environmentVirtual(rows[k]);
        const double tve = below + (environmentVirtual(rows[k + 1]) - below) * w;
        area += std::max(0.0, parcelVirtual(p) - tve) * top / n;
    }
    return RD * area;
}

std::vector<SoundingRow> withoutHeights(std::vector<SoundingRow> rows, std::size_t keepEvery) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (keepEvery == 0 || i % keepEvery != 0) rows[i].heightM = MISSING;
    }
    return rows;
}

TEST(ParcelCape, WeismanKlempSounding) {
    const std::vector<SoundingRow> rows = weismanKlempSounding(250.0, 16000.0);
    ASSERT_EQ(rows.size(), 65u);
    const double reference = capeByBoltonThetaE(rows);
    const std::optional<double> cape = surfaceBasedCape(withoutHeights(rows, 0));
    ASSERT_TRUE(cape.has_value());
    // Bolton's theta_E holds along the engine's pseudo-adiabat to 0.1 K;
    // 0.1 K over the 10 km of the buoyant layer is about 1 % of CAPE.
    EXPECT_NEAR(*cape, reference, 0.01 * reference);
    // The figure usually quoted for this sounding with qv0 = 14 g/kg is
    // about 2000 to 2200 J/kg; it depends on the parcel and the ascent
    // (pseudo or reversible, with or without the virtual temperature) used.
    // This surface parcel (14 g/kg, 300 K) gives 1864 J/kg: the window below
    // only guards against gross faults, the reference above is the check.
    EXPECT_GT(*cape, 1700.0);
    EXPECT_LT(*cape, 2400.0);
}

TEST(ParcelCape, HypsometricHeightsGiveNearlyTheFileHeightsCape) {
    const std::vector<SoundingRow> rows = weismanKlempSounding(250.0, 16000.0);
    const double withFileHeights = *surfaceBasedCape(rows);
    // The file's heights come from the continuous profile, the hypsometric
    // ones from the rows' virtual temperatures linear in ln p: 250 m apart
    // the two differ by under 0.001 % here; 0.1 % is allowed.
    for (const std::size_t keepEvery : {std::size_t{0}, std::size_t{2}, std::size_t{7}}) {
        EXPECT_NEAR(*surfaceBasedCape(withoutHeights(rows, keepEvery)), withFileHeights, 0.001 * withFileHeights)
            << "heights kept on every " << keepEvery << "th row";
    }
    // The ground row without a height: it is found downwards from the first
    // row that has one.
    std::vector<SoundingRow> noGroundHeight = rows;
    noGroundHeight[0].heightM = MISSING;
    EXPECT_NEAR(*surfaceBasedCape(noGroundHeight), withFileHeights, 0.001 * withFileHeights);
    // Heights are the file's where given: stretching them stretches CAPE.
    std::vector<SoundingRow> stretched = rows;
    for (SoundingRow& r : stretched) r.heightM *= 1.1;
    EXPECT_NEAR(*surfaceBasedCape(stretched), 1.1 * withFileHeights, 1e-6 * withFileHeights);
}

TEST(ParcelCape, EnvironmentMoistureEntersThroughVirtualTemperature) {
    // The environment is compared by its virtual temperature (Doswell and
    // Rasmussen 1994): with its dewpoints removed above the ground (dry air,
    // Tv = T) it is lighter than before and the parcel more buoyant.
    const std::vector<SoundingRow> rows = weismanKlempSounding(250.0, 16000.0);
    std::vector<SoundingRow> dryAloft = rows;
    for (std::size_t i = 1; i < dryAloft.size(); ++i) dryAloft[i].dewpointC = MISSING;
    EXPECT_GT(*surfaceBasedCape(dryAloft), *surfaceBasedCape(rows) + 50.0);
}

TEST(ParcelCape, ParcelStartsAtTheFirstRowWithADewpoint) {
    std::vector<SoundingRow> rows = weismanKlempSounding(250.0, 16000.0);
    const double fromTheGround = *surfaceBasedCape(rows);
    // A row below the ground row without a dewpoint, and one without a
    // temperature between others, change nothing.
    std::vector<SoundingRow> padded = rows;
    padded.insert(padded.begin(), row(1010.0, -80.0, 35.0, MISSING));
    const double between = 0.5 * (rows[3].pressureHpa + rows[4].pressureHpa);
    padded.insert(padded.begin() + 5, row(between, MISSING, MISSING, MISSING));
    EXPECT_DOUBLE_EQ(*surfaceBasedCape(padded), fromTheGround);
}

TEST(ParcelCape, AnyRowsGiveAFiniteNonNegativeCapeOrNone) {
    std::mt19937 random(12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<SoundingRow> rows;
        double p = 1050.0 * unit(random) + 1.0;
        const int n = 1 + static_cast<int>(unit(random) * 40);
        for (int i = 0; i < n && p > 0.5; ++i) {
            const auto maybe = [&](double value) { return unit(random) < 0.2 ? MISSING : value; };
            rows.push_back(row(p, maybe(20000.0 * unit(random) - 500.0), maybe(160.0 * unit(random) - 100.0),
                               maybe(160.0 * unit(random) - 120.0)));
            p *= 0.5 + 0.5 * unit(random);
        }
        const std::optional<double> cape = surfaceBasedCape(rows);
        if (cape) {
            EXPECT_TRUE(std::isfinite(*cape)) << trial;
            EXPECT_GE(*cape, 0.0) << trial;
        }
    }
}

}  // namespace
}  // namespace ventolux
