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

}  // namespace ventolux::guidance
