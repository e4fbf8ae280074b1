#include "sounding/analysis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>
#include "kinematics/height_kinematics.hpp"
#include "sounding/levels.hpp"
#include "sounding_fixture.hpp"
#include "thermo/parcel_cape.hpp"
#include "thermo/thermodynamics.hpp"

namespace ventolux {
namespace {

using test::FIXTURE_ROWS;
using test::FixtureRow;
using test::M;

Sounding soundingOf(const std::vector<FixtureRow>& rows) {
    Sounding s;
    s.station = "TST";
    s.time = "260101/0000";
    int line = 5;
    for (const FixtureRow& r : rows) {
        SoundingRow row;
        row.line = line++;
        row.pressureHpa = r.p;
        row.heightM = r.h;
        row.temperatureC = r.t;
        row.dewpointC = r.td;
        row.directionDeg = r.dir;
        row.speedKt = r.speed;
        s.rows.push_back(row);
    }
    return s;
}

double virtualKByHand(double p, double t, double td) {
    const double tk = t + 273.15;
    if (std::isnan(td)) return tk;
    const double e = 6.112 * std::exp(17.67 * td / (td + 243.5));
    const double r = 0.622 * e / (p - e);
    return tk * (1.0 + r / 0.622) / (1.0 + r);
}

TEST(SoundingAnalysis, LevelsAreTheRowsThatCountWithHeightsAboveGround) {
    const SoundingAnalysis a = analyseSounding(soundingOf(FIXTURE_ROWS));
    ASSERT_FALSE(a.refusal.has_value());
    EXPECT_EQ(a.station, "TST");
    EXPECT_EQ(a.time, "260101/0000");
    // The 1000 mb row lies below the ground and the second 850 mb row repeats a pressure.
    ASSERT_EQ(a.levels.size(), 14u);
    EXPECT_EQ(a.surfacePressureHpa, 965.0);
    EXPECT_EQ(a.stationElevationM, 350.0);
    EXPECT_EQ(a.category, ElevationCategory::Low);
    EXPECT_EQ(a.levels[0].heightAglM, 0.0);
    EXPECT_EQ(a.levels[0].line, 6);
    const AnalysisLevel& at850 = a.levels[5];
    EXPECT_EQ(at850.pressureHpa, 850.0);
    EXPECT_EQ(at850.heightAglM, 1442.0 - 350.0);
    EXPECT_EQ(at850.temperatureC, 19.0);
    ASSERT_TRUE(at850.windKt.has_value());
    EXPECT_NEAR(windDirection(*at850.windKt), 210.0, 1e-9);
    EXPECT_FALSE(a.levels[4].windKt.has_value());  // 875 mb: a temperature, no wind
    const AnalysisLevel& at750 = a.levels[7];      // no dewpoint: dry air
    EXPECT_TRUE(std::isnan(at750.dewpointC));
    EXPECT_EQ(at750.virtualTemperatureC, 12.0);
    EXPECT_NEAR(a.levels[0].virtualTemperatureC + 273.15, virtualKByHand(965, 27.8, 23.8), 0.01);
}

TEST(SoundingAnalysis, MissingHeightsAreHypsometric) {
    // Heights only at the surface row, -9999 (missing) above it.
    std::vector<FixtureRow> rows = FIXTURE_ROWS;
    for (std::size_t k = 2; k < rows.size(); ++k) rows[k].h = M;
    const SoundingAnalysis a = analyseSounding(soundingOf(rows));
    ASSERT_EQ(a.levels.size(), 14u);
    // The thickness of each layer by hand: (R_d / g) mean Tv ln(p1 / p2).
    double z = 0.0;
    for (std::size_t k = 1; k < a.levels.size(); ++k) {
        const FixtureRow* lower = nullptr;
        const FixtureRow* upper = nullptr;
        for (const FixtureRow& r : rows) {
            if (r.p == a.levels[k - 1].pressureHpa && !lower) lower = &r;
            if (r.p == a.levels[k].pressureHpa && !upper) upper = &r;
        }
        const double tv =
            0.5 * (virtualKByHand(lower->p, lower->t, lower->td) + virtualKByHand(upper->p, upper->t, upper->td));
        z += 287.04 / 9.80665 * tv * std::log(lower->p / upper->p);
        EXPECT_NEAR(a.levels[k].heightAglM, z, 0.5) << a.levels[k].pressureHpa;
    }
    EXPECT_EQ(a.stationElevationM, 350.0);

    // With no height at all the surface is 0 m above ground and the station's elevation is unknown.
    for (FixtureRow& r : rows) r.h = M;
    const SoundingAnalysis none = analyseSounding(soundingOf(rows));
    EXPECT_EQ(none.levels.front().heightAglM, 0.0);
    EXPECT_NEAR(none.levels.back().heightAglM, a.levels.back().heightAglM, 1e-6);
    EXPECT_FALSE(none.stationElevationM.has_value());
    EXPECT_FALSE(none.category.has_value());
}

TEST(SoundingAnalysis, SurfaceParcelIsTheCalculatorsCape) {
    for (const std::string name : {"spc_oax.txt", "wyoming_table.txt", "sounding.csv"}) {
        const SoundingAnalysis a = analyseSoundingText(test::soundingFixture(name));
        ASSERT_FALSE(a.refusal.has_value()) << name;
        ASSERT_TRUE(a.sb.has_value()) << name;
        EXPECT_EQ(a.sb->startPressureHpa, 965.0);
        const std::vector<SoundingRow> rows = rowsThatCount(soundingOf(FIXTURE_ROWS).rows).rows;
        EXPECT_NEAR(a.sb->capeJkg, *surfaceBasedCape(rows), 1e-9) << name;
        EXPECT_GT(a.sb->capeJkg, 1000.0);
        ASSERT_TRUE(a.ml && a.mu);
        EXPECT_LT(a.ml->capeJkg, a.sb->capeJkg);  // the mixed layer is drier than the surface
        EXPECT_GE(a.mu->capeJkg, a.sb->capeJkg);
    }
}

TEST(SoundingAnalysis, KinematicsUseHeightsAboveGround) {
    const SoundingAnalysis a = analyseSounding(soundingOf(FIXTURE_ROWS));
    // 1 km above the 350 m station is 1350 m MSL, between 900 mb (946 m,
    // 190/25) and 850 mb (1442 m, 210/30): linear in height.
    const double w = (1350.0 - 946.0) / (1442.0 - 946.0);
    const WindVector at900 = windFromDirSpeed(190, 25);
    const WindVector at850 = windFromDirSpeed(210, 30);
    const WindVector top = at900 + w * (at850 - at900);
    const WindVector shear = top - windFromDirSpeed(150, 11);
    ASSERT_TRUE(a.shear01Kt.has_value());
    EXPECT_NEAR(a.shear01Kt->u, shear.u, 1e-9);
    EXPECT_NEAR(a.shear01Kt->v, shear.v, 1e-9);
    // 0-9 km ends at 9350 m MSL, inside the 400-300 mb layer: present.
    EXPECT_TRUE(a.shear09Kt.has_value());
    ASSERT_TRUE(a.bunkersRightKt && a.bunkersLeftKt && a.meanWind06Kt);

    // The 0-1 km helicity is that of the right mover, summed over every
    // wind row in the layer (950, 925 and 900 mb) between the interpolated
    // ends; here by hand in m/s.
    const double ms = 1852.0 / 3600.0;
    std::vector<WindVector> hodograph = {windFromDirSpeed(150, 11), windFromDirSpeed(160, 15),
                                         windFromDirSpeed(175, 20), windFromDirSpeed(190, 25), top};
    const auto helicity = [&](WindVector storm) {
        double sum = 0.0;
        for (std::size_t k = 0; k + 1 < hodograph.size(); ++k) {
            const WindVector p = ms * (hodograph[k] - storm);
            const WindVector q = ms * (hodograph[k + 1] - storm);
            sum += q.u * p.v - p.u * q.v;
        }
        return sum;
    };
    ASSERT_TRUE(a.srh01M2s2.has_value());
    EXPECT_NEAR(*a.srh01M2s2, helicity(*a.bunkersRightKt), 1e-6);
    EXPECT_GT(std::abs(helicity(*a.bunkersRightKt) - helicity(*a.bunkersLeftKt)), 50.0);
    EXPECT_GT(*a.srh03M2s2, *a.srh01M2s2);

    // The critical angle is taken with the right mover.
    const WindVector sfc = windFromDirSpeed(150, 11);
    const double w500 = (850.0 - 712.0) / (946.0 - 712.0);
    const WindVector at500 = windFromDirSpeed(175, 20) + w500 * (at900 - windFromDirSpeed(175, 20));
    const WindVector s = at500 - sfc;
    const WindVector inflow = *a.bunkersRightKt - sfc;
    const double angle =
        std::acos((s.u * inflow.u + s.v * inflow.v) / (windSpeed(s) * windSpeed(inflow))) * 180.0 / std::acos(-1.0);
    EXPECT_NEAR(*a.criticalAngleDeg, angle, 1e-9);
}

TEST(SoundingAnalysis, WhatTheWindsDoNotReachIsAbsent) {
    // The same sounding stopping at 500 mb, 5450 m above ground.
    std::vector<FixtureRow> rows(FIXTURE_ROWS.begin(), FIXTURE_ROWS.begin() + 13);
    const SoundingAnalysis a = analyseSounding(soundingOf(rows));
    EXPECT_TRUE(a.shear01Kt.has_value());
    EXPECT_TRUE(a.shear03Kt.has_value());
    EXPECT_FALSE(a.shear06Kt.has_value());
    EXPECT_FALSE(a.shear09Kt.has_value());
    EXPECT_FALSE(a.meanWind06Kt.has_value());
    EXPECT_FALSE(a.bunkersRightKt.has_value());
    EXPECT_FALSE(a.srh01M2s2.has_value());  // no right mover to be relative to
    EXPECT_FALSE(a.criticalAngleDeg.has_value());
    EXPECT_TRUE(a.sb.has_value());
}

TEST(SoundingAnalysis, AHighStationGetsEveryParameter) {
    // A station at 780 mb, 2200 m: above every calculator category's first level.
    std::vector<FixtureRow> rows = {
        {800, 1950, M, M, M, M},
        {780, 2200, 22.0, 8.0, 160, 10},
        {750, 2540, 19.0, 6.0, 180, 15},
        {700, 3110, 14.5, 3.0, 200, 20},
        {650, 3700, 10.0, -1.0, 220, 25},
        {600, 4330, 5.0, -6.0, 235, 30},
        {550, 5000, -0.5, -12.0, 245, 35},
        {500, 5720, -6.5, -20.0, 250, 40},
        {400, 7330, -19.0, -33.0, 260, 50},
        {300, 9320, -35.0, -48.0, 265, 60},
        {250, 10550, -45.0, -58.0, 270, 70},
        {200, 11950, -55.0, -68.0, 270, 75},
    };
    const SoundingAnalysis a = analyseSounding(soundingOf(rows));
    ASSERT_FALSE(a.refusal.has_value());
    EXPECT_EQ(a.surfacePressureHpa, 780.0);
    EXPECT_EQ(a.category, ElevationCategory::High);
    EXPECT_TRUE(a.sb && a.ml && a.mu);
    EXPECT_TRUE(a.shear06Kt && a.shear09Kt && a.bunkersRightKt && a.srh01M2s2 && a.srh03M2s2 && a.criticalAngleDeg);
    EXPECT_EQ(a.levels[2].heightAglM, 3110.0 - 2200.0);
}

TEST(SoundingAnalysis, CategoryFromTheStationsElevation) {
    struct Case {
        double feet;
        ElevationCategory expected;
    };
    const Case cases[] = {
        {0, ElevationCategory::Low},      {2000, ElevationCategory::Low},  {2000.5, ElevationCategory::Mid},
        {4999.5, ElevationCategory::Mid}, {5000, ElevationCategory::High}, {9000, ElevationCategory::High},
        {-100, ElevationCategory::Low},
    };
    for (const Case& c : cases) EXPECT_EQ(categoryForElevation(c.feet * 0.3048), c.expected) << c.feet;
    // Whole metres as files give them: 609 m is 1998 ft, 610 m 2001 ft, 1524 m 5000 ft.
    EXPECT_EQ(categoryForElevation(609), ElevationCategory::Low);
    EXPECT_EQ(categoryForElevation(610), ElevationCategory::Mid);
    EXPECT_EQ(categoryForElevation(1523), ElevationCategory::Mid);
    EXPECT_EQ(categoryForElevation(1524), ElevationCategory::High);
}

TEST(SoundingAnalysis, RefusalsAreThoseOfTheReaderAndTheRows) {
    std::vector<FixtureRow> rising = FIXTURE_ROWS;
    rising[5].p = 990;  // 875 mb becomes 990 mb: the pressure rises
    const SoundingAnalysis a = analyseSounding(soundingOf(rising));
    ASSERT_TRUE(a.refusal.has_value());
    EXPECT_EQ(a.refusal->line, 10);
    EXPECT_TRUE(a.levels.empty());

    EXPECT_TRUE(analyseSoundingText("").refusal.has_value());
    EXPECT_TRUE(analyseSounding(soundingOf({{1000, 100, M, M, M, M}})).refusal.has_value());
}

TEST(SoundingAnalysis, TemperaturesLapseRatesFreezingLevelAndWater) {
    const SoundingAnalysis a = analyseSounding(soundingOf(FIXTURE_ROWS));
    // At rows of the file.
    EXPECT_EQ(a.t700C, 8.0);
    EXPECT_EQ(a.t500C, -10.0);
    EXPECT_EQ(a.t300C, -38.0);
    // 700-500 mb: 18 C over 5800 - 3080 m; 500-300 mb: 28 C over 9500 - 5800 m.
    EXPECT_NEAR(*a.lapseRate700500CPerKm, 18.0 / 2.72, 1e-9);
    EXPECT_NEAR(*a.lapseRate500300CPerKm, 28.0 / 3.7, 1e-9);
    // 3 km above the 350 m station is 3350 m, between 700 mb (3080 m, 8 C)
    // and 600 mb (4350 m, -1 C); the surface is 27.8 C.
    const double t3 = 8.0 - 9.0 * 270.0 / 1270.0;
    EXPECT_NEAR(*a.lapseRate03kmCPerKm, (27.8 - t3) / 3.0, 1e-9);
    // 0 C between 700 and 600 mb, 8/9 of the way up, less the station's 350 m.
    EXPECT_NEAR(*a.freezingLevelAglM, 3080.0 + 1270.0 * 8.0 / 9.0 - 350.0, 1e-9);
    // Precipitable water by hand: q = r / (1 + r) of every row with a
    // dewpoint (750 mb has none), trapezoids in pressure, divided by g.
    double sum = 0.0;
    double lastP = 0.0, lastQ = 0.0;
    bool first = true;
    for (const AnalysisLevel& level : a.levels) {
        if (std::isnan(level.dewpointC)) continue;
        const double e = 6.112 * std::exp(17.67 * level.dewpointC / (level.dewpointC + 243.5));
        const double r = 0.622 * e / (level.pressureHpa - e);
        const double q = r / (1.0 + r);
        if (!first) sum += 0.5 * (q + lastQ) * (lastP - level.pressureHpa) * 100.0;
        first = false;
        lastP = level.pressureHpa;
        lastQ = q;
    }
    EXPECT_NEAR(*a.precipitableWaterMm, sum / 9.80665, 0.01);
    EXPECT_GT(*a.precipitableWaterMm, 25.0);
}

TEST(SoundingAnalysis, TemperaturesTheDataDoNotReachAreAbsent) {
    // Stopping at 600 mb: no 500 or 300 mb temperature, no lapse rates
    // above 700 mb; 0 C is still crossed (600 mb is -1 C).
    const std::vector<FixtureRow> to600(FIXTURE_ROWS.begin(), FIXTURE_ROWS.begin() + 12);
    const SoundingAnalysis a = analyseSounding(soundingOf(to600));
    EXPECT_TRUE(a.t700C.has_value());
    EXPECT_FALSE(a.t500C.has_value());
    EXPECT_FALSE(a.t300C.has_value());
    EXPECT_FALSE(a.lapseRate700500CPerKm.has_value());
    EXPECT_FALSE(a.lapseRate500300CPerKm.has_value());
    EXPECT_TRUE(a.freezingLevelAglM.has_value());
    EXPECT_FALSE(a.ship.value.has_value());  // no 500 mb temperature, no hail parameter

    // Stopping at 700 mb, 8 C: no freezing level.
    const std::vector<FixtureRow> to700(FIXTURE_ROWS.begin(), FIXTURE_ROWS.begin() + 11);
    EXPECT_FALSE(analyseSounding(soundingOf(to700)).freezingLevelAglM.has_value());

    // A station above 700 mb has no 700 mb temperature; a surface below freezing
    // puts the freezing level at the ground.
    const std::vector<FixtureRow> high = {{680, 3300, -2.0, -8.0, 270, 20},
                                          {600, 4250, -8.0, -15.0, 270, 30},
                                          {500, 5650, -18.0, -28.0, 270, 40},
                                          {400, 7250, -30.0, -40.0, 270, 50}};
    const SoundingAnalysis h = analyseSounding(soundingOf(high));
    EXPECT_FALSE(h.t700C.has_value());
    EXPECT_FALSE(h.lapseRate700500CPerKm.has_value());
    EXPECT_EQ(h.freezingLevelAglM, 0.0);
    EXPECT_EQ(h.t500C, -18.0);

    // Winds without temperatures: no parcel, no temperature figure, but the kinematics.
    std::vector<FixtureRow> windsOnly = FIXTURE_ROWS;
    for (FixtureRow& r : windsOnly) r.t = r.td = M;
    const SoundingAnalysis w = analyseSounding(soundingOf(windsOnly));
    EXPECT_FALSE(w.sb || w.ml || w.mu);
    EXPECT_FALSE(w.t500C || w.precipitableWaterMm || w.freezingLevelAglM);
    EXPECT_TRUE(w.shear06Kt.has_value());
    EXPECT_FALSE(w.stpCin.value || w.scp.value);
}

std::string analysisFixture(const std::string& name) {
    std::ifstream in(std::string(VENTOLUX_FIXTURES_DIR) + "/analysis/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The definition of the effective inflow layer, checked on the rows
// around its ends: lifted from its bottom and top rows a parcel has
// CAPE >= 100 J/kg and CIN >= -250 J/kg, lifted from the row below the
// bottom or above the top it has not.
bool inflowParcel(const SoundingAnalysis& a, double pressureHpa) {
    std::vector<ParcelEnvironmentLevel> env;
    for (const AnalysisLevel& l : a.levels) {
        if (l.pressureHpa <= pressureHpa && !std::isnan(l.temperatureC)) {
            env.push_back({l.pressureHpa, l.heightAglM, l.temperatureC, l.dewpointC});
        }
    }
    const ParcelResult p = liftParcel(ParcelKind::SurfaceBased, env.front().temperatureC, env.front().dewpointC, env);
    return p.capeJkg >= 100.0 && p.cinJkg >= -250.0;
}

double pressureAtHeight(const SoundingAnalysis& a, double heightAglM) {
    for (const AnalysisLevel& l : a.levels) {
        if (l.heightAglM == heightAglM) return l.pressureHpa;
    }
    ADD_FAILURE() << "no row at " << heightAglM << " m";
    return 0.0;
}

TEST(SoundingAnalysis, EffectiveInflowLayerAboveAStableSurface) {
    // A cool, moist surface under a warm, moist layer near 900 mb: the
    // surface parcel has no CAPE, the elevated parcels have plenty.
    const SoundingAnalysis a = analyseSoundingText(analysisFixture("elevated_inflow.txt"));
    ASSERT_FALSE(a.refusal.has_value());
    EXPECT_EQ(a.surfacePressureHpa, 1000.0);  // the 1013 mb row lies below the ground
    ASSERT_TRUE(a.effectiveBottomAglM && a.effectiveTopAglM);
    const double bottomHpa = pressureAtHeight(a, *a.effectiveBottomAglM);
    const double topHpa = pressureAtHeight(a, *a.effectiveTopAglM);
    EXPECT_GT(*a.effectiveBottomAglM, 0.0);
    EXPECT_GT(*a.effectiveTopAglM, *a.effectiveBottomAglM);
    std::vector<double> pressures;
    for (const AnalysisLevel& l : a.levels) pressures.push_back(l.pressureHpa);
    for (std::size_t k = 0; k < pressures.size(); ++k) {
        const double p = pressures[k];
        if (p > bottomHpa + 1e-9 || p < topHpa - 1e-9) continue;
        EXPECT_TRUE(inflowParcel(a, p)) << p;  // every row of the layer
        if (p == bottomHpa) EXPECT_FALSE(inflowParcel(a, pressures[k - 1])) << "below the bottom";
        if (p == topHpa) EXPECT_FALSE(inflowParcel(a, pressures[k + 1])) << "above the top";
    }

    // Its helicity with the right mover over the layer, and the bulk wind
    // difference from its bottom to half-way up to the MU parcel's EL.
    std::vector<HeightWind> winds;
    for (const AnalysisLevel& l : a.levels) {
        if (l.windKt) winds.push_back({l.heightAglM, *l.windKt});
    }
    EXPECT_NEAR(*a.effectiveSrhM2s2,
                *stormRelativeHelicityM2s2(winds, *a.effectiveBottomAglM, *a.effectiveTopAglM, *a.bunkersRightKt),
                1e-9);
    EXPECT_LT(*a.effectiveSrhM2s2, *a.srh03M2s2 - 100.0);  // a layer above the ground, not 0-3 km
    const double half = *a.effectiveBottomAglM + 0.5 * (*a.mu->elHeightAglM - *a.effectiveBottomAglM);
    const WindVector ebwd = *windAtHeight(winds, half) - *windAtHeight(winds, *a.effectiveBottomAglM);
    EXPECT_NEAR(*a.effectiveShearKt, windSpeed(ebwd), 1e-9);

    // The base is above the ground: STP is 0 whatever its other terms.
    EXPECT_EQ(a.stpCin.value, 0.0);
    EXPECT_EQ(a.stpCin.terms.back().value, 0.0);
    EXPECT_GT(*a.stpCin.terms[2].value, 1.0);
    EXPECT_GT(*a.scp.value, 1.0);
}

TEST(SoundingAnalysis, EffectiveLayerEndsAreExactInADenseSounding) {
    // The elevated sounding with a row every 1.5 hPa (T, Td and wind linear
    // in ln p between its rows): the ends are still rows whose parcels meet
    // the definition while the rows just outside do not.
    const SoundingAnalysis sparse = analyseSoundingText(analysisFixture("elevated_inflow.txt"));
    Sounding dense;
    int line = 1;
    for (std::size_t k = 0; k + 1 < sparse.levels.size(); ++k) {
        const AnalysisLevel& a = sparse.levels[k];
        const AnalysisLevel& b = sparse.levels[k + 1];
        const int n = static_cast<int>(std::ceil((a.pressureHpa - b.pressureHpa) / 1.5));
        for (int i = 0; i < n; ++i) {
            const double w = static_cast<double>(i) / n;
            const double p = a.pressureHpa * std::pow(b.pressureHpa / a.pressureHpa, w);
            SoundingRow r;
            r.line = line++;
            r.pressureHpa = p;
            r.heightM = k == 0 && i == 0 ? 100.0 : M;
            r.temperatureC = a.temperatureC + (b.temperatureC - a.temperatureC) * w;
            r.dewpointC = a.dewpointC + (b.dewpointC - a.dewpointC) * w;
            const WindVector v = *a.windKt + w * (*b.windKt - *a.windKt);
            r.directionDeg = windDirection(v);
            r.speedKt = windSpeed(v);
            dense.rows.push_back(r);
        }
    }
    const SoundingAnalysis a = analyseSounding(dense);
    ASSERT_GT(a.levels.size(), 500u);
    ASSERT_TRUE(a.effectiveBottomAglM && a.effectiveTopAglM);
    std::size_t bottom = 0, top = 0;
    for (std::size_t k = 0; k < a.levels.size(); ++k) {
        if (a.levels[k].heightAglM == *a.effectiveBottomAglM) bottom = k;
        if (a.levels[k].heightAglM == *a.effectiveTopAglM) top = k;
    }
    ASSERT_GT(bottom, 0u);
    ASSERT_GT(top, bottom + 50);
    EXPECT_TRUE(inflowParcel(a, a.levels[bottom].pressureHpa));
    EXPECT_FALSE(inflowParcel(a, a.levels[bottom - 1].pressureHpa));
    EXPECT_TRUE(inflowParcel(a, a.levels[top].pressureHpa));
    EXPECT_FALSE(inflowParcel(a, a.levels[top + 1].pressureHpa));
    // Rows inside the layer, every 25th, meet it too.
    for (std::size_t k = bottom; k <= top; k += 25) EXPECT_TRUE(inflowParcel(a, a.levels[k].pressureHpa)) << k;
    // Within the sparse sounding's rows around its own ends.
    std::size_t sparseBottom = 0, sparseTop = 0;
    for (std::size_t k = 0; k < sparse.levels.size(); ++k) {
        if (sparse.levels[k].heightAglM == *sparse.effectiveBottomAglM) sparseBottom = k;
        if (sparse.levels[k].heightAglM == *sparse.effectiveTopAglM) sparseTop = k;
    }
    EXPECT_GT(*a.effectiveBottomAglM, sparse.levels[sparseBottom - 1].heightAglM - 30.0);
    EXPECT_LT(*a.effectiveBottomAglM, sparse.levels[sparseBottom].heightAglM + 30.0);
    EXPECT_GT(*a.effectiveTopAglM, sparse.levels[sparseTop].heightAglM - 30.0);
    EXPECT_LT(*a.effectiveTopAglM, sparse.levels[sparseTop + 1].heightAglM + 30.0);
}

TEST(SoundingAnalysis, EachCompositeTakesItsOwnParcelAndLayers) {
    // The elevated sounding tells the parcels apart: SB without CAPE, the
    // mixed layer a little, the most unstable from 900 mb.
    const SoundingAnalysis a = analyseSoundingText(analysisFixture("elevated_inflow.txt"));
    ASSERT_TRUE(a.sb && a.ml && a.mu);
    EXPECT_EQ(a.mu->startPressureHpa, 900.0);
    EXPECT_GT(a.mu->capeJkg, 1000.0);
    EXPECT_LT(a.sb->capeJkg, 100.0);
    const double ms = 1852.0 / 3600.0;
    EXPECT_DOUBLE_EQ(*a.stpCin.terms[0].value, a.ml->capeJkg / 1500.0);
    EXPECT_DOUBLE_EQ(*a.stpFixed.terms[0].value, a.sb->capeJkg / 1500.0);
    EXPECT_DOUBLE_EQ(*a.stpFixed.terms[2].value, *a.srh01M2s2 / 150.0);
    EXPECT_DOUBLE_EQ(*a.scp.terms[0].value, a.mu->capeJkg / 1000.0);
    EXPECT_DOUBLE_EQ(*a.scp.terms[1].value, *a.effectiveSrhM2s2 / 50.0);
    // SHIP: the MU parcel's mixing ratio (14.6 g/kg, held at 13.6), 0-6 km shear in m/s.
    EXPECT_DOUBLE_EQ(*a.ship.terms[0].value, a.mu->capeJkg);
    EXPECT_GT(a.mu->mixingRatioGkg, 13.6);
    EXPECT_DOUBLE_EQ(*a.ship.terms[1].value, 13.6);
    EXPECT_DOUBLE_EQ(*a.ship.terms[4].value, std::clamp(windSpeed(*a.shear06Kt) * ms, 7.0, 27.0));

    // The surface-based sounding: its effective layer starts at the ground.
    const SoundingAnalysis oax = analyseSounding(soundingOf(FIXTURE_ROWS));
    EXPECT_EQ(oax.effectiveBottomAglM, 0.0);
    EXPECT_EQ(oax.stpCin.terms.back().value, 1.0);
}

TEST(SoundingAnalysis, NoEffectiveLayerWithoutBuoyancy) {
    // An isothermal, moist atmosphere: no parcel reaches 100 J/kg.
    std::vector<FixtureRow> rows;
    double z = 200.0;
    for (double p = 1000.0; p >= 200.0; p -= 50.0) {
        rows.push_back({p, z, 15.0, 10.0, 250.0, 20.0 + (1000.0 - p) / 20.0});
        z += 287.04 / 9.80665 * 290.0 * std::log(p / (p - 50.0));
    }
    const SoundingAnalysis a = analyseSounding(soundingOf(rows));
    ASSERT_TRUE(a.mu.has_value());
    EXPECT_LT(a.mu->capeJkg, 100.0);
    EXPECT_FALSE(a.effectiveBottomAglM.has_value());
    EXPECT_FALSE(a.effectiveTopAglM.has_value());
    EXPECT_EQ(a.effectiveSrhM2s2, 0.0);
    EXPECT_EQ(a.effectiveShearKt, 0.0);
    EXPECT_EQ(a.stpCin.value, 0.0);
    EXPECT_EQ(a.scp.value, 0.0);
    EXPECT_FALSE(a.sb->elHeightAglM.has_value());
}

// A dewpoint of 20 C at 8 hPa (rows misread) has a vapour pressure of 23 hPa,
// above the air's own: the mixing ratio turned negative there and so did the
// precipitable water. Such a level is pure vapour, q = 1.
TEST(SoundingAnalysis, VapourAboveTheAirsPressureCountsAsPureVapour) {
    const SoundingAnalysis a = analyseSounding(soundingOf({{950, 0, 30, 25, 180, 1}, {8, 5e4, 25, 20, 200, 1}}));
    ASSERT_TRUE(a.precipitableWaterMm.has_value());
    const double e = 6.112 * std::exp(17.67 * 25.0 / (25.0 + 243.5));
    const double q = 0.622 * e / (950.0 - 0.378 * e);
    EXPECT_NEAR(*a.precipitableWaterMm, 0.5 * (q + 1.0) * (950.0 - 8.0) * 100.0 / 9.80665, 1.0);
    EXPECT_GT(*a.precipitableWaterMm, 0.0);
}

// A surface pressure of 9E60 hPa loses the mixed layer's 100 hPa in its
// rounding: the layer's means came out 0 K and no vapour, a NaN dewpoint
// lifted into the pseudo-adiabat. There is no mixed-layer parcel then, and
// whatever parcel there is has finite energies.
TEST(SoundingAnalysis, AnAbsurdSurfacePressureHasNoMixedLayer) {
    const SoundingAnalysis a = analyseSounding(
        soundingOf({{9e60, 0, 30, 25, 90, 1}, {850, 1e17, 25, 20, 200, 1}, {400, 2e17, -20, -30, 250, 5}}));
    ASSERT_FALSE(a.refusal.has_value());
    EXPECT_FALSE(a.ml.has_value());
    for (const auto* p : {&a.sb, &a.mu}) {
        if (!*p) continue;
        EXPECT_TRUE(std::isfinite((*p)->capeJkg));
        EXPECT_TRUE(std::isfinite((*p)->cinJkg));
    }
    // Lifted from there the parcel cools beyond -243.5 C, where the
    // saturation vapour pressure once blew up into a NaN ascent.
    const SoundingAnalysis two = analyseSounding(soundingOf({{9e60, 0, 30, 25, 90, 1}, {850, 1e17, 25, 20, 200, 1}}));
    ASSERT_TRUE(two.sb.has_value());
    ASSERT_FALSE(two.sb->trace.empty());
    for (const ParcelPoint& point : two.sb->trace) {
        ASSERT_TRUE(std::isfinite(point.temperatureC)) << point.pressureHpa;
        ASSERT_TRUE(std::isfinite(point.virtualTemperatureC)) << point.pressureHpa;
    }
}
}  // namespace
}  // namespace ventolux
