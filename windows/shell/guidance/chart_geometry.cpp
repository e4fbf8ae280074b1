#include "chart_geometry.hpp"

#include <cmath>

namespace ventolux::guidance {

double Scale::at(double v) const {
    const double t =
        logarithmic ? (std::log10(v) - std::log10(v0)) / (std::log10(v1) - std::log10(v0)) : (v - v0) / (v1 - v0);
    return p0 + t * (p1 - p0);
}

// Fritsch-Carlson tangents: the harmonic-style limit keeps each span
// monotone, so a falling curve never bulges above its knots.
std::vector<ScatterPoint> monotoneCurve(std::span<const ScatterPoint> knots, int perSpan) {
    const std::size_t n = knots.size();
    if (n < 2 || perSpan < 1) return {knots.begin(), knots.end()};
    std::vector<double> secant(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) secant[i] = (knots[i + 1].y - knots[i].y) / (knots[i + 1].x - knots[i].x);
    std::vector<double> tangent(n);
    tangent[0] = secant[0];
    tangent[n - 1] = secant[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        tangent[i] = secant[i - 1] * secant[i] <= 0.0 ? 0.0 : (secant[i - 1] + secant[i]) / 2.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (secant[i] == 0.0) {
            tangent[i] = tangent[i + 1] = 0.0;
            continue;
        }
        const double a = tangent[i] / secant[i];
        const double b = tangent[i + 1] / secant[i];
        const double r = a * a + b * b;
        if (r > 9.0) {
            const double s = 3.0 / std::sqrt(r);
            tangent[i] = s * a * secant[i];
            tangent[i + 1] = s * b * secant[i];
        }
    }
    std::vector<ScatterPoint> out;
    out.push_back(knots[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = knots[i + 1].x - knots[i].x;
        for (int k = 1; k <= perSpan; ++k) {
            const double t = static_cast<double>(k) / perSpan;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * knots[i].y + (t3 - 2 * t2 + t) * h * tangent[i] +
                             (-2 * t3 + 3 * t2) * knots[i + 1].y + (t3 - t2) * h * tangent[i + 1];
            out.push_back({knots[i].x + t * h, y});
        }
    }
    return out;
}

double helicityForEhi(double ehi, double cape) { return 160000.0 * ehi / cape; }

std::vector<ScatterPoint> ehiLine(double ehi, double capeFrom, double capeTo, int count) {
    std::vector<ScatterPoint> out;
    const double ratio = std::log(capeTo / capeFrom);
    for (int i = 0; i < count; ++i) {
        // The last point lands on capeTo exactly, not one rounding away.
        const double cape = i == count - 1 ? capeTo : capeFrom * std::exp(ratio * i / (count - 1));
        out.push_back({cape, helicityForEhi(ehi, cape)});
    }
    return out;
}

}  // namespace ventolux::guidance
