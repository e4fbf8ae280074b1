#include "thermo/parcel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "thermo/parcel_cape.hpp"
#include "thermo/sounding_rows.hpp"
#include "thermo/thermodynamics.hpp"

namespace ventolux {
namespace {

constexpr double M = MISSING;

struct Point {
    double p, t, td;  // hPa, deg C, deg C (M: no dewpoint)
};

// The environment virtual temperature of a point, written out here:
// Tv = T (1 + r / 0.622) / (1 + r), r from Bolton's vapour pressure.
double pointVirtualK(const Point& pt) {
    const double t = kelvin(pt.t);
    if (std::isnan(pt.td)) return t;
    const double e = 6.112 * std::exp(17.67 * pt.td / (pt.td + 243.5));
    const double r = 0.622 * e / (pt.p - e);
    return t * (1.0 + r / 0.622) / (1.0 + r);
}

// Heights above the first point by the hypsometric equation, the layer's
// mean virtual temperature (what a file without heights gets).
std::vector<ParcelEnvironmentLevel> environment(const std::vector<Point>& points) {
    std::vector<ParcelEnvironmentLevel> levels;
    double z = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0) {
            const double meanTv = 0.5 * (pointVirtualK(points[k - 1]) + pointVirtualK(points[k]));
            z += 287.04 / 9.80665 * meanTv * std::log(points[k - 1].p / points[k].p);
        }
        levels.push_back({points[k].p, z, points[k].t, points[k].td});
    }
    return levels;
}

// ---------------------------------------------------------------------------
// An independent parcel: its condensation level from Bolton's eq. 15, the
// dry adiabat below it, above it the temperature that keeps Bolton's
// equivalent potential temperature (eq. 39) found by bisection; the
// environment's virtual temperature linear in ln p between the points; the
// buoyant energy R_d (Tv_p - Tv_e) d ln p (the hypsometric dz times the
// buoyancy) summed on 40000 steps in ln p. LFC, EL and CIN by their
// definitions: the buoyant layer reaching above the LCL with the most area,
// its bottom (not below the LCL), its top, the negative area below it.

double boltonThetaE(double p, double tK, double tdK) {
    const double e = 6.112 * std::exp(17.67 * (tdK - 273.15) / (tdK - 273.15 + 243.5));
    const double r = 1000.0 * 0.622 * e / (p - e);
    const double tl = tdK == tK ? tK : 1.0 / (1.0 / (tdK - 56.0) + std::log(tK / tdK) / 800.0) + 56.0;
    return tK * std::pow(1000.0 / p, 0.2854 * (1.0 - 0.28e-3 * r)) *
           std::exp((3.376 / tl - 0.00254) * r * (1.0 + 0.81e-3 * r));
}

struct Reference {
    double cape = 0.0, cin = 0.0;
    std::optional<double> lfcHpa, elHpa;
    double lclHpa = 0.0;
};

Reference referenceParcel(const std::vector<Point>& env, double t0C, double td0C) {
    const double p0 = env.front().p;
    const double t0 = kelvin(t0C);
    const double td0 = kelvin(std::min(td0C, t0C));
    const double e0 = 6.112 * std::exp(17.67 * (td0 - 273.15) / (td0 - 273.15 + 243.5));
    const double r0 = 0.622 * e0 / (p0 - e0);
    const double tl = td0 == t0 ? t0 : 1.0 / (1.0 / (td0 - 56.0) + std::log(t0 / td0) / 800.0) + 56.0;
    const double kappa = 287.04 / 1005.7;
    const double pl = p0 * std::pow(tl / t0, 1.0 / kappa);
    const double thetaE = boltonThetaE(pl, tl, tl);
    const auto parcelVirtualK = [&](double p) {
        if (p >= pl) {
            const double t = t0 * std::pow(p / p0, kappa);
            return t * (1.0 + r0 / 0.622) / (1.0 + r0);
        }
        double lo = 150.0, hi = 330.0;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            (boltonThetaE(p, mid, mid) > thetaE ? hi : lo) = mid;
        }
        const double t = 0.5 * (lo + hi);
        const double e = 6.112 * std::exp(17.67 * (t - 273.15) / (t - 273.15 + 243.5));
        const double rs = 0.622 * e / (p - e);
        return t * (1.0 + rs / 0.622) / (1.0 + rs);
    };
    const auto environmentVirtualK = [&](double p) {
        std::size_t k = 0;
        while (k + 2 < env.size() && env[k + 1].p > p) ++k;
        const double w = std::log(env[k].p / p) / std::log(env[k].p / env[k + 1].p);
        return pointVirtualK(env[k]) + (pointVirtualK(env[k + 1]) - pointVirtualK(env[k])) * w;
    };
    struct Layer {
        double bottom, top = 0.0, energy = 0.0, negativeBelow;
        bool open = true;
    };
    std::vector<Layer> layers;
    Reference ref;
    ref.lclHpa = pl;
    const int n = 40000;
    const double span = std::log(p0 / env.back().p);
    double negative = 0.0;
    double lastB = 0.0;
    for (int i = 0; i < n; ++i) {
        const double p = p0 * std::exp(-(i + 0.5) * span / n);
        const double b = parcelVirtualK(p) - environmentVirtualK(p);
        const double energy = 287.04 * b * span / n;
        if (b > 0.0) {
            if (!(lastB > 0.0)) layers.push_back({p, 0.0, 0.0, negative});
            layers.back().energy += energy;
            ref.cape += energy;
        } else {
            if (lastB > 0.0) {
                layers.back().top = p;
                layers.back().open = false;
            }
            negative += energy;
        }
        lastB = b;
    }
    const Layer* chosen = nullptr;
    for (const Layer& l : layers) {
        if ((l.open || l.top < pl) && (!chosen || l.energy > chosen->energy)) chosen = &l;
    }
    if (chosen) {
        ref.cin = chosen->negativeBelow;
        ref.lfcHpa = std::min(chosen->bottom, pl);
        if (!chosen->open) ref.elHpa = chosen->top;
    }
    return ref;
}

struct ParcelCase {
    const char* name;
    std::vector<Point> points;
    bool hasLfc, hasEl;
};

// A warm moist surface under a cap near 850 hPa, conditionally unstable above.
const std::vector<Point> CAPPED = {{1000, 30, 22},  {950, 25.5, 20}, {900, 23.5, 13}, {850, 23, 5},
                                   {800, 19, 0},    {700, 9, -6},    {500, -12, -30}, {400, -24, -40},
                                   {300, -40, -55}, {250, -48, -62}, {200, -55, -70}, {150, -60, -75}};
// An isothermal atmosphere: colder than the surface parcel everywhere.
const std::vector<Point> STABLE = {{1000, 20, 15}, {900, 20, 5}, {800, 20, 0}, {600, 20, -10}, {400, 20, -20}};
// A moist, steep sounding that ends at 500 hPa with the parcel still buoyant.
const std::vector<Point> NO_EL = {{1000, 30, 24}, {900, 22, 18}, {800, 14, 8}, {700, 5, -5}, {500, -18, -30}};
// Buoyant just above the LCL, then a deep warm layer, then buoyant again,
// more deeply: the LFC is the bottom of the upper layer, and the CIN takes
// in the negative area of the warm layer.
const std::vector<Point> TWO_LAYERS = {
    {1000, 28, 22}, {950, 23.5, 19}, {900, 19, 15},   {870, 17.5, 12}, {840, 15.5, 9},  {800, 20, 0},   {750, 16, -5},
    {650, 5, -20},  {500, -12, -30}, {400, -24, -40}, {300, -40, -55}, {200, -55, -70}, {150, -52, -75}};

void PrintTo(const ParcelCase& c, std::ostream* os) { *os << c.name; }

class Parcels : public ::testing::TestWithParam<ParcelCase> {};

TEST_P(Parcels, SurfaceParcelMatchesAnIndependentIntegration) {
    const ParcelCase& c = GetParam();
    const std::vector<ParcelEnvironmentLevel> env = environment(c.points);
    const std::optional<ParcelResult> parcel = surfaceBasedParcel(env);
    ASSERT_TRUE(parcel.has_value());
    const Reference ref = referenceParcel(c.points, c.points.front().t, c.points.front().td);

    // Bolton's eq. 39 keeps to the pseudo-adiabat within about 0.1-0.3 K:
    // a few per cent of CAPE and CIN, a few hPa of LFC and EL.
    EXPECT_NEAR(parcel->capeJkg, ref.cape, 0.03 * ref.cape + 5.0);
    EXPECT_NEAR(parcel->cinJkg, ref.cin, 0.05 * -ref.cin + 3.0);
    EXPECT_LE(parcel->cinJkg, 0.0);
    EXPECT_NEAR(*parcel->lclPressureHpa, ref.lclHpa, 0.5);
    ASSERT_EQ(parcel->lfcPressureHpa.has_value(), c.hasLfc);
    ASSERT_EQ(ref.lfcHpa.has_value(), c.hasLfc);
    ASSERT_EQ(parcel->elPressureHpa.has_value(), c.hasEl);
    ASSERT_EQ(ref.elHpa.has_value(), c.hasEl);
    EXPECT_EQ(parcel->lfcHeightAglM.has_value(), c.hasLfc);
    EXPECT_EQ(parcel->elHeightAglM.has_value(), c.hasEl);
    if (c.hasLfc) {
        EXPECT_NEAR(*parcel->lfcPressureHpa, *ref.lfcHpa, 4.0);
        EXPECT_LE(*parcel->lfcPressureHpa, *parcel->lclPressureHpa);
        EXPECT_GE(*parcel->lfcHeightAglM, *parcel->lclHeightAglM);
    } else {
        EXPECT_EQ(parcel->cinJkg, 0.0);
    }
    if (c.hasEl) {
        EXPECT_NEAR(*parcel->elPressureHpa, *ref.elHpa, 6.0);
        EXPECT_GT(*parcel->elHeightAglM, *parcel->lfcHeightAglM);
    }
}

TEST_P(Parcels, SurfaceParcelCapeIsTheCalculatorsCape) {
    // The calculator's loaded CAPE and the analysis's SB CAPE are one
    // computation: the same number to the last bit.
    const ParcelCase& c = GetParam();
    const std::vector<ParcelEnvironmentLevel> env = environment(c.points);
    std::vector<SoundingRow> rows;
    for (std::size_t k = 0; k < c.points.size(); ++k) {
        const Point& pt = c.points[k];
        SoundingRow r;
        r.pressureHpa = pt.p;
        r.heightM = 100.0 + env[k].heightAglM;
        r.temperatureC = pt.t;
        r.dewpointC = pt.td;
        rows.push_back(r);
    }
    EXPECT_EQ(surfaceBasedParcel(env)->capeJkg, *surfaceBasedCape(rows));
}

INSTANTIATE_TEST_SUITE_P(Soundings, Parcels,
                         ::testing::Values(ParcelCase{"capped", CAPPED, true, true},
                                           ParcelCase{"stable", STABLE, false, false},
                                           ParcelCase{"no_el", NO_EL, true, false},
                                           ParcelCase{"two_layers", TWO_LAYERS, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Parcel, TheCappedSoundingHasInhibitionAndTheUpperLayerIsTheFreeOne) {
    // Checks on the check: the fixtures show what they are meant to show.
    const Reference capped = referenceParcel(CAPPED, 30, 22);
    EXPECT_LT(capped.cin, -20.0);
    EXPECT_GT(capped.cape, 1000.0);
    EXPECT_LT(*capped.lfcHpa, capped.lclHpa - 50.0);

    const std::optional<ParcelResult> two = surfaceBasedParcel(environment(TWO_LAYERS));
    const Reference ref = referenceParcel(TWO_LAYERS, 28, 22);
    ASSERT_TRUE(ref.lfcHpa && two->lfcPressureHpa);
    // Buoyant at the LCL, yet the LFC lies well above it, below the negative
    // area of the warm layer.
    EXPECT_LT(*ref.lfcHpa, ref.lclHpa - 50.0);
    EXPECT_LT(*two->lfcPressureHpa, *two->lclPressureHpa - 50.0);
    EXPECT_LT(two->cinJkg, -10.0);
}

TEST(Parcel, MixedLayerIsThePressureMeanOfTheLowest100Hpa) {
    // Rows at 1000, 960, 880 and 800 hPa: the layer's top, 900 hPa, lies
    // between 960 and 880, where theta and r are interpolated in ln p.
    const std::vector<Point> points = {{1000, 34, 20}, {960, 26, 19},   {880, 20, 10},  {800, 14, 4},
                                       {700, 6, -6},   {500, -12, -30}, {300, -40, -55}};
    const std::vector<ParcelEnvironmentLevel> env = environment(points);
    const std::optional<ParcelResult> ml = mixedLayerParcel(env);
    ASSERT_TRUE(ml.has_value());

    const auto theta = [](const Point& pt) { return kelvin(pt.t) * std::pow(1000.0 / pt.p, 287.04 / 1005.7); };
    const auto r = [](const Point& pt) {
        const double e = 6.112 * std::exp(17.67 * pt.td / (pt.td + 243.5));
        return 0.622 * e / (pt.p - e);
    };
    const double w = std::log(960.0 / 900.0) / std::log(960.0 / 880.0);
    const double theta900 = theta(points[1]) + (theta(points[2]) - theta(points[1])) * w;
    const double r900 = r(points[1]) + (r(points[2]) - r(points[1])) * w;
    // Trapezoids: 1000-960 (40 hPa) and 960-900 (60 hPa).
    const double meanTheta =
        (40.0 * 0.5 * (theta(points[0]) + theta(points[1])) + 60.0 * 0.5 * (theta(points[1]) + theta900)) / 100.0;
    const double meanR = (40.0 * 0.5 * (r(points[0]) + r(points[1])) + 60.0 * 0.5 * (r(points[1]) + r900)) / 100.0;

    EXPECT_EQ(ml->kind, ParcelKind::MixedLayer);
    EXPECT_EQ(ml->startPressureHpa, 1000.0);
    EXPECT_NEAR(ml->startTemperatureC, meanTheta - ZERO_CELSIUS_K, 1e-3);  // theta at 1000 hPa is T
    EXPECT_NEAR(ml->mixingRatioGkg, 1000.0 * meanR, 2e-3);                 // 0.622 here for 287.04 / 461.5
    // The mean differs from the surface row and from a 50 hPa mean.
    EXPECT_GT(std::abs(ml->startTemperatureC - 34.0), 2.0);

    // Without 100 hPa of temperature and dewpoint data there is no mixed layer.
    EXPECT_FALSE(mixedLayerParcel(environment({{1000, 30, 20}, {950, 26, 18}, {910, 24, 15}})).has_value());
}

TEST(Parcel, MostUnstableSearchesTheLowest300Hpa) {
    struct Case {
        const char* name;
        double moistP;  // the row with a high theta-e (M: none)
        double expectedStart;
    };
    const Case cases[] = {
        {"surface", M, 1000.0},
        {"elevated within 300 hPa", 750.0, 750.0},
        {"at the bottom of the search's top", 700.0, 700.0},
        {"above the search", 650.0, 1000.0},
    };
    for (const Case& c : cases) {
        std::vector<Point> points = {{1000, 24, 16}, {900, 18, 10}, {800, 12, 2},    {750, 9, -2},
                                     {700, 6, -6},   {650, 3, -10}, {500, -12, -30}, {300, -40, -55}};
        for (Point& pt : points) {
            if (pt.p == c.moistP) {
                pt.t += 12.0;
                pt.td = pt.t - 0.5;
            }
        }
        const std::optional<ParcelResult> mu = mostUnstableParcel(environment(points));
        ASSERT_TRUE(mu.has_value()) << c.name;
        EXPECT_EQ(mu->kind, ParcelKind::MostUnstable);
        EXPECT_EQ(mu->startPressureHpa, c.expectedStart) << c.name;
        EXPECT_EQ(mu->trace.front().pressureHpa, c.expectedStart) << c.name;
    }
}

TEST(Parcel, TraceIsDenseAndFollowsTheEnvironmentRows) {
    const std::vector<ParcelEnvironmentLevel> env = environment(CAPPED);
    const ParcelResult sb = *surfaceBasedParcel(env);
    ASSERT_FALSE(sb.trace.empty());
    EXPECT_EQ(sb.trace.front().pressureHpa, 1000.0);
    EXPECT_EQ(sb.trace.back().pressureHpa, 150.0);
    std::size_t row = 0;
    for (std::size_t i = 0; i < sb.trace.size(); ++i) {
        const ParcelPoint& pt = sb.trace[i];
        if (i > 0) {
            EXPECT_LT(pt.pressureHpa, sb.trace[i - 1].pressureHpa);
            EXPECT_LE(sb.trace[i - 1].pressureHpa - pt.pressureHpa, 10.0);
            EXPECT_GT(pt.heightAglM, sb.trace[i - 1].heightAglM);
        }
        EXPECT_GE(pt.virtualTemperatureC, pt.temperatureC);
        if (row < env.size() && pt.pressureHpa == env[row].pressureHpa) {
            EXPECT_NEAR(pt.environmentVirtualTemperatureC, pointVirtualK(CAPPED[row]) - ZERO_CELSIUS_K, 1e-3);
            EXPECT_NEAR(pt.heightAglM, env[row].heightAglM, 1e-6);
            ++row;
        }
    }
    EXPECT_EQ(row, env.size());  // every row is a point of the trace
    // Dry-adiabatic below the LCL, so the parcel cools about 9.8 K/km there.
    const ParcelPoint& lowest = sb.trace[1];
    EXPECT_NEAR((30.0 - lowest.temperatureC) / (lowest.heightAglM / 1000.0), 9.8, 0.2);
}

TEST(Parcel, LclHeightLiesBetweenTheRowsAroundIt) {
    // Surface 30/20: Bolton's LCL is near 870 hPa, about 1.3 km up
    // (roughly 125 m per degree of dewpoint depression).
    const ParcelResult sb = *surfaceBasedParcel(environment(CAPPED));
    ASSERT_TRUE(sb.lclHeightAglM.has_value());
    const double ref = referenceParcel(CAPPED, 30, 22).lclHpa;
    EXPECT_NEAR(*sb.lclPressureHpa, ref, 0.5);
    // The hypsometric height of that pressure, from the rows' heights.
    const std::vector<ParcelEnvironmentLevel> env = environment(CAPPED);
    std::size_t k = 0;
    while (env[k + 1].pressureHpa > ref) ++k;
    const double w = std::log(env[k].pressureHpa / ref) / std::log(env[k].pressureHpa / env[k + 1].pressureHpa);
    EXPECT_NEAR(*sb.lclHeightAglM, env[k].heightAglM + w * (env[k + 1].heightAglM - env[k].heightAglM), 3.0);
    EXPECT_NEAR(*sb.lclHeightAglM, 125.0 * 8.0, 120.0);

    // A saturated parcel condenses where it starts; an LCL above the data has no height.
    const ParcelResult saturated = liftParcel(ParcelKind::SurfaceBased, 30.0, 30.0, environment(CAPPED));
    EXPECT_EQ(saturated.lclHeightAglM, 0.0);
    const ParcelResult dry = liftParcel(ParcelKind::SurfaceBased, 30.0, -60.0, environment(STABLE));
    EXPECT_FALSE(dry.lclHeightAglM.has_value());
}

TEST(Parcel, NoDewpointNoParcel) {
    const std::vector<ParcelEnvironmentLevel> env = environment({{1000, 30, M}, {900, 20, M}, {800, 10, M}});
    EXPECT_FALSE(surfaceBasedParcel(env).has_value());
    EXPECT_FALSE(mixedLayerParcel(env).has_value());
    EXPECT_FALSE(mostUnstableParcel(env).has_value());
    // The surface parcel is the lowest row with a dewpoint.
    const std::optional<ParcelResult> sb =
        surfaceBasedParcel(environment({{1000, 30, M}, {950, 26, 20}, {800, 10, 0}, {500, -15, -30}}));
    ASSERT_TRUE(sb.has_value());
    EXPECT_EQ(sb->startPressureHpa, 950.0);
}

// 100 hPa below 9E60 hPa is 9E60 hPa again: no layer to mix, no parcel
// (its means were 0 K and no vapour, a NaN dewpoint).
TEST(Parcel, NoMixedLayerWhereItsDepthIsLostInRounding) {
    const std::vector<ParcelEnvironmentLevel> absurd = environment({{9e60, 30, 25}, {850, 25, 20}, {400, -20, -30}});
    EXPECT_FALSE(mixedLayerParcel(absurd).has_value());
    // The same rows from 1000 hPa mix.
    EXPECT_TRUE(mixedLayerParcel(environment({{1000, 30, 25}, {850, 25, 20}, {400, -20, -30}})).has_value());
}

TEST(Parcel, NoMixedLayerWhereTheVapourPressesHarderThanTheAir) {
    // A 20 C dewpoint at 8 hPa: its vapour pressure (23 hPa) exceeds the air's,
    // the layer's mean mixing ratio is no mixing ratio at all.
    const std::vector<ParcelEnvironmentLevel> absurd = environment({{110, 30, 25}, {8, 25, 20}, {5, -20, -30}});
    EXPECT_FALSE(mixedLayerParcel(absurd).has_value());
    // The same layer with a dewpoint the air can hold mixes.
    EXPECT_TRUE(mixedLayerParcel(environment({{110, 30, 25}, {8, 25, -60}, {5, -20, -70}})).has_value());
}
}  // namespace
}  // namespace ventolux
