/*
 * Turns temperature and pressure into pixels and back, and builds from that mapping the printed
 * lines of the chart; it also shapes wind barbs. A frame made once from the plot rectangle and the
 * range is passed to each mapping function, and nothing is kept between calls. The background
 * first works out pressure and temperature points for each curve, bottom up, and then sends them
 * through the one pixel mapping, so whatever else is drawn with the same frame lines up with them.
 * Barbs stand apart: they need only a base pixel, a wind and a staff length.
 */
#include "pictures/skewt_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "thermo/thermodynamics.hpp"

namespace ventolux {

namespace {

constexpr double ISOTHERM_STEP_C = 10.0;
constexpr double COLDEST_ISOTHERM_C = -120.0;
constexpr double DRY_ADIABAT_STEP_C = 10.0;
constexpr double COLDEST_THETA_C = -30.0;
constexpr double WARMEST_THETA_C = 200.0;
constexpr double PSEUDO_ADIABAT_STEP_C = 4.0;
constexpr double COLDEST_THETA_W_C = -16.0;
constexpr double WARMEST_THETA_W_C = 40.0;
constexpr double PSEUDO_ADIABAT_TOP_HPA = 200.0;  // above it they run parallel to the dry adiabats
constexpr double MIXING_RATIO_TOP_HPA = 600.0;
constexpr double MIXING_RATIOS_G_KG[] = {1.0, 2.0, 3.0, 5.0, 8.0, 12.0, 16.0, 20.0};
// Curves are sampled at this many points between the bottom and the top
// pressure, equally spaced in ln p; at 1000 px high that is a point every
// 25 px, where the curves bend by well under a pixel.
constexpr int CURVE_SAMPLES = 40;

// Returns samples + 1 pressures, so 40 samples make 41 points. Both pressures must be above zero
// for the logarithm, and samples at least 1 because it is the divisor.
std::vector<double> samplePressures(double bottomHpa, double topHpa, int samples) {
    std::vector<double> pressures;
    pressures.reserve(static_cast<std::size_t>(samples) + 1);
    const double lnBottom = std::log(bottomHpa);
    const double span = std::log(topHpa) - lnBottom;
    for (int i = 0; i <= samples; ++i) pressures.push_back(std::exp(lnBottom + span * i / samples));
    // exp and log round, so the last value is set to the exact pressure asked for.
    pressures.back() = topHpa;
    return pressures;
}

ChartLine lineThrough(const SkewTFrame& frame, double value, const std::vector<ThermoPoint>& points) {
    ChartLine line{value, {}};
    line.points.reserve(points.size());
    for (const ThermoPoint& p : points) line.points.push_back(skewTPixel(frame, p.temperatureC, p.pressureHpa));
    return line;
}

}  // namespace

SkewTFrame skewTFrame(const PixelRect& plot, const SkewTRange& range) {
    // The degrees of the bottom edge share the plot's width: 800 px over -30 to 50 deg C gives 10
    // px per degree. The two end temperatures must differ.
    return {plot, range, plot.width / (range.bottomRightC - range.bottomLeftC)};
}

double pressureToY(const SkewTFrame& f, double pressureHpa) {
    const double bottom = f.plot.top + f.plot.height;
    // With 1050 hPa at the bottom, 100 hPa at the top and 1000 px of height, 500 hPa gives ln 2.1
    // / ln 10.5 = 0.316, so it lies 316 px above the bottom edge. Nothing is clamped: pressures
    // outside the range fall outside the plot.
    return bottom -
           std::log(f.range.bottomHpa / pressureHpa) / std::log(f.range.bottomHpa / f.range.topHpa) * f.plot.height;
}

double yToPressure(const SkewTFrame& f, double y) {
    const double bottom = f.plot.top + f.plot.height;
    const double fraction = (bottom - y) / f.plot.height;
    return f.range.bottomHpa * std::pow(f.range.topHpa / f.range.bottomHpa, fraction);
}

PixelPoint skewTPixel(const SkewTFrame& f, double temperatureC, double pressureHpa) {
    const double y = pressureToY(f, pressureHpa);
    // The climb above the bottom edge is added to x as well, which is what tilts the isotherms;
    // pixelToTemperatureC takes off the same amount and must change with it.
    const double rise = f.plot.top + f.plot.height - y;
    return {f.plot.left + (temperatureC - f.range.bottomLeftC) * f.pixelsPerDegree + rise, y};
}

double pixelToTemperatureC(const SkewTFrame& f, PixelPoint point) {
    const double rise = f.plot.top + f.plot.height - point.y;
    return f.range.bottomLeftC + (point.x - f.plot.left - rise) / f.pixelsPerDegree;
}

std::vector<double> chartIsobars(const SkewTRange& range) {
    std::vector<double> isobars;
    for (double p = 1000.0; p >= 100.0; p -= 100.0) {
        if (p <= range.bottomHpa && p >= range.topHpa) isobars.push_back(p);
        // 850 is tested on its own, so it stays when the range starts between 850 and 900. Steps
        // of 100 are exact in a double, so the equality holds.
        if (p == 900.0 && 850.0 >= range.topHpa && 850.0 <= range.bottomHpa) isobars.push_back(850.0);
    }
    if (150.0 >= range.topHpa && 150.0 <= range.bottomHpa) isobars.push_back(150.0);
    // 150 was appended after 100; the sort restores the bottom-up order.
    std::sort(isobars.begin(), isobars.end(), std::greater<>());
    return isobars;
}

double mixingRatioLineTemperatureC(double gramsPerKg, double pressureHpa) {
    const double r = gramsPerKg / 1000.0;
    // r = EPSILON e / (p - e)  =>  e = r p / (EPSILON + r)
    const double e = r * pressureHpa / (EPSILON + r);
    return dewpointFromVapourPressureK(e) - ZERO_CELSIUS_K;
}

std::vector<ThermoPoint> pseudoAdiabat(double thetaWC, const std::vector<double>& pressuresHpa) {
    std::vector<ThermoPoint> points(pressuresHpa.size());
    const double startK = thetaWC + ZERO_CELSIUS_K;
    // Below 1000 hPa: integrated down from 1000 hPa, nearest first; above: up.
    double lastHpa = 1000.0;
    double lastK = startK;
    // Splits the list, which must run from high to low pressure: for 1050, 1020, 1000, 900 it
    // becomes 2.
    std::size_t firstAbove = 0;
    while (firstAbove < pressuresHpa.size() && pressuresHpa[firstAbove] > 1000.0) ++firstAbove;
    // Counts down from the level nearest 1000 hPa, so 1020 is reached before 1050 and each step
    // starts from the one before. The decrement inside the test lets the unsigned index stop after
    // 0.
    for (std::size_t i = firstAbove; i-- > 0;) {
        lastK = pseudoAdiabatTemperatureK(lastK, lastHpa, pressuresHpa[i]);
        lastHpa = pressuresHpa[i];
        points[i] = {lastHpa, lastK - ZERO_CELSIUS_K};
    }
    // Without this reset the upward pass would go on from the bottom-most level.
    lastHpa = 1000.0;
    lastK = startK;
    for (std::size_t i = firstAbove; i < pressuresHpa.size(); ++i) {
        lastK = pseudoAdiabatTemperatureK(lastK, lastHpa, pressuresHpa[i]);
        lastHpa = pressuresHpa[i];
        points[i] = {lastHpa, lastK - ZERO_CELSIUS_K};
    }
    return points;
}

SkewTBackground skewTBackground(const SkewTFrame& f) {
    SkewTBackground b;
    const SkewTRange& r = f.range;
    b.isobarsHpa = chartIsobars(r);

    // The coldest isotherm that still crosses the plot leaves it at the top-left corner.
    const double topLeftC = pixelToTemperatureC(f, {f.plot.left, f.plot.top});
    // On a plot of 800 by 800 px from -30 to 50 deg C the corner is at -110, the first isotherm;
    // at 1000 px high it is -130 and the limit of -120 takes over.
    const double coldest = std::max(COLDEST_ISOTHERM_C, std::ceil(topLeftC / ISOTHERM_STEP_C) * ISOTHERM_STEP_C);
    for (double t = coldest; t <= r.bottomRightC + 1e-9; t += ISOTHERM_STEP_C)
        b.isotherms.push_back(lineThrough(f, t, {{r.bottomHpa, t}, {r.topHpa, t}}));

    const std::vector<double> pressures = samplePressures(r.bottomHpa, r.topHpa, CURVE_SAMPLES);
    // One buffer serves every theta; lineThrough turns it into pixels before the next curve
    // overwrites it.
    std::vector<ThermoPoint> points(pressures.size());
    for (double theta = COLDEST_THETA_C; theta <= WARMEST_THETA_C + 1e-9; theta += DRY_ADIABAT_STEP_C) {
        for (std::size_t i = 0; i < pressures.size(); ++i) {
            const double t = dryAdiabatTemperatureK(theta + ZERO_CELSIUS_K, 1000.0, pressures[i]) - ZERO_CELSIUS_K;
            points[i] = {pressures[i], t};
        }
        b.dryAdiabats.push_back(lineThrough(f, theta, points));
    }

    const double moistTop = std::max(PSEUDO_ADIABAT_TOP_HPA, r.topHpa);
    // Keeps the spacing in ln p near that of the dry adiabats: 1050 to 200 hPa on a chart ending
    // at 100 hPa needs 40 x 0.705 = 28.2, so 29. A short span still gets 4.
    const int moistSamples = std::max(4, static_cast<int>(std::ceil(CURVE_SAMPLES * std::log(r.bottomHpa / moistTop) /
                                                                    std::log(r.bottomHpa / r.topHpa))));
    const std::vector<double> moistPressures = samplePressures(r.bottomHpa, moistTop, moistSamples);
    for (double thetaW = COLDEST_THETA_W_C; thetaW <= WARMEST_THETA_W_C + 1e-9; thetaW += PSEUDO_ADIABAT_STEP_C)
        b.pseudoAdiabats.push_back(lineThrough(f, thetaW, pseudoAdiabat(thetaW, moistPressures)));

    const double dryTop = std::max(MIXING_RATIO_TOP_HPA, r.topHpa);
    // The square root is the midpoint in ln p, about 794 hPa between 1050 and 600.
    const std::vector<double> ends = {r.bottomHpa, std::sqrt(r.bottomHpa * dryTop), dryTop};
    for (const double w : MIXING_RATIOS_G_KG) {
        std::vector<ThermoPoint> line;
        for (const double p : ends) line.push_back({p, mixingRatioLineTemperatureC(w, p)});
        b.mixingRatioLines.push_back(lineThrough(f, w, line));
    }
    return b;
}

BarbCounts barbCounts(double speedKt) {
    // lround sends halves away from zero, so 2.5 kt makes one five and 2.4 kt is calm. 67 kt gives
    // 13 fives: one flag, one full barb and one half barb.
    const long fives = std::lround(std::max(0.0, speedKt) / 5.0);
    BarbCounts counts;
    counts.calm = fives == 0;
    counts.flags = static_cast<int>(fives / 10);
    counts.fullBarbs = static_cast<int>(fives % 10 / 2);
    counts.halfBarbs = static_cast<int>(fives % 2);
    return counts;
}

WindBarb windBarb(PixelPoint base, WindVector windKt, double length) {
    WindBarb barb;
    barb.base = base;
    const double speed = windSpeed(windKt);
    const BarbCounts counts = barbCounts(speed);
    // Returns before the division by speed below, since a zero wind has no direction.
    if (counts.calm) {
        barb.calm = true;
        barb.calmRadius = 0.15 * length;
        barb.staffEnd = base;
        return barb;
    }
    // Toward where the wind comes from, on a screen whose y points down.
    const PixelPoint d{-windKt.u / speed, windKt.v / speed};
    // The clockwise side of the staff seen from the base.
    const PixelPoint side{-d.y, d.x};
    // For a west wind d is (-1, 0), pointing left, and side is (0, -1), pointing up the screen.
    const auto along = [&](double distance) { return PixelPoint{base.x + d.x * distance, base.y + d.y * distance}; };
    const auto out = [&](PixelPoint p, double reach) {
        // Barbs lean toward the staff's end, as feathers do.
        return PixelPoint{p.x + side.x * reach + d.x * reach * 0.45, p.y + side.y * reach + d.y * reach * 0.45};
    };
    barb.staffEnd = along(length);
    const double barbLength = 0.4 * length;
    const double spacing = 0.14 * length;
    const double flagWidth = 0.2 * length;
    double at = length;
    for (int i = 0; i < counts.flags; ++i) {
        const PixelPoint outer = along(at);
        const PixelPoint inner = along(at - flagWidth);
        barb.flags.push_back({outer, inner, PixelPoint{outer.x + side.x * barbLength, outer.y + side.y * barbLength}});
        // Flags touch one another; only the last is followed by a gap. With a 100 px staff and 65
        // kt the flag takes 100 to 80, the full barb stands at 73 and the half barb at 59.
        at -= flagWidth + (i + 1 == counts.flags ? spacing * 0.5 : 0.0);
    }
    for (int i = 0; i < counts.fullBarbs; ++i) {
        const PixelPoint p = along(at);
        barb.barbs.push_back({p, out(p, barbLength)});
        at -= spacing;
    }
    if (counts.halfBarbs > 0) {
        // On a 100 px staff a lone half barb stands at 86.
        if (counts.flags == 0 && counts.fullBarbs == 0) at -= spacing;
        const PixelPoint p = along(at);
        barb.barbs.push_back({p, out(p, barbLength / 2.0)});
    }
    return barb;
}

}  // namespace ventolux
