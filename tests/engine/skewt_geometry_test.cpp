#include "pictures/skewt_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "thermo/thermodynamics.hpp"

namespace ventolux {
namespace {

// 900 x 700 pixels at (100, 50): ten pixels per degree along an isobar, the
// bottom edge at y = 750 (1050 hPa) and the top at y = 50 (100 hPa).
const PixelRect PLOT{100.0, 50.0, 900.0, 700.0};
const SkewTRange WIDE{.bottomLeftC = -40.0, .bottomRightC = 50.0};

TEST(SkewTGeometry, MapsTemperatureAndPressureToPixels) {
    const SkewTFrame frame = skewTFrame(PLOT, WIDE);
    ASSERT_DOUBLE_EQ(frame.pixelsPerDegree, 10.0);
    // Halfway up in ln p lies the geometric mean of the edges' pressures.
    const double middleHpa = std::sqrt(1050.0 * 100.0);
    const struct {
        double t, p, x, y;
    } cases[] = {
        {-40.0, 1050.0, 100.0, 750.0},  // lower-left corner
        {50.0, 1050.0, 1000.0, 750.0},  // lower-right corner
        {0.0, 1050.0, 500.0, 750.0},
        {-40.0, 100.0, 800.0, 50.0},       // 700 px up, 700 px right: 45 degrees
        {0.0, middleHpa, 850.0, 400.0},    // 350 px up, 350 px right of 0 C at the bottom
        {-20.0, middleHpa, 650.0, 400.0},  // 20 degrees = 200 px left of it along the isobar
        // 1000 hPa: ln(1050/1000) / ln(1050/100) x 700 = 14.5249 px above the bottom.
        {20.0, 1000.0, 714.5249, 735.4751},
    };
    for (const auto& c : cases) {
        const PixelPoint p = skewTPixel(frame, c.t, c.p);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.t << " C at " << c.p << " hPa";
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.t << " C at " << c.p << " hPa";
        EXPECT_NEAR(pixelToTemperatureC(frame, p), c.t, 1e-9);
        EXPECT_NEAR(yToPressure(frame, p.y), c.p, 1e-9 * c.p);
    }
}

TEST(SkewTGeometry, IsothermsLeanFortyFiveDegreesAtAnyProportions) {
    for (const PixelRect plot : {PLOT, PixelRect{0.0, 0.0, 300.0, 900.0}, PixelRect{10.0, 20.0, 1200.0, 400.0}}) {
        const SkewTFrame frame = skewTFrame(plot, WIDE);
        const PixelPoint low = skewTPixel(frame, 0.0, 950.0);
        const PixelPoint high = skewTPixel(frame, 0.0, 250.0);
        EXPECT_NEAR(high.x - low.x, low.y - high.y, 1e-9);
        EXPECT_GT(low.y - high.y, 0.0);
    }
}

TEST(SkewTGeometry, IsobarsOfTheChart) {
    EXPECT_EQ(chartIsobars({}), (std::vector<double>{1000, 900, 850, 800, 700, 600, 500, 400, 300, 200, 150, 100}));
    EXPECT_EQ(chartIsobars({.bottomHpa = 950.0, .topHpa = 250.0}),
              (std::vector<double>{900, 850, 800, 700, 600, 500, 400, 300}));
}

TEST(SkewTGeometry, BackgroundLinesCarryTheirValues) {
    const SkewTFrame frame = skewTFrame(PLOT, WIDE);
    const SkewTBackground b = skewTBackground(frame);

    // Isotherms: -120 (the top-left corner is -40 - 70 = -110 C) ... +50.
    ASSERT_FALSE(b.isotherms.empty());
    EXPECT_DOUBLE_EQ(b.isotherms.front().value, -110.0);
    EXPECT_DOUBLE_EQ(b.isotherms.back().value, 50.0);
    for (const ChartLine& line : b.isotherms)
        for (const PixelPoint& p : line.points) EXPECT_NEAR(pixelToTemperatureC(frame, p), line.value, 1e-9);

    ASSERT_FALSE(b.dryAdiabats.empty());
    for (const ChartLine& line : b.dryAdiabats) {
        EXPECT_EQ(line.points.size(), 41u);
        for (const PixelPoint& p : line.points) {
            const double t = pixelToTemperatureC(frame, p) + ZERO_CELSIUS_K;
            EXPECT_NEAR(potentialTemperatureK(t, yToPressure(frame, p.y)) - ZERO_CELSIUS_K, line.value, 1e-6);
        }
    }

    // Pseudo-adiabats pass through their wet-bulb potential temperature at
    // 1000 hPa and end at 200 hPa.
    ASSERT_FALSE(b.pseudoAdiabats.empty());
    for (const ChartLine& line : b.pseudoAdiabats) {
        EXPECT_NEAR(yToPressure(frame, line.points.back().y), 200.0, 1e-6);
        const std::vector<ThermoPoint> at1000 = pseudoAdiabat(line.value, {1000.0});
        EXPECT_NEAR(at1000.front().temperatureC, line.value, 1e-9);
    }

    for (const ChartLine& line : b.mixingRatioLines) {
        for (const PixelPoint& p : line.points) {
            const double t = pixelToTemperatureC(frame, p) + ZERO_CELSIUS_K;
            EXPECT_NEAR(1000.0 * saturationMixingRatio(t, yToPressure(frame, p.y)), line.value, 1e-6);
        }
        EXPECT_NEAR(yToPressure(frame, line.points.back().y), 600.0, 1e-6);
    }
}

TEST(SkewTGeometry, MixingRatioLineTemperatures) {
    // 10 g/kg at 1000 hPa: e = 0.01 x 1000 / 0.632 = 15.82 hPa, a dewpoint of 13.9 C.
    EXPECT_NEAR(mixingRatioLineTemperatureC(10.0, 1000.0), 13.87, 0.02);
    // Drier air or lower pressure: colder.
    EXPECT_LT(mixingRatioLineTemperatureC(2.0, 1000.0), mixingRatioLineTemperatureC(10.0, 1000.0));
    EXPECT_LT(mixingRatioLineTemperatureC(10.0, 700.0), mixingRatioLineTemperatureC(10.0, 1000.0));
}

TEST(SkewTGeometry, PseudoAdiabatIsTheParcelIntegration) {
    const std::vector<double> pressures = {1050.0, 1000.0, 850.0, 700.0, 500.0, 300.0, 200.0};
    const std::vector<ThermoPoint> line = pseudoAdiabat(20.0, pressures);
    ASSERT_EQ(line.size(), pressures.size());
    for (std::size_t i = 0; i < pressures.size(); ++i) {
        EXPECT_DOUBLE_EQ(line[i].pressureHpa, pressures[i]);
        const double direct = pseudoAdiabatTemperatureK(20.0 + ZERO_CELSIUS_K, 1000.0, pressures[i]) - ZERO_CELSIUS_K;
        EXPECT_NEAR(line[i].temperatureC, direct, 0.01) << pressures[i];
    }
    // Warmer below 1000 hPa, colder above, and cooling far slower than the
    // dry adiabat low down (about 4 K per 100 hPa near 1000 hPa at 20 C).
    EXPECT_GT(line[0].temperatureC, 20.0);
    EXPECT_NEAR(line[2].temperatureC, 13.8, 0.3);
    EXPECT_LT(line[4].temperatureC, -3.0);
    EXPECT_GT(line[4].temperatureC, -10.0);
}

TEST(WindBarbs, SpeedsDecompose) {
    const struct {
        double speed;
        int flags, full, half;
        bool calm;
    } cases[] = {
        {0.0, 0, 0, 0, true},    {2.4, 0, 0, 0, true},    {2.5, 0, 0, 1, false},  {5.0, 0, 0, 1, false},
        {7.4, 0, 0, 1, false},   {7.5, 0, 1, 0, false},   {10.0, 0, 1, 0, false}, {15.0, 0, 1, 1, false},
        {45.0, 0, 4, 1, false},  {47.5, 1, 0, 0, false},  {50.0, 1, 0, 0, false}, {65.0, 1, 1, 1, false},
        {100.0, 2, 0, 0, false}, {145.0, 2, 4, 1, false}, {-3.0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        const BarbCounts counts = barbCounts(c.speed);
        EXPECT_EQ(counts.flags, c.flags) << c.speed;
        EXPECT_EQ(counts.fullBarbs, c.full) << c.speed;
        EXPECT_EQ(counts.halfBarbs, c.half) << c.speed;
        EXPECT_EQ(counts.calm, c.calm) << c.speed;
    }
}

TEST(WindBarbs, StaffPointsIntoTheWindAndBarbsSitOnItsClockwiseSide) {
    // (direction the wind comes from, where the staff ends, which way the barbs reach)
    const struct {
        double dir;
        PixelPoint end;
        PixelPoint side;
    } cases[] = {
        {270.0, {-30.0, 0.0}, {0.0, -1.0}},  // westerly: staff to the west, barbs to the north
        {180.0, {0.0, 30.0}, {-1.0, 0.0}},   // southerly: staff down, barbs to the west
        {0.0, {0.0, -30.0}, {1.0, 0.0}},     // northerly: staff up, barbs to the east
        {90.0, {30.0, 0.0}, {0.0, 1.0}},     // easterly: staff to the east, barbs to the south
    };
    for (const auto& c : cases) {
        const WindBarb barb = windBarb({0.0, 0.0}, windFromDirSpeed(c.dir, 20.0), 30.0);
        EXPECT_NEAR(barb.staffEnd.x, c.end.x, 1e-9) << c.dir;
        EXPECT_NEAR(barb.staffEnd.y, c.end.y, 1e-9) << c.dir;
        ASSERT_EQ(barb.barbs.size(), 2u) << c.dir;
        for (const auto& b : barb.barbs) {
            const double reach = (b[1].x - b[0].x) * c.side.x + (b[1].y - b[0].y) * c.side.y;
            EXPECT_NEAR(reach, 12.0, 1e-9) << c.dir;  // 0.4 of the staff, straight out to the side
            // Leaning toward the staff's far end.
            const double lean = (b[1].x - b[0].x) * c.end.x + (b[1].y - b[0].y) * c.end.y;
            EXPECT_GT(lean, 0.0) << c.dir;
        }
        // The first barb at the end of the staff, the next 0.14 of the staff inward.
        EXPECT_NEAR(std::hypot(barb.barbs[0][0].x - c.end.x, barb.barbs[0][0].y - c.end.y), 0.0, 1e-9);
        EXPECT_NEAR(std::hypot(barb.barbs[1][0].x, barb.barbs[1][0].y), 30.0 - 4.2, 1e-9);
    }
}

TEST(WindBarbs, FlagsComeFirstAndALoneHalfBarbStandsIn) {
    const WindBarb fast = windBarb({100.0, 100.0}, windFromDirSpeed(270.0, 65.0), 30.0);
    ASSERT_EQ(fast.flags.size(), 1u);
    ASSERT_EQ(fast.barbs.size(), 2u);  // one full, one half
    // The flag: two corners on the staff at its far end, 6 px wide, and its
    // point 12 px to the north.
    EXPECT_NEAR(fast.flags[0][0].x, 70.0, 1e-9);
    EXPECT_NEAR(fast.flags[0][1].x, 76.0, 1e-9);
    EXPECT_NEAR(fast.flags[0][0].y, 100.0, 1e-9);
    EXPECT_NEAR(fast.flags[0][2].y, 88.0, 1e-9);
    // The barbs below the flag, inward of it, the half one shorter.
    EXPECT_GT(fast.barbs[0][0].x, 76.0);
    EXPECT_GT(fast.barbs[1][0].x, fast.barbs[0][0].x);
    EXPECT_NEAR(100.0 - fast.barbs[1][1].y, 6.0, 1e-9);

    const WindBarb five = windBarb({0.0, 0.0}, windFromDirSpeed(270.0, 5.0), 30.0);
    ASSERT_EQ(five.barbs.size(), 1u);
    EXPECT_NEAR(five.barbs[0][0].x, -30.0 + 4.2, 1e-9);
    EXPECT_NEAR(-five.barbs[0][1].y, 6.0, 1e-9);

    const WindBarb calm = windBarb({5.0, 6.0}, {1.0, 1.0}, 30.0);
    EXPECT_TRUE(calm.calm);
    EXPECT_TRUE(calm.barbs.empty());
    EXPECT_TRUE(calm.flags.empty());
    EXPECT_NEAR(calm.calmRadius, 4.5, 1e-9);
}

}  // namespace
}  // namespace ventolux
