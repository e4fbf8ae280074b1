#pragma once
// Axis scales and smooth curves of the guidance charts: plain arithmetic,
// no drawing.

#include "scatter_clouds.hpp"

#include <span>
#include <vector>

namespace ventolux::guidance {

// Maps data values v0..v1 onto pixel positions p0..p1, linearly or by
// powers of ten (then v0 and v1 must be positive).
struct Scale {
    double v0;
    double v1;
    double p0;
    double p1;
    bool logarithmic = false;
    double at(double v) const;
};

// Points along a smooth curve through `knots` (ascending x) that never
// overshoots between them (monotone piecewise-cubic Hermite), `perSpan`
// points per interval, the knots included.
std::vector<ScatterPoint> monotoneCurve(std::span<const ScatterPoint> knots, int perSpan);

// The helicity at which CAPE x helicity / 160000 equals `ehi` (the
// energy-helicity index of Hart and Korotky 1991, as used by Davies 1993).
double helicityForEhi(double ehi, double cape);

// Points (CAPE, helicity) of the line of constant `ehi` from `capeFrom` to
// `capeTo`, `count` of them (at least 2) spaced evenly in log CAPE: the
// hyperbola then bends by the same small angle between any two neighbours.
std::vector<ScatterPoint> ehiLine(double ehi, double capeFrom, double capeTo, int count);

}  // namespace ventolux::guidance
