#pragma once
// The hodograph of one profile as plain geometry: the points in knots, the
// range and its speed rings, the trace coloured by layer, the storm motions,
// the Bunkers movers, the 0-6 km mean wind and the 0-3 km storm-relative
// helicity of Storm 1 as triangles; and the mapping of knots to pixels.
//
// A hodograph plots each wind at the tip of its velocity vector (u, v):
// north up, east right, so a wind from 270 degrees plots to the right of the
// origin. A point is drawn where its texts read as numbers; others are left
// out and named.
//
// Storm-relative helicity and area (Davies-Jones, Burgess and Foster 1990):
// over one layer with winds P0 (below) and P1 (above) and the storm motion C,
// the helicity term (u1 - cu)(v0 - cv) - (u0 - cu)(v1 - cv) is minus twice the
// signed area of the triangle C, P0, P1 (counter-clockwise positive). So the
// 0-3 km SRH in kt^2 is twice the area swept clockwise by the storm-relative
// winds, and the triangles' signed areas (clockwise positive) add up to
// SRH / KT_TO_MS^2 / 2.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kinematics/wind_vector.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

// The layers the trace is coloured by. A typed profile has three, bounded by
// the category's own 0-2, 0-3 and 0-6 km tops; a sounding four, by height
// above ground: 0-1, 1-3, 3-6 and 6-9 km.
enum class ShearLayer { Km0To2, Km2To3, Km3To6, Km0To1, Km1To3, Km6To9 };

struct HodographLevel {
    std::string label;  // "SFC", "900", ... ("1 km" on a sounding)
    std::optional<WindVector> wind;
};

// A straight piece of the trace between two winds, all in one layer.
struct TraceSegment {
    WindVector from;
    WindVector to;
    ShearLayer layer = ShearLayer::Km0To2;
};

// A layer top interpolated between two entered levels ("775" on Low), where
// the trace crosses it; `along` is the direction of the trace there.
struct LayerTopTick {
    std::string label;
    WindVector at;
    WindVector along;
};

// One layer of the helicity chain seen from the storm: the triangle storm,
// lower wind, upper wind. signedAreaKt2 is clockwise positive, so positive
// triangles add positive helicity.
struct HelicityTriangle {
    WindVector storm;
    WindVector lower;
    WindVector upper;
    double signedAreaKt2 = 0.0;
};

// A storm motion as read from its texts.
struct HodographStorm {
    WindVector motion;
    double dir = 0.0;    // as typed
    double speed = 0.0;  // as typed, knots
};

// The figures of the legend, each present when its winds are.
struct HodographFigures {
    std::optional<double> shear06Kt;
    std::optional<double> srh03Storm1;  // m2/s2, unrounded
    std::optional<WindVector> meanWind06;
    std::optional<double> criticalAngleDeg;  // a sounding's
};

// A rectangle of the (u, v) plane in knots.
struct KnotBox {
    double uMin = -20.0;
    double uMax = 20.0;
    double vMin = -20.0;
    double vMax = 20.0;
};

// The view of a set of points: their extent padded by a twelfth of its larger
// side (at least 1 kt) and widened to at least MINIMUM_VIEW_KT on each side,
// both about the extent's centre. No points: 40 kt about the origin.
inline constexpr double MINIMUM_VIEW_KT = 6.0;
KnotBox hodographView(const std::vector<WindVector>& points);

struct HodographGeometry {
    ElevationCategory category = ElevationCategory::Mid;
    std::vector<HodographLevel> levels;  // surface first
    std::array<std::optional<HodographStorm>, 2> storms;
    // The Bunkers right and left movers; absent when a level is missing.
    std::optional<WindVector> rightMover;
    std::optional<WindVector> leftMover;
    std::optional<WindVector> meanWind06;
    std::vector<TraceSegment> segments;  // bottom up
    std::vector<LayerTopTick> ticks;
    std::vector<HelicityTriangle> helicityTriangles;  // Storm 1, bottom up
    HodographFigures figures;
    // A sounding's: the levels are its whole kilometres above ground, the
    // trace every row up to 9 km, and the calculator's levels are marked.
    bool fromSounding = false;
    std::string title;  // a sounding's station and time
    std::vector<WindVector> calculatorLevels;
    // The winds at the bottom and top of the effective inflow layer, seen
    // from the right mover.
    std::optional<WindVector> inflowBottom;
    std::optional<WindVector> inflowTop;
    // What is not drawn because its texts do not read as numbers (an empty
    // text included): "SFC", "800 mb", "Storm 2".
    std::vector<std::string> leftOut;

    // Speed rings every ringStepKt up to rangeKt, the ring beyond every point.
    double rangeKt = 40.0;
    double ringStepKt = 10.0;
    // What the picture shows: the extent of everything plotted, padded.
    KnotBox view;
};

// A mover closer than this to a storm is the same motion written as
// whole-number texts (those lie within about 0.6 kt of the motion).
inline constexpr double SAME_MOTION_KT = 1.0;

// The geometry of a profile's texts: levels, storms, movers, mean wind,
// trace, ticks, triangles, figures and range. The CAPE text is not used.
HodographGeometry hodographGeometry(const WindProfile& profile);

// The outermost ring for the largest speed plotted: the next multiple of the
// ring step strictly above it, at least 40 kt. The step is 10 kt; speeds
// beyond 500 kt (more than 50 rings) widen the step tenfold at a time.
struct HodographRange {
    double rangeKt = 40.0;
    double ringStepKt = 10.0;
};
HodographRange hodographRange(double largestSpeedKt);

// Sets the range, the ring step and the view from every point the geometry
// plots; a view under 20 kt across gets rings every 5 kt, one under 8 kt
// every 2 kt. The Bunkers movers
// are left outside the view when taking them in would make it more than
// 1.6 times as wide as the trace, the storms and the mean wind need.
void fitView(HodographGeometry& g);

// Ring radii in knots, innermost first: step, 2 x step, ... range.
std::vector<double> ringSpeeds(double rangeKt, double ringStepKt);

// A rectangle in pixels, y growing downward as on a screen.
struct PixelRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

// The origin at the centre of the rectangle and the outermost ring touching
// its shorter sides: pixelsPerKnot = min(width, height) / 2 / range.
struct HodographFrame {
    PixelPoint origin;
    double pixelsPerKnot = 1.0;
};
HodographFrame hodographFrame(const PixelRect& plot, double rangeKt);
// The view's centre at the rectangle's centre and the view as large as fits:
// pixelsPerKnot = min(width / view width, height / view height).
HodographFrame hodographFrame(const PixelRect& plot, const KnotBox& view);

// North up, east right: x = origin.x + u x scale, y = origin.y - v x scale.
PixelPoint toPixels(const HodographFrame& frame, WindVector windKt);

// The triangle's signed area in square pixels by the shoelace formula on
// screen coordinates; because the screen's y points down, this is clockwise
// positive on the map, like signedAreaKt2, and equals signedAreaKt2 x scale^2.
double signedPixelArea(const HodographFrame& frame, const HelicityTriangle& triangle);

}  // namespace ventolux
