#include "pictures/hodograph_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "case_names.hpp"
#include "kinematics/category_config.hpp"
#include "kinematics/profile_results.hpp"
#include "text/number_text.hpp"

namespace ventolux {
namespace {

WindProfile profileOf(ElevationCategory category, const std::vector<std::string>& chain) {
    return profileFromChain(category, chain);
}

// SFC 180/10, 800 270/10, 700 270/20, 600 270/30, 500 270/40, 400 270/50;
// Storm 1 0/0, Storm 2 270/20; CAPE 3000.
const std::vector<std::string> WORKED_HIGH{"180", "10",  "270", "10", "270", "20",  "270", "30",  "270",
                                           "40",  "270", "50",  "0",  "0",   "270", "20",  "3000"};

// --- knots to pixels -------------------------------------------------------

struct MappingCase {
    PixelRect plot;
    double rangeKt;
    double dir;
    double speed;
    PixelPoint expected;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.dir << "/" << c.speed << " kt in " << c.plot.width << "x" << c.plot.height << " at (" << c.plot.left
        << ", " << c.plot.top << "), " << c.rangeKt << " kt";
}

class HodographMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(HodographMapping, NorthUpEastRightAtTheTipOfTheVector) {
    const MappingCase& c = GetParam();
    const HodographFrame frame = hodographFrame(c.plot, c.rangeKt);
    const PixelPoint p = toPixels(frame, windFromDirSpeed(c.dir, c.speed));
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
}

// 400 x 300 at the origin, 40 kt: the origin at (200, 150), 150 px / 40 kt = 3.75 px per knot.
INSTANTIATE_TEST_SUITE_P(
    Table, HodographMapping,
    ::testing::Values(MappingCase{{0, 0, 400, 300}, 40, 270, 20, {275, 150}},    // from the west: to the right
                      MappingCase{{0, 0, 400, 300}, 40, 90, 20, {125, 150}},     // from the east: to the left
                      MappingCase{{0, 0, 400, 300}, 40, 180, 10, {200, 112.5}},  // from the south: up
                      MappingCase{{0, 0, 400, 300}, 40, 0, 10, {200, 187.5}},    // from the north: down
                      MappingCase{{0, 0, 400, 300}, 40, 0, 0, {200, 150}},       // calm: the origin
                      MappingCase{
                          {0, 0, 400, 300}, 40, 225, 40, {200 + 75 * std::sqrt(2.0), 150 - 75 * std::sqrt(2.0)}},
                      // Offset and taller than wide: the width decides, 100 px / 50 kt.
                      MappingCase{{20, 10, 200, 500}, 50, 270, 50, {220, 260}},
                      MappingCase{{20, 10, 200, 500}, 50, 180, 25, {120, 210}}),
    test::RowName());

// --- range and rings -------------------------------------------------------

struct RangeCase {
    double largest;
    double rangeKt;
    double stepKt;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << "largest " << c.largest << " kt"; }

class HodographRangeChoice : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HodographRangeChoice, NextMultipleOfTenAboveTheLargestSpeedAtLeastForty) {
    const RangeCase& c = GetParam();
    const HodographRange r = hodographRange(c.largest);
    EXPECT_DOUBLE_EQ(r.rangeKt, c.rangeKt);
    EXPECT_DOUBLE_EQ(r.ringStepKt, c.stepKt);
}

INSTANTIATE_TEST_SUITE_P(Table, HodographRangeChoice,
                         ::testing::Values(RangeCase{0, 40, 10}, RangeCase{25, 40, 10}, RangeCase{39.99, 40, 10},
                                           RangeCase{40, 50, 10}, RangeCase{40.01, 50, 10}, RangeCase{50, 60, 10},
                                           RangeCase{87.3, 90, 10}, RangeCase{499.9, 500, 10},
                                           // More than 50 rings: a wider step, never thousands of rings.
                                           RangeCase{500, 600, 100}, RangeCase{1e6, 1.1e6, 1e5}),
                         test::RowName());

TEST(HodographRangeChoice, ASpeedTypedAsAMultipleOfTenGetsTheRingAboveIt) {
    // 250/60 comes back from its components a hair under 60 kt.
    std::vector<std::string> chain(17, "0");
    chain[10] = "250";
    chain[11] = "60";
    EXPECT_DOUBLE_EQ(hodographGeometry(profileFromChain(ElevationCategory::High, chain)).rangeKt, 70.0);
}

TEST(HodographRangeChoice, SpeedsNearTheLargestDoubleKeepAFiniteRangeAndFewRings) {
    for (const double largest : {1e308, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
        const HodographRange r = hodographRange(largest);
        EXPECT_TRUE(std::isfinite(r.rangeKt)) << largest;
        EXPECT_LE(ringSpeeds(r.rangeKt, r.ringStepKt).size(), 51u) << largest;
        EXPECT_TRUE(std::isfinite(ringSpeeds(r.rangeKt, r.ringStepKt).back())) << largest;
    }
}

// Sums near the largest double overflow: what cannot be computed is not drawn,
// the rest is, and the figures say nothing rather than "inf".
TEST(HodographOverflow, PointsThatOverflowAreNotDrawn) {
    const std::vector<std::string> chain{"270",   "1e308", "90",    "1e308", "270",   "1e308", "90",    "1e308", "270",
                                         "1e308", "90",    "1e308", "90",    "1e308", "270",   "1e308", "1"};
    const HodographGeometry g = hodographGeometry(profileFromChain(ElevationCategory::High, chain));
    EXPECT_TRUE(g.leftOut.empty());
    EXPECT_TRUE(std::isfinite(g.rangeKt));
    EXPECT_GE(g.rangeKt, 1e308);
    // Every piece of the trace would run from +1e308 to -1e308: none can be formed.
    for (const TraceSegment& s : g.segments) EXPECT_TRUE(std::isfinite(s.from.u + s.to.u));
    for (const HelicityTriangle& t : g.helicityTriangles) EXPECT_TRUE(std::isfinite(t.signedAreaKt2));
    if (g.meanWind06) {
        EXPECT_TRUE(std::isfinite(g.meanWind06->u + g.meanWind06->v));
    }
    EXPECT_FALSE(g.figures.shear06Kt);  // 2e308 kt
    for (const double edge : {g.view.uMin, g.view.uMax, g.view.vMin, g.view.vMax}) EXPECT_TRUE(std::isfinite(edge));
}

TEST(HodographRings, EveryStepOutToTheRange) {
    EXPECT_EQ(ringSpeeds(40, 10), (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(ringSpeeds(70, 10), (std::vector<double>{10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(ringSpeeds(600, 100), (std::vector<double>{100, 200, 300, 400, 500, 600}));
    // Ring radii in pixels: 3.75 px per knot on a 300 px tall plot of 40 kt.
    const HodographFrame frame = hodographFrame({0, 0, 400, 300}, 40);
    EXPECT_DOUBLE_EQ(ringSpeeds(40, 10)[1] * frame.pixelsPerKnot, 75.0);
}

// --- the view ----------------------------------------------------------------

struct ViewCase {
    std::vector<WindVector> points;
    KnotBox expected;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.points.size() << (c.points.size() == 1 ? " point" : " points");
}

class HodographViewChoice : public ::testing::TestWithParam<ViewCase> {};

TEST_P(HodographViewChoice, TheExtentPaddedAndAtLeastSixKnotsAcross) {
    const ViewCase& c = GetParam();
    const KnotBox box = hodographView(c.points);
    EXPECT_NEAR(box.uMin, c.expected.uMin, 1e-9);
    EXPECT_NEAR(box.uMax, c.expected.uMax, 1e-9);
    EXPECT_NEAR(box.vMin, c.expected.vMin, 1e-9);
    EXPECT_NEAR(box.vMax, c.expected.vMax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, HodographViewChoice,
                         ::testing::Values(
                             // Nothing plotted: 40 kt about the origin.
                             ViewCase{{}, {-20, 20, -20, 20}},
                             // One point: the smallest view about it, not about the origin.
                             ViewCase{{{30, -12}}, {27, 33, -15, -9}},
                             // A 3 kt profile fills a 6 kt view about its own middle.
                             ViewCase{{{1, 1}, {2, 3}, {3, 2}}, {-1, 5, -1, 5}},
                             // 60 kt wide, 24 kt tall: padded by 5 kt (a sixth of the larger half) on every side.
                             ViewCase{{{0, 0}, {60, 24}}, {-5, 65, -5, 29}},
                             // Far from the origin the origin is not taken in; the shorter side is widened to 6 kt.
                             ViewCase{{{100, 100}, {110, 104}}, {105 - 35.0 / 6, 105 + 35.0 / 6, 99, 105}}),
                         test::RowName());

TEST(HodographViewChoice, TheFrameShowsTheViewWholeAboutThePlotsCentre) {
    const KnotBox view{-5, 65, -5, 29};
    for (const PixelRect plot : {PixelRect{0, 0, 700, 340}, PixelRect{10, 20, 300, 600}, PixelRect{0, 0, 2000, 900}}) {
        const HodographFrame frame = hodographFrame(plot, view);
        const PixelPoint centre = toPixels(frame, {30, 12});
        EXPECT_NEAR(centre.x, plot.left + plot.width / 2, 1e-9);
        EXPECT_NEAR(centre.y, plot.top + plot.height / 2, 1e-9);
        // Corners inside the plot, and one pair of sides touching it.
        const PixelPoint lowLeft = toPixels(frame, {view.uMin, view.vMin});
        const PixelPoint highRight = toPixels(frame, {view.uMax, view.vMax});
        EXPECT_GE(lowLeft.x, plot.left - 1e-9);
        EXPECT_LE(highRight.x, plot.left + plot.width + 1e-9);
        EXPECT_LE(lowLeft.y, plot.top + plot.height + 1e-9);
        EXPECT_GE(highRight.y, plot.top - 1e-9);
        const bool widthFills = std::abs(highRight.x - lowLeft.x - plot.width) < 1e-6;
        const bool heightFills = std::abs(lowLeft.y - highRight.y - plot.height) < 1e-6;
        EXPECT_TRUE(widthFills || heightFills);
    }
}

TEST(HodographViewChoice, AWeakProfileLeavesTheMoversAtTheEdgeAndGetsFineRings) {
    // Winds of 1 to 3 kt: the movers, some 15 kt off, would shrink it to a corner.
    const std::vector<std::string> weak{"200", "3",   "210", "3",   "230", "3",   "240", "2",  "250",
                                        "3",   "260", "3",   "240", "2",   "250", "2",   "500"};
    const HodographGeometry g = hodographGeometry(profileOf(ElevationCategory::High, weak));
    ASSERT_TRUE(g.rightMover && g.leftMover);
    EXPECT_LT(g.view.uMax - g.view.uMin, 8.0);
    EXPECT_FALSE(g.rightMover->u > g.view.uMin && g.rightMover->u < g.view.uMax && g.rightMover->v > g.view.vMin &&
                 g.rightMover->v < g.view.vMax);
    EXPECT_DOUBLE_EQ(g.ringStepKt, 2.0);
    // The worked profile takes its movers in, with rings every 10 kt.
    const HodographGeometry worked = hodographGeometry(profileOf(ElevationCategory::High, WORKED_HIGH));
    for (const auto& mover : {worked.rightMover, worked.leftMover}) {
        ASSERT_TRUE(mover);
        EXPECT_TRUE(mover->u > worked.view.uMin && mover->u < worked.view.uMax && mover->v > worked.view.vMin &&
                    mover->v < worked.view.vMax);
    }
    EXPECT_DOUBLE_EQ(worked.ringStepKt, 10.0);
}

// --- the trace by layer ----------------------------------------------------

struct LayerCase {
    ElevationCategory category;
    // Per piece: the level the piece starts from (lower) plus the fraction
    // of the way to the next level, and its layer.
    std::vector<std::pair<double, ShearLayer>> pieces;
    std::vector<std::string> ticks;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << test::categoryName(c.category); }

class HodographLayers : public ::testing::TestWithParam<LayerCase> {};

// Every level a different wind, so that each cut shows in the vectors.
std::vector<std::string> veeringChain(ElevationCategory category) {
    std::vector<std::string> chain;
    for (int i = 0; i < levelCount(category); ++i) {
        chain.push_back(std::to_string(150 + 20 * i));
        chain.push_back(std::to_string(10 + 7 * i));
    }
    for (const char* t : {"240", "25", "200", "15", "1000"}) chain.push_back(t);
    return chain;
}

TEST_P(HodographLayers, PiecesCutAtTheCategorysOwnTops) {
    const LayerCase& c = GetParam();
    const std::vector<std::string> chain = veeringChain(c.category);
    const HodographGeometry g = hodographGeometry(profileOf(c.category, chain));
    std::vector<WindVector> winds;
    for (const HodographLevel& level : g.levels) winds.push_back(*level.wind);
    const auto windAt = [&winds](double position) {
        const std::size_t i = static_cast<std::size_t>(position);
        const double f = position - static_cast<double>(i);
        if (f == 0.0) return winds[i];
        return (1.0 - f) * winds[i] + f * winds[i + 1];
    };

    ASSERT_EQ(g.segments.size(), c.pieces.size());
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
        const double start = c.pieces[k].first;
        const double end = k + 1 < c.pieces.size() ? c.pieces[k + 1].first : levelCount(c.category) - 1.0;
        SCOPED_TRACE(k);
        EXPECT_EQ(g.segments[k].layer, c.pieces[k].second);
        EXPECT_NEAR(g.segments[k].from.u, windAt(start).u, 1e-12);
        EXPECT_NEAR(g.segments[k].from.v, windAt(start).v, 1e-12);
        EXPECT_NEAR(g.segments[k].to.u, windAt(end).u, 1e-12);
        EXPECT_NEAR(g.segments[k].to.v, windAt(end).v, 1e-12);
    }

    ASSERT_EQ(g.ticks.size(), c.ticks.size());
    const CategoryConfig& config = categoryConfig(c.category);
    std::vector<const WindSource*> interpolated;
    for (const WindSource* top : {&config.top02, &config.top03})
        if (top->secondLevel >= 0) interpolated.push_back(top);
    for (std::size_t k = 0; k < c.ticks.size(); ++k) {
        EXPECT_EQ(g.ticks[k].label, c.ticks[k]);
        const WindVector expected = evaluateWind(*interpolated[k], winds.data());
        EXPECT_NEAR(g.ticks[k].at.u, expected.u, 1e-12);
        EXPECT_NEAR(g.ticks[k].at.v, expected.v, 1e-12);
    }
}

using L = ShearLayer;
INSTANTIATE_TEST_SUITE_P(
    Table, HodographLayers,
    ::testing::Values(
        // Low: SFC 900 800 | 775 | 700 | 670 | 600 500 450
        LayerCase{ElevationCategory::Low,
                  {{0, L::Km0To2},
                   {1, L::Km0To2},
                   {2, L::Km0To2},
                   {2.25, L::Km2To3},
                   {3, L::Km2To3},
                   {3.3, L::Km3To6},
                   {4, L::Km3To6},
                   {5, L::Km3To6}},
                  {"775", "670"}},
        // Mid: SFC 850 800 700 | 650 | 600 500 400; the 0-2 km top is the entered 700 mb wind.
        LayerCase{ElevationCategory::Mid,
                  {{0, L::Km0To2},
                   {1, L::Km0To2},
                   {2, L::Km0To2},
                   {3, L::Km2To3},
                   {3.5, L::Km3To6},
                   {4, L::Km3To6},
                   {5, L::Km3To6}},
                  {"650"}},
        // High: SFC 800 700 | 650 | 600 500 400; the 0-3 km top is the entered 600 mb wind.
        LayerCase{ElevationCategory::High,
                  {{0, L::Km0To2}, {1, L::Km0To2}, {2, L::Km0To2}, {2.5, L::Km2To3}, {3, L::Km3To6}, {4, L::Km3To6}},
                  {"650"}}),
    test::RowName());

// --- points left out -------------------------------------------------------

TEST(HodographLeftOut, ABadPointBreaksTheTraceAndIsNamed) {
    std::vector<std::string> chain = WORKED_HIGH;
    chain[5] = "2O";  // 700 mb speed with a letter O
    chain[14] = "";   // Storm 2 direction empty
    const HodographGeometry g = hodographGeometry(profileOf(ElevationCategory::High, chain));
    EXPECT_EQ(g.leftOut, (std::vector<std::string>{"700 mb", "Storm 2"}));
    EXPECT_FALSE(g.levels[2].wind);
    EXPECT_TRUE(g.levels[1].wind && g.levels[3].wind);
    // SFC-800 stays; nothing touches 700; 600-500 and 500-400 stay.
    ASSERT_EQ(g.segments.size(), 3u);
    EXPECT_NEAR(g.segments[0].to.u, 10.0, 1e-12);
    EXPECT_NEAR(g.segments[1].from.u, 30.0, 1e-12);
    EXPECT_TRUE(g.ticks.empty());  // 650 mb needs 700 mb
    // Only the surface to 800 mb triangle can be formed; no SRH figure without the whole chain.
    ASSERT_EQ(g.helicityTriangles.size(), 1u);
    EXPECT_FALSE(g.figures.srh03Storm1);
    EXPECT_FALSE(g.figures.shear06Kt);
    EXPECT_FALSE(g.meanWind06);
    EXPECT_FALSE(g.rightMover);
    EXPECT_FALSE(g.leftMover);
    EXPECT_TRUE(g.storms[0]);
    EXPECT_FALSE(g.storms[1]);
}

TEST(HodographLeftOut, AnEmptyWindowDrawsNothingAndNamesEveryPoint) {
    const HodographGeometry g = hodographGeometry(profileOf(ElevationCategory::Low, {}));
    EXPECT_EQ(g.leftOut, (std::vector<std::string>{"SFC", "900 mb", "800 mb", "700 mb", "600 mb", "500 mb", "450 mb",
                                                   "Storm 1", "Storm 2"}));
    EXPECT_TRUE(g.segments.empty());
    EXPECT_TRUE(g.helicityTriangles.empty());
    EXPECT_DOUBLE_EQ(g.rangeKt, 40.0);
}

// --- storms, movers, mean wind ---------------------------------------------

TEST(HodographMotions, WorkedHighProfile) {
    const HodographGeometry g = hodographGeometry(profileOf(ElevationCategory::High, WORKED_HIGH));
    EXPECT_TRUE(g.leftOut.empty());
    ASSERT_TRUE(g.storms[0] && g.storms[1]);
    EXPECT_NEAR(g.storms[1]->motion.u, 20.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.storms[1]->dir, 270.0);
    // By hand (see the Bunkers tests): MW (28.45, 0.45), RM (25.59, -13.85), LM (31.31, 14.75).
    ASSERT_TRUE(g.meanWind06 && g.rightMover && g.leftMover);
    EXPECT_NEAR(g.meanWind06->u, 28.45, 1e-9);
    EXPECT_NEAR(g.meanWind06->v, 0.45, 1e-9);
    EXPECT_NEAR(g.rightMover->u, 25.590856, 1e-5);
    EXPECT_NEAR(g.rightMover->v, -13.845722, 1e-5);
    EXPECT_NEAR(g.leftMover->u, 31.309144, 1e-5);
    EXPECT_NEAR(g.leftMover->v, 14.745722, 1e-5);
    // Shear (50, -10) kt: 50.99 kt. The largest speed is the 50 kt of 400 mb.
    ASSERT_TRUE(g.figures.shear06Kt);
    EXPECT_NEAR(*g.figures.shear06Kt, std::sqrt(2600.0), 1e-9);
    EXPECT_DOUBLE_EQ(g.rangeKt, 60.0);
}

TEST(HodographMotions, MoversThatAreTheStormsAreStillDrawn) {
    std::vector<std::string> chain = WORKED_HIGH;
    // The Bunkers motions as whole-number texts: RM 298/29 as Storm 1, LM 245/35 as Storm 2.
    chain[12] = "298";
    chain[13] = "29";
    chain[14] = "245";
    chain[15] = "35";
    // Drawn where they are, so that the key can say which storm is which mover.
    const HodographGeometry both = hodographGeometry(profileOf(ElevationCategory::High, chain));
    ASSERT_TRUE(both.rightMover && both.leftMover);
    EXPECT_LT(windSpeed(*both.rightMover - both.storms[0]->motion), SAME_MOTION_KT);
    EXPECT_LT(windSpeed(*both.leftMover - both.storms[1]->motion), SAME_MOTION_KT);
}

// --- the helicity triangles ------------------------------------------------

double shadedArea(const HodographGeometry& g, const HodographFrame& frame) {
    double sum = 0.0;
    for (const HelicityTriangle& t : g.helicityTriangles) sum += signedPixelArea(frame, t);
    return sum;
}

TEST(HodographHelicity, WorkedHighProfileShadesHalfTheSrh) {
    const WindProfile profile = profileOf(ElevationCategory::High, WORKED_HIGH);
    const HodographGeometry g = hodographGeometry(profile);
    // Storm 1 calm: only SFC (0, 10) to 800 mb (10, 0) turns, clockwise: a right
    // triangle of 50 kt^2; 800 to 700 and 700 to 600 lie on the u axis through the storm.
    ASSERT_EQ(g.helicityTriangles.size(), 3u);
    EXPECT_NEAR(g.helicityTriangles[0].signedAreaKt2, 50.0, 1e-12);
    EXPECT_NEAR(g.helicityTriangles[1].signedAreaKt2, 0.0, 1e-12);
    EXPECT_NEAR(g.helicityTriangles[2].signedAreaKt2, 0.0, 1e-12);

    const ProfileOutcome engine = computeProfile(profile);
    ASSERT_EQ(engine.status, ProfileStatus::Computed);
    const double halfSrhKt2 = engine.results.storms[0].srh03 / (KT_TO_MS * KT_TO_MS) / 2.0;
    for (const PixelRect plot : {PixelRect{0, 0, 600, 600}, PixelRect{13, 40, 800, 517}}) {
        const HodographFrame frame = hodographFrame(plot, g.rangeKt);
        EXPECT_NEAR(shadedArea(g, frame) / (frame.pixelsPerKnot * frame.pixelsPerKnot), halfSrhKt2, 1e-9);
    }
    ASSERT_TRUE(g.figures.srh03Storm1);
    EXPECT_DOUBLE_EQ(*g.figures.srh03Storm1, engine.results.storms[0].srh03);
}

TEST(HodographHelicity, BackingAroundTheStormShadesNegative) {
    // Storm 2 on the worked profile: SRH -26.47 m2/s2. As Storm 1 it shades -50 kt^2.
    std::vector<std::string> chain = WORKED_HIGH;
    chain[12] = "270";
    chain[13] = "20";
    const HodographGeometry g = hodographGeometry(profileOf(ElevationCategory::High, chain));
    double sum = 0.0;
    for (const HelicityTriangle& t : g.helicityTriangles) sum += t.signedAreaKt2;
    EXPECT_NEAR(sum, -50.0, 1e-12);
    EXPECT_LT(g.helicityTriangles[0].signedAreaKt2, 0.0);
}

class HodographHelicityRandom : public ::testing::TestWithParam<ElevationCategory> {};

TEST_P(HodographHelicityRandom, ShadedAreaOverScaleSquaredIsHalfTheEnginesSrh) {
    const ElevationCategory category = GetParam();
    std::mt19937 random(20261220u + static_cast<unsigned>(category));
    std::uniform_real_distribution<double> dir(0.0, 360.0);
    std::uniform_real_distribution<double> speed(0.0, 90.0);
    std::uniform_real_distribution<double> side(80.0, 1200.0);
    for (int run = 0; run < 500; ++run) {
        std::vector<std::string> chain;
        for (int i = 0; i < fieldCount(category) - 1; ++i) {
            chain.push_back(numberToText(i % 2 == 0 ? dir(random) : speed(random)));
        }
        chain.push_back("2500");
        const WindProfile profile = profileOf(category, chain);
        const HodographGeometry g = hodographGeometry(profile);
        const ProfileOutcome engine = computeProfile(profile);
        ASSERT_EQ(engine.status, ProfileStatus::Computed);
        ASSERT_EQ(g.helicityTriangles.size(), categoryConfig(category).helicityChain.size() - 1);

        const HodographFrame frame = hodographFrame({0, 0, side(random), side(random)}, g.rangeKt);
        const double area = shadedArea(g, frame) / (frame.pixelsPerKnot * frame.pixelsPerKnot);
        const double halfSrhKt2 = engine.results.storms[0].srh03 / (KT_TO_MS * KT_TO_MS) / 2.0;
        // The engine converts each wind to m/s before its products: equal up to rounding.
        EXPECT_NEAR(area, halfSrhKt2, 1e-9 * (1.0 + g.rangeKt * g.rangeKt)) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Categories, HodographHelicityRandom,
                         ::testing::Values(ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High),
                         [](const auto& info) { return std::string(test::categoryName(info.param)); });

}  // namespace
}  // namespace ventolux
