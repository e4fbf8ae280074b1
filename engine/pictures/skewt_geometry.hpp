#pragma once
// The Skew-T log-p diagram as plain geometry: the mapping of temperature and
// pressure to pixels, the lines printed on the chart (isobars, isotherms, dry
// adiabats, pseudo-adiabats, saturation mixing-ratio lines) and wind barbs.
//
// The vertical axis is -ln p, so equal pressure ratios are equal heights
// and the axis is close to height itself. Isotherms lean 45 degrees to the
// right: a point climbs one pixel for every pixel it moves right along an
// isotherm, whatever the picture's proportions (Herlofson 1947, the
// "skew T - log p" chart; AWS/TR-79/006, The Use of the Skew T, Log P Diagram
// in Analysis and Forecasting, 1979, ch. 2).
//
//   y(p) = bottom - (ln pBottom - ln p) / (ln pBottom - ln pTop) x height
//   x(T, p) = left + (T - Tleft) x pixelsPerDegree + (bottom - y(p))
//
// where Tleft is the temperature at the plot's lower-left corner.

#include <array>
#include <vector>

#include "kinematics/wind_vector.hpp"
#include "pictures/hodograph_geometry.hpp"  // PixelRect, PixelPoint

namespace ventolux {

// The chart's extent: pressures of the bottom and top edges, and the
// temperatures at the two ends of the bottom edge.
struct SkewTRange {
    double bottomHpa = 1050.0;
    double topHpa = 100.0;
    double bottomLeftC = -30.0;
    double bottomRightC = 50.0;
};

struct SkewTFrame {
    PixelRect plot;
    SkewTRange range;
    double pixelsPerDegree = 1.0;  // along an isobar
};

SkewTFrame skewTFrame(const PixelRect& plot, const SkewTRange& range = {});

// Pixel row of a pressure, and its inverse.
double pressureToY(const SkewTFrame& frame, double pressureHpa);
double yToPressure(const SkewTFrame& frame, double y);

// The pixel of a temperature (deg C) at a pressure, and the temperature an
// isotherm through a pixel carries.
PixelPoint skewTPixel(const SkewTFrame& frame, double temperatureC, double pressureHpa);
double pixelToTemperatureC(const SkewTFrame& frame, PixelPoint point);

// A thermodynamic point of the chart.
struct ThermoPoint {
    double pressureHpa = 0.0;
    double temperatureC = 0.0;
};

// A printed line: its value and its points bottom up, in pixels. The painter
// clips it to the plot.
struct ChartLine {
    double value = 0.0;  // deg C, theta deg C, theta-w deg C or g/kg by the kind of line
    std::vector<PixelPoint> points;
};

struct SkewTBackground {
    std::vector<double> isobarsHpa;           // 1000, 900, ... within the range, labelled ones
    std::vector<ChartLine> isotherms;         // every 10 deg C crossing the plot
    std::vector<ChartLine> dryAdiabats;       // potential temperature every 10 deg C
    std::vector<ChartLine> pseudoAdiabats;    // wet-bulb potential temperature at 1000 hPa, every 4 deg C
    std::vector<ChartLine> mixingRatioLines;  // g/kg, from the bottom to 600 hPa
};

// The isobars drawn: every 100 hPa from 1000 up, 850 and 150 within the range.
std::vector<double> chartIsobars(const SkewTRange& range);

// The temperature of air of saturation mixing ratio `gramsPerKg` at a
// pressure, deg C (Bolton's saturation vapour pressure inverted).
double mixingRatioLineTemperatureC(double gramsPerKg, double pressureHpa);

// The pseudo-adiabat of wet-bulb potential temperature thetaW (deg C at
// 1000 hPa) at each pressure of `pressuresHpa`, bottom up, integrated from
// 1000 hPa with pseudoAdiabatTemperatureK, the integration of the parcels' ascent.
std::vector<ThermoPoint> pseudoAdiabat(double thetaWC, const std::vector<double>& pressuresHpa);

SkewTBackground skewTBackground(const SkewTFrame& frame);

// A wind barb in the meteorological convention: the speed rounded to the
// nearest 5 kt, one flag per 50 kt, one full barb per 10 kt, one half barb
// for a remaining 5 kt; below 2.5 kt the wind is calm, drawn as a circle.
struct BarbCounts {
    int flags = 0;
    int fullBarbs = 0;
    int halfBarbs = 0;
    bool calm = false;
};
BarbCounts barbCounts(double speedKt);

// A barb in pixels (north up). The staff runs from the base toward the
// direction the wind blows from; flags, then full barbs, then the half barb
// sit from the staff's far end inward, on the clockwise side of the staff
// (the northern hemisphere's habit: a westerly's barbs point north). A lone
// half barb stands one spacing in from the end, so that it is not read as a
// full one.
struct WindBarb {
    PixelPoint base;
    bool calm = false;
    double calmRadius = 0.0;
    PixelPoint staffEnd;
    std::vector<std::array<PixelPoint, 2>> barbs;  // full and half, from the staff outward
    std::vector<std::array<PixelPoint, 3>> flags;  // triangles, two corners on the staff
};
// `length` is the staff's length in pixels; barbs are 0.4 of it long, half
// barbs 0.2, spaced 0.14 apart, flags 0.2 wide.
WindBarb windBarb(PixelPoint base, WindVector windKt, double length);

}  // namespace ventolux
