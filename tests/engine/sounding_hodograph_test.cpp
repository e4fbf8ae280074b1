/*
 * Feeds soundingHodograph analyses with known winds and checks the HodographGeometry it returns:
 * trace segments, height labels, movers, inflow winds and helicity triangles. The tests start from
 * handMade, whose round numbers let the expected winds be worked out by hand; the helicity test
 * adds five fixture files read through analyseSoundingText. One test also passes a typed
 * calculator profile, and the last sets a refusal and expects an empty picture.
 */
#include "pictures/sounding_hodograph.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "kinematics/height_kinematics.hpp"

namespace ventolux {
namespace {

// The braces fill AnalysisLevel by position, so the values must follow the order of its members.
// The first falls by 1 for every 10 m: 1000 at the ground, 850 at 1500 m.
AnalysisLevel row(double heightM, std::optional<WindVector> wind) {
    return {1000.0 - heightM / 10.0, heightM, 20.0, 10.0, 21.0, wind, 0};
}

// Rows at 0, 500, 1500, 2500, 4000, 7000 and 10000 m, one without a wind,
// one repeated at the same height.
SoundingAnalysis handMade() {
    SoundingAnalysis a;
    a.station = "XYZ";
    a.time = "240101/0000";
    a.levels = {row(0, WindVector{0, 10}),     row(500, WindVector{10, 10}),  row(500, WindVector{99, 99}),
                row(1500, WindVector{20, 0}),  row(2000, std::nullopt),       row(2500, WindVector{30, 0}),
                row(4000, WindVector{40, 10}), row(7000, WindVector{40, 40}), row(10000, WindVector{50, 70})};
    // The movers, mean wind, inflow layer and critical angle are set by hand, not derived from the
    // levels, so the tests can tell that they are carried over as given.
    a.bunkersRightKt = WindVector{25, -10};
    a.bunkersLeftKt = WindVector{30, 20};
    a.meanWind06Kt = WindVector{28, 6};
    a.effectiveBottomAglM = 0.0;
    a.effectiveTopAglM = 1500.0;
    a.criticalAngleDeg = 61.0;
    return a;
}

TEST(SoundingHodograph, EveryRowUpTo9KmCutIntoTheHeightBands) {
    const HodographGeometry g = soundingHodograph(handMade());
    EXPECT_TRUE(g.fromSounding);
    EXPECT_EQ(g.title, "XYZ 240101/0000");
    using L = ShearLayer;
    // 0-500, 500-1000 | 1000-1500, 1500-2500, 2500-3000 | 3000-4000, 4000-6000 | 6000-7000, 7000-9000.
    const std::vector<std::pair<double, L>> expected{{0, L::Km0To1},  {10, L::Km0To1}, {15, L::Km1To3},
                                                     {20, L::Km1To3}, {30, L::Km1To3}, {100.0 / 3, L::Km3To6},
                                                     {40, L::Km3To6}, {40, L::Km6To9}, {40, L::Km6To9}};
    // Asserted first because the loop indexes g.segments by the expected count. Starts at a cut
    // height are interpolated: 1000 m lies halfway from 500 to 1500 m, giving u = 15, and 3000 m a
    // third of the way from 2500 to 4000 m, giving 30 + 10 / 3.
    ASSERT_EQ(g.segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(g.segments[i].from.u, expected[i].first, 1e-9) << i;
        EXPECT_EQ(g.segments[i].layer, expected[i].second) << i;
    }
    // The trace stops at the 9 km wind, two thirds of the way from 7 to 10 km.
    EXPECT_NEAR(g.segments.back().to.u, 40 + 10 * 2.0 / 3, 1e-9);
    EXPECT_NEAR(g.segments.back().to.v, 40 + 30 * 2.0 / 3, 1e-9);
    // Pieces join end to end: the row without a wind and the repeated height are passed over.
    for (std::size_t i = 0; i + 1 < g.segments.size(); ++i) {
        EXPECT_DOUBLE_EQ(g.segments[i].to.u, g.segments[i + 1].from.u);
        EXPECT_DOUBLE_EQ(g.segments[i].to.v, g.segments[i + 1].from.v);
    }
}

TEST(SoundingHodograph, LabelledAtTheSurfaceAndEveryWholeKilometre) {
    const HodographGeometry g = soundingHodograph(handMade());
    ASSERT_EQ(g.levels.size(), 10u);
    EXPECT_EQ(g.levels[0].label, "SFC");
    EXPECT_EQ(g.levels[1].label, "1 km");
    EXPECT_EQ(g.levels[9].label, "9 km");
    EXPECT_NEAR(g.levels[1].wind->u, 15.0, 1e-9);  // halfway from 500 to 1500 m
    EXPECT_NEAR(g.levels[1].wind->v, 5.0, 1e-9);
    EXPECT_NEAR(g.levels[3].wind->u, 100.0 / 3, 1e-9);  // 3 km, a third of the way from 2.5 to 4 km
}

TEST(SoundingHodograph, MoversMeanWindFiguresAndInflowOfTheWholeSounding) {
    const HodographGeometry g = soundingHodograph(handMade());
    ASSERT_TRUE(g.rightMover && g.leftMover && g.meanWind06);
    EXPECT_DOUBLE_EQ(g.rightMover->u, 25.0);
    EXPECT_DOUBLE_EQ(g.leftMover->v, 20.0);
    EXPECT_EQ(g.figures.criticalAngleDeg, 61.0);
    ASSERT_TRUE(g.inflowBottom && g.inflowTop);
    EXPECT_DOUBLE_EQ(g.inflowBottom->v, 10.0);
    EXPECT_DOUBLE_EQ(g.inflowTop->u, 20.0);
    // No storms typed: none drawn, none named as left out.
    EXPECT_FALSE(g.storms[0] || g.storms[1]);
    EXPECT_TRUE(g.leftOut.empty());
    EXPECT_TRUE(g.calculatorLevels.empty());
}

// The triangles about the right mover shade half the 0-3 km helicity the
// kinematics compute, on a real-looking sounding as on the hand-made one.
TEST(SoundingHodograph, TrianglesShadeHalfTheSrhAboutTheRightMover) {
    std::vector<SoundingAnalysis> cases{handMade()};
    for (const char* name : {"veering", "backing", "looping", "jet", "weak"}) {
        std::ifstream file(std::string(VENTOLUX_FIXTURES_DIR) + "/soundings/hodograph/" + name + ".txt");
        std::stringstream text;
        text << file.rdbuf();
        cases.push_back(analyseSoundingText(text.str()));
        ASSERT_FALSE(cases.back().refusal) << name;
        ASSERT_TRUE(cases.back().srh03M2s2) << name;
    }
    for (const SoundingAnalysis& a : cases) {
        std::vector<HeightWind> winds;
        // A level is taken only if it is higher than the last one kept, so the first wind at a
        // repeated height wins: at 500 m (10, 10) stays and (99, 99) is dropped.
        for (const AnalysisLevel& level : a.levels)
            if (level.windKt && (winds.empty() || level.heightAglM > winds.back().heightAglM))
                winds.push_back({level.heightAglM, *level.windKt});
        const std::optional<double> srh = stormRelativeHelicityM2s2(winds, 0.0, 3000.0, *a.bunkersRightKt);
        ASSERT_TRUE(srh);
        const HodographGeometry g = soundingHodograph(a);
        double area = 0.0;
        for (const HelicityTriangle& t : g.helicityTriangles) area += t.signedAreaKt2;
        // The areas are signed and in kt squared; twice their sum times MS_PER_KT squared gives
        // m2/s2. The tolerance grows with the helicity, and the added 1 keeps it above zero when
        // the helicity is near zero.
        EXPECT_NEAR(area * 2.0 * MS_PER_KT * MS_PER_KT, *srh, 1e-6 * (1.0 + std::abs(*srh))) << a.station;
    }
}

TEST(SoundingHodograph, TheCalculatorsLevelsAreMarkedAndItsStormsDrawn) {
    // The texts are direction and speed pairs for the six High levels from the surface up, then
    // for the two storms, then one last text. The fourth pair has x as its direction, which leaves
    // five levels to mark.
    const WindProfile typed = profileFromChain(
        ElevationCategory::High,
        {"180", "10", "270", "10", "270", "20", "x", "30", "270", "40", "270", "50", "0", "0", "270", "20", "3000"});
    const HodographGeometry g = soundingHodograph(handMade(), &typed);
    EXPECT_EQ(g.category, ElevationCategory::High);
    EXPECT_EQ(g.calculatorLevels.size(), 5u);  // 600 mb does not read
    EXPECT_EQ(g.leftOut, std::vector<std::string>{"600 mb"});
    ASSERT_TRUE(g.storms[1]);
    EXPECT_NEAR(g.storms[1]->motion.u, 20.0, 1e-12);
}

TEST(SoundingHodograph, ARefusedSoundingDrawsNothing) {
    // The analysis keeps its levels and movers, so the empty picture can only come from the
    // refusal.
    SoundingAnalysis a = handMade();
    a.refusal = SoundingRefusal{3, "the pressure rises"};
    const HodographGeometry g = soundingHodograph(a);
    EXPECT_TRUE(g.segments.empty());
    EXPECT_TRUE(g.levels.empty());
    EXPECT_FALSE(g.rightMover);
}

}  // namespace
}  // namespace ventolux
