#include "scatter_clouds.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace ventolux::guidance {

std::uint64_t SplitMix64::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double SplitMix64::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

// The sum of four uniform draws has variance 1/3; plain arithmetic, so the
// same on every platform (no library distribution involved).
double SplitMix64::bell() {
    const double sum = uniform() + uniform() + uniform() + uniform();
    return (sum - 2.0) * std::sqrt(3.0);
}

bool floorAt(std::span<const ScatterPoint> knots, double x, double& y) {
    if (knots.empty() || x < knots.front().x || x > knots.back().x) return false;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (x <= knots[i].x) {
            const ScatterPoint& a = knots[i - 1];
            const ScatterPoint& b = knots[i];
            const double t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0;
            y = a.y + t * (b.y - a.y);
            return true;
        }
    }
    y = knots.back().y;
    return true;
}

static bool accepted(const CloudSpec& spec, double x, double y) {
    if (!spec.bounds.contains(x, y) || spec.keepOut.contains(x, y)) return false;
    double floorY = 0.0;
    return !floorAt(spec.floor, x, floorY) || y >= floorY;
}

std::vector<ScatterPoint> generateCloud(const CloudSpec& spec) {
    // A badly written table must not hang the program: after this many
    // rejected draws a point is pulled into the bounds instead.
    constexpr int MAX_ATTEMPTS = 10000;
    SplitMix64 random(spec.seed);
    std::vector<ScatterPoint> points;
    for (const ClusterSpec& cluster : spec.clusters) {
        for (int i = 0; i < cluster.count; ++i) {
            ScatterPoint p{};
            for (int attempt = 0;; ++attempt) {
                const double xDraw = cluster.xCentre + cluster.xSpread * random.bell();
                p.x = spec.xLogarithmic ? std::pow(10.0, xDraw) : xDraw;
                p.y = cluster.yCentre + cluster.ySpread * random.bell();
                if (accepted(spec, p.x, p.y)) break;
                if (attempt == MAX_ATTEMPTS) {
                    p.x = std::clamp(p.x, spec.bounds.xMin, spec.bounds.xMax);
                    p.y = std::clamp(p.y, spec.bounds.yMin, spec.bounds.yMax);
                    break;
                }
            }
            points.push_back(p);
        }
    }
    return points;
}

// ---- The tables --------------------------------------------------------
// Columns: count, x centre, x spread, y centre, y spread. Clusters of one
// with no spread pin the extremes of a cloud.

namespace {

// 242 tornado events: densest at CAPE 1000-3000 and shear 10-16 m/s, none
// below the lower edge.
// The drawn lower-edge curve, and the floor of the draws: the same knots
// continued to both ends of the cloud.
constexpr std::array<ScatterPoint, 5> TORNADO_SHEAR_EDGE{
    {{300, 15.0}, {1000, 11.2}, {2000, 9.2}, {3000, 7.9}, {3600, 7.3}}};
constexpr std::array<ScatterPoint, 7> TORNADO_SHEAR_FLOOR{
    {{150, 16.0}, {300, 15.0}, {1000, 11.2}, {2000, 9.2}, {3000, 7.9}, {3600, 7.3}, {5400, 6.0}}};
constexpr std::array<ClusterSpec, 12> TORNADO_SHEAR_CLUSTERS{{
    {96, 2000, 650, 13.0, 2.2},
    {15, 800, 250, 12.9, 0.9},  // along the lower edge
    {15, 1500, 300, 11.0, 0.8},
    {15, 2500, 400, 9.5, 0.8},
    {10, 3300, 300, 8.5, 0.7},
    {50, 3000, 1100, 14.0, 4.0},
    {25, 1200, 800, 19.0, 3.5},
    {12, 4300, 600, 11.0, 3.5},
    {1, 150, 0, 18.0, 0},
    {1, 5300, 0, 6.2, 0},
    {1, 2400, 0, 26.8, 0},
    {1, 4700, 0, 21.0, 0},
}};

// Violent (36) and strong (200) tornadoes: helicity mostly 100-500 m2/s2,
// the violent ones higher on the whole.
constexpr std::array<ClusterSpec, 5> VIOLENT_CLUSTERS{{
    {29, 2300, 1100, 372, 120},
    {1, 4800, 0, 300, 0},
    {4, 1500, 700, 700, 150},
    {1, 3900, 0, 1040, 0},
    {1, 800, 0, 140, 0},
}};
constexpr std::array<ClusterSpec, 7> STRONG_CLUSTERS{{
    {175, 2300, 1200, 300, 110},
    {20, 1300, 800, 600, 170},
    {1, 100, 0, 250, 0},
    {1, 5300, 0, 120, 0},
    {1, 3000, 0, 30, 0},
    {1, 600, 0, 950, 0},
    {1, 2000, 0, 1000, 0},
}};

// Mesocyclones: x is helicity / minimum wind on a logarithmic axis (centres
// and spreads in powers of ten), y is Qmax in g/kg. The tornadic group at
// 65-80 with Qmax 9.4-11.7 has no nontornadic case among it.
constexpr std::array<ClusterSpec, 7> TORNADIC_MESO_CLUSTERS{{
    {35, 1.477, 0.22, 13.6, 1.8},
    {7, 1.857, 0.012, 10.5, 0.3},
    {1, 1.0414, 0, 12.5, 0},  // 11
    {1, 2.0334, 0, 14.0, 0},  // 108
    {1, 1.6021, 0, 17.4, 0},  // 40
    {1, 1.8451, 0, 9.4, 0},   // 70
    {1, 1.2041, 0, 16.0, 0},  // 16
}};
constexpr std::array<ClusterSpec, 5> NONTORNADIC_MESO_CLUSTERS{{
    {30, 1.342, 0.2, 14.2, 2.0},
    {1, 1.0, 0, 15.0, 0},     // 10
    {1, 1.9138, 0, 13.0, 0},  // 82
    {1, 1.4771, 0, 18.8, 0},  // 30
    {1, 1.2553, 0, 10.1, 0},  // 18
}};
constexpr std::array<ScatterPoint, 6> EXTREME_WINDS{
    {{16, 21.7}, {30, 18.6}, {47, 17.0}, {72, 19.6}, {121, 20.0}, {142, 18.5}}};

// Storm-relative winds (surface, 500 mb) in m/s.
constexpr std::array<ClusterSpec, 5> TORNADIC_SR_CLUSTERS{{
    {34, 13.0, 4.5, 13.0, 2.6},
    {3, 14.0, 5.0, 24.0, 4.0},
    {1, 10.0, 0, 32.0, 0},
    {1, 3.2, 0, 12.0, 0},
    {1, 24.0, 0, 15.0, 0},
}};
constexpr std::array<ClusterSpec, 5> NONTORNADIC_SR_CLUSTERS{{
    {24, 11.0, 4.5, 7.0, 2.6},
    {1, 3.5, 0, 9.0, 0},
    {3, 12.0, 4.0, 18.0, 3.0},
    {1, 16.0, 0, 25.0, 0},
    {1, 22.0, 0, 4.0, 0},
}};

}  // namespace

const CloudSpec& tornadoShearCloud() {
    static const CloudSpec spec{0x5eed0001, false, {150, 5300, 6, 26.8}, TORNADO_SHEAR_CLUSTERS, TORNADO_SHEAR_FLOOR};
    return spec;
}
const CloudSpec& violentTornadoCloud() {
    static const CloudSpec spec{0x5eed0002, false, {100, 5300, 30, 1040}, VIOLENT_CLUSTERS};
    return spec;
}
const CloudSpec& strongTornadoCloud() {
    static const CloudSpec spec{0x5eed0003, false, {100, 5300, 30, 1040}, STRONG_CLUSTERS};
    return spec;
}
const CloudSpec& tornadicMesocycloneCloud() {
    static const CloudSpec spec{0x5eed0004, true, {11, 108, 9.4, 17.4}, TORNADIC_MESO_CLUSTERS};
    return spec;
}
const CloudSpec& nontornadicMesocycloneCloud() {
    static const CloudSpec spec{0x5eed0005,         true, {10, 82, 10.1, 18.8}, NONTORNADIC_MESO_CLUSTERS, {},
                                {65, 80, 9.4, 11.7}};
    return spec;
}
std::span<const ScatterPoint> extremeWindCases() { return EXTREME_WINDS; }
const CloudSpec& tornadicSupercellWindCloud() {
    static const CloudSpec spec{0x5eed0006, false, {3, 24, 6, 32}, TORNADIC_SR_CLUSTERS};
    return spec;
}
const CloudSpec& nontornadicSupercellWindCloud() {
    static const CloudSpec spec{0x5eed0007, false, {3, 24, 1.5, 25}, NONTORNADIC_SR_CLUSTERS};
    return spec;
}
std::span<const ScatterPoint> tornadoShearLowerEdge() { return TORNADO_SHEAR_EDGE; }

}  // namespace ventolux::guidance
