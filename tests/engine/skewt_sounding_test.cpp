#include "pictures/skewt_sounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ventolux {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const PixelRect PLOT{100.0, 50.0, 900.0, 700.0};

AnalysisLevel level(double p, double z, double t, double td, std::optional<WindVector> wind = {}) {
    return {p, z, t, td, std::isnan(t) ? NaN : t + 1.0, wind};
}

// A parcel point with the environment's virtual temperature at 20 C and the
// parcel `buoyancy` degrees warmer.
ParcelPoint point(double p, double z, double buoyancy) { return {p, z, 20.0 + buoyancy, 20.0 + buoyancy, 20.0}; }

TEST(SkewTSounding, TracesBreakWhereAValueIsMissing) {
    const SkewTFrame frame = skewTFrame(PLOT);
    const std::vector<AnalysisLevel> levels = {level(1000, 0, 25, 20),   level(900, 900, 20, NaN),
                                               level(850, 1400, 18, 10), level(800, 1900, NaN, 8),
                                               level(700, 3000, 8, 0),   level(600, 4200, 0, -10)};
    const SkewTSounding s = skewTSounding(frame, levels, nullptr, 1050.0, 30.0, 20.0);
    // Temperature: 1000-850, then 700-600; dewpoint: 850-600 (1000 stands alone).
    ASSERT_EQ(s.temperature.size(), 2u);
    EXPECT_EQ(s.temperature[0].size(), 3u);
    EXPECT_EQ(s.temperature[1].size(), 2u);
    ASSERT_EQ(s.dewpoint.size(), 1u);
    EXPECT_EQ(s.dewpoint[0].size(), 4u);
    EXPECT_EQ(s.virtualTemperature.size(), 2u);
    const PixelPoint first = s.temperature[0][0];
    const PixelPoint expected = skewTPixel(frame, 25.0, 1000.0);
    EXPECT_DOUBLE_EQ(first.x, expected.x);
    EXPECT_DOUBLE_EQ(first.y, expected.y);
    const PixelPoint tv = s.virtualTemperature[0][0];
    EXPECT_NEAR(tv.x - first.x, frame.pixelsPerDegree, 1e-9);  // one degree warmer
    EXPECT_TRUE(s.parcel.empty());
    EXPECT_TRUE(s.capeAreas.empty());
}

TEST(SkewTSounding, BuoyancyAreasStartAndEndWhereTheCurvesCross) {
    const SkewTFrame frame = skewTFrame(PLOT);
    // Negative, crossing halfway (in ln p) to 900, positive to 800, crossing
    // two thirds of the way to 700, negative again.
    const std::vector<ParcelPoint> trace = {point(1000, 0, -2), point(900, 900, 2), point(800, 1900, 4),
                                            point(700, 3000, -2)};
    const double lfc = std::sqrt(1000.0 * 900.0);
    const double el = 800.0 * std::pow(700.0 / 800.0, 4.0 / 6.0);

    const std::vector<Polyline> cape = buoyancyAreas(frame, trace, 1000.0, 600.0, +1);
    ASSERT_EQ(cape.size(), 1u);
    // Parcel up: crossing, 900, 800, crossing; environment down the same four.
    ASSERT_EQ(cape[0].size(), 8u);
    EXPECT_NEAR(cape[0][0].y, pressureToY(frame, lfc), 1e-9);
    EXPECT_NEAR(cape[0][0].x, skewTPixel(frame, 20.0, lfc).x, 1e-9);
    EXPECT_NEAR(cape[0][3].y, pressureToY(frame, el), 1e-9);
    EXPECT_NEAR(cape[0][1].x, skewTPixel(frame, 22.0, 900.0).x, 1e-9);  // the parcel's side
    EXPECT_NEAR(cape[0][6].x, skewTPixel(frame, 20.0, 900.0).x, 1e-9);  // the environment's side

    // Below the LFC only the negative layer; above it (to 600 hPa) nothing negative counts.
    const std::vector<Polyline> cin = buoyancyAreas(frame, trace, 1000.0, lfc, -1);
    ASSERT_EQ(cin.size(), 1u);
    ASSERT_EQ(cin[0].size(), 4u);
    EXPECT_NEAR(cin[0][0].x, skewTPixel(frame, 18.0, 1000.0).x, 1e-9);
    EXPECT_NEAR(cin[0][1].y, pressureToY(frame, lfc), 1e-6);

    // Two negative layers, split by the positive one.
    EXPECT_EQ(buoyancyAreas(frame, trace, 1000.0, 600.0, -1).size(), 2u);
    // Bounds inside a layer are interpolated: CAPE from 850 to 750 hPa.
    const std::vector<Polyline> part = buoyancyAreas(frame, trace, 850.0, 750.0, +1);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_NEAR(part[0].front().y, pressureToY(frame, 850.0), 1e-9);
    EXPECT_NEAR(part[0][part[0].size() / 2 - 1].y, pressureToY(frame, 750.0), 1e-9);
}

TEST(SkewTSounding, ParcelAreasAndMarks) {
    const SkewTFrame frame = skewTFrame(PLOT);
    const std::vector<AnalysisLevel> levels = {level(1000, 0, 25, 20), level(700, 3000, 8, 0)};
    ParcelResult parcel{};
    parcel.kind = ParcelKind::SurfaceBased;
    parcel.trace = {point(1000, 0, -2), point(900, 900, 2), point(800, 1900, 4), point(700, 3000, -2)};
    parcel.lclPressureHpa = 950.0;
    parcel.lclHeightAglM = 450.0;
    parcel.lfcPressureHpa = std::sqrt(1000.0 * 900.0);
    parcel.elPressureHpa = 800.0 * std::pow(700.0 / 800.0, 4.0 / 6.0);

    const SkewTSounding s = skewTSounding(frame, levels, &parcel, 1050.0, 30.0, 20.0);
    EXPECT_EQ(s.parcel.size(), 4u);
    EXPECT_EQ(s.capeAreas.size(), 1u);
    EXPECT_EQ(s.cinAreas.size(), 1u);
    ASSERT_EQ(s.marks.size(), 3u);
    EXPECT_EQ(s.marks[0].name, "LCL");
    EXPECT_EQ(s.marks[1].name, "LFC");
    EXPECT_EQ(s.marks[2].name, "EL");
    EXPECT_EQ(s.marks[0].heightAglM, 450.0);
    // On the parcel's curve: at the LFC and EL the parcel is at the environment's 20 C.
    EXPECT_NEAR(pixelToTemperatureC(frame, s.marks[1].at), 20.0, 1e-9);
    EXPECT_NEAR(pixelToTemperatureC(frame, s.marks[2].at), 20.0, 1e-9);

    // No LFC: no CIN; a positive area still counts in the CAPE and is shown.
    parcel.lfcPressureHpa.reset();
    parcel.elPressureHpa.reset();
    const SkewTSounding noLfc = skewTSounding(frame, levels, &parcel, 1050.0, 30.0, 20.0);
    EXPECT_EQ(noLfc.capeAreas.size(), 1u);
    EXPECT_TRUE(noLfc.cinAreas.empty());
    EXPECT_EQ(noLfc.marks.size(), 1u);

    // A parcel colder all the way up: no areas at all.
    ParcelResult stable = parcel;
    for (ParcelPoint& p : stable.trace) p.virtualTemperatureC = 15.0;
    EXPECT_TRUE(skewTSounding(frame, levels, &stable, 1050.0, 30.0, 20.0).capeAreas.empty());

    // An LFC but no EL: CAPE up to the top of the trace.
    parcel.trace.back() = point(700, 3000, 3);
    parcel.lfcPressureHpa = std::sqrt(1000.0 * 900.0);
    const SkewTSounding open = skewTSounding(frame, levels, &parcel, 1050.0, 30.0, 20.0);
    ASSERT_EQ(open.capeAreas.size(), 1u);
    EXPECT_NEAR(open.capeAreas[0][open.capeAreas[0].size() / 2 - 1].y, pressureToY(frame, 700.0), 1e-9);
}

TEST(SkewTSounding, RangeFollowsColdAndHotSoundings) {
    // 900 x 800: 11.25 px per degree; a point stands across the plot as far
    // as its own temperature plus its rise over 11.25 along the bottom edge.
    const PixelRect plot{0.0, 0.0, 900.0, 800.0};
    const auto bottomReading = [&](const SkewTRange& range, double t, double p) {
        const SkewTFrame frame = skewTFrame(plot, range);
        const PixelPoint at = skewTPixel(frame, t, p);
        return range.bottomLeftC + at.x / 11.25;
    };
    const struct {
        const char* name;
        std::vector<AnalysisLevel> levels;
        double left;
    } cases[] = {
        {"summer", {level(1000, 0, 30, 20), level(500, 5800, -10, -20), level(200, 12000, -55, -65)}, -30.0},
        {"no temperatures", {level(1000, 0, NaN, NaN)}, -30.0},
        {"arctic", {level(1040, 0, -38, -42), level(850, 1300, -20, -30), level(500, 5000, -42, -50)}, -40.0},
        {"desert", {level(950, 0, 49.5, 0), level(500, 5800, -5, -30)}, -20.0},
        {"a cold surface wins over a hot one", {level(1040, 0, -45, -50), level(1000, 50, 49.5, 0)}, -50.0},
    };
    for (const auto& c : cases) {
        const SkewTRange range = skewTRangeFor(plot, c.levels);
        EXPECT_DOUBLE_EQ(range.bottomLeftC, c.left) << c.name;
        EXPECT_DOUBLE_EQ(range.bottomRightC - range.bottomLeftC, 80.0) << c.name;
        for (const AnalysisLevel& l : c.levels) {
            if (std::isnan(l.temperatureC) || c.left == -50.0) continue;
            const double reading = bottomReading(range, l.temperatureC, l.pressureHpa);
            EXPECT_GE(reading, range.bottomLeftC + 2.0) << c.name;
            EXPECT_LE(reading, range.bottomRightC - 1.0) << c.name;
        }
    }
}

// Nothing to draw, or data beyond the chart's pressures: nothing is made up
// and every point drawn is a number.
TEST(SkewTSounding, EmptyAndOutOfRangeSoundings) {
    const SkewTFrame frame = skewTFrame(PLOT);
    const SkewTSounding empty = skewTSounding(frame, {}, nullptr, 1050.0, 30.0, 20.0);
    EXPECT_TRUE(empty.temperature.empty());
    EXPECT_TRUE(empty.heightTicks.empty());
    EXPECT_TRUE(empty.barbs.empty());
    EXPECT_DOUBLE_EQ(skewTRangeFor(PLOT, {}).bottomLeftC, -30.0);

    // A surface at 1085 hPa under a high and a balloon that reached 5 hPa.
    const std::vector<AnalysisLevel> levels = {level(1085, 0, -30, -33, WindVector{0, 5}),
                                               level(500, 5200, -40, -50, WindVector{30, 0}),
                                               level(5, 35000, -45, NaN, WindVector{60, 0})};
    const SkewTSounding s = skewTSounding(frame, levels, nullptr, 1050.0, 30.0, 20.0);
    ASSERT_EQ(s.temperature.size(), 1u);
    for (const PixelPoint& p : s.temperature[0]) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // Ticks and barbs only inside the plot.
    for (const HeightTick& tick : s.heightTicks) {
        EXPECT_GE(tick.y, PLOT.top);
        EXPECT_LE(tick.y, PLOT.top + PLOT.height);
    }
    for (const HeightBarb& b : s.barbs) {
        EXPECT_GE(b.barb.base.y, PLOT.top);
        EXPECT_LE(b.barb.base.y, PLOT.top + PLOT.height);
    }
    EXPECT_FALSE(s.barbs.empty());
}

TEST(SkewTSounding, HeightsAndWindsInterpolate) {
    const std::vector<AnalysisLevel> levels = {level(1000, 0, 25, 20, WindVector{0, 10}), level(900, 1000, 20, 15),
                                               level(800, 2000, 15, 10, WindVector{20, 10}),
                                               level(500, 5500, -10, -20, WindVector{40, 0})};
    // ln p linear in height: halfway to 1000 m is the geometric mean of 1000 and 900 hPa.
    EXPECT_NEAR(*pressureAtHeight(levels, 500.0), std::sqrt(1000.0 * 900.0), 1e-9);
    EXPECT_DOUBLE_EQ(*pressureAtHeight(levels, 1000.0), 900.0);
    EXPECT_FALSE(pressureAtHeight(levels, -1.0));
    EXPECT_FALSE(pressureAtHeight(levels, 6000.0));
    // Winds skip the level without one: 1000 m is halfway from the surface to 2000 m.
    const WindVector at1000 = *windAtHeight(levels, 1000.0);
    EXPECT_NEAR(at1000.u, 10.0, 1e-9);
    EXPECT_NEAR(at1000.v, 10.0, 1e-9);
    EXPECT_FALSE(windAtHeight(levels, 5600.0));

    const SkewTFrame frame = skewTFrame(PLOT);
    const SkewTSounding s = skewTSounding(frame, levels, nullptr, 1050.0, 30.0, 0.0);
    // Ticks at 0 to 5 km, at their pressures' rows.
    ASSERT_EQ(s.heightTicks.size(), 6u);
    EXPECT_EQ(s.heightTicks[1].km, 1);
    EXPECT_DOUBLE_EQ(s.heightTicks[1].y, pressureToY(frame, 900.0));
    // Barbs every 500 m when nothing is too close: 0 to 5.5 km.
    ASSERT_EQ(s.barbs.size(), 12u);
    EXPECT_DOUBLE_EQ(s.barbs[2].heightAglM, 1000.0);
    EXPECT_DOUBLE_EQ(s.barbs[2].barb.base.x, 1050.0);
    EXPECT_DOUBLE_EQ(s.barbs[2].barb.base.y, pressureToY(frame, 900.0));

    // With 40 px between barbs, every kept barb is at least 40 px above the one below.
    const std::vector<double> spaced = barbHeights(frame, levels, 40.0);
    ASSERT_GE(spaced.size(), 3u);
    EXPECT_LT(spaced.size(), 12u);
    for (std::size_t i = 1; i < spaced.size(); ++i) {
        const double below = pressureToY(frame, *pressureAtHeight(levels, spaced[i - 1]));
        const double above = pressureToY(frame, *pressureAtHeight(levels, spaced[i]));
        EXPECT_GE(below - above, 40.0);
    }
}

// Heights of 1e17 and 1e18 m in the file (a column misread) once counted
// ticks and barbs up to the top height one by one, without end. The scale
// stops at SKEWT_SCALE_TOP_M; the ticks it has are the levels' own.
TEST(SkewTSounding, AbsurdHeightsEndTheScaleAtItsTop) {
    const std::vector<AnalysisLevel> levels = {level(950, 0, 30, 25, WindVector{0, 1}),
                                               level(850, 1e17, 25, 20, WindVector{1, 1}),
                                               level(400, 1e18, -20, -30, WindVector{5, 0})};
    const SkewTFrame frame = skewTFrame(PLOT);
    const SkewTSounding s = skewTSounding(frame, levels, nullptr, 1050.0, 30.0, 0.0);
    const std::size_t topKm = static_cast<std::size_t>(SKEWT_SCALE_TOP_M / 1000.0);
    ASSERT_EQ(s.heightTicks.size(), topKm + 1);
    EXPECT_EQ(s.heightTicks.back().km, static_cast<int>(topKm));
    EXPECT_DOUBLE_EQ(s.heightTicks.back().pressureHpa, *pressureAtHeight(levels, SKEWT_SCALE_TOP_M));
    // Barbs every 500 m from the ground up to the scale's top, none above it.
    ASSERT_EQ(s.barbs.size(), 2 * topKm + 1);
    EXPECT_DOUBLE_EQ(s.barbs.back().heightAglM, SKEWT_SCALE_TOP_M);
    const std::vector<double> spaced = barbHeights(frame, levels, 22.0);
    ASSERT_FALSE(spaced.empty());
    EXPECT_LE(spaced.back(), SKEWT_SCALE_TOP_M);
}

}  // namespace
}  // namespace ventolux
