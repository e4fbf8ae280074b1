#pragma once
// Deterministic clouds of scatter points for the guidance charts. Each cloud
// is a table of clusters drawn with a fixed seed, so every run (and every
// compiler and library version) plots the very same dots.

#include <cstdint>
#include <span>
#include <vector>

namespace ventolux::guidance {

struct ScatterPoint {
    double x;
    double y;
};

// `count` draws around a centre with the given spreads (standard deviations
// of a bell-shaped distribution cut at about 3.5 spreads). On a logarithmic
// horizontal axis the x centre and spread are in powers of ten. A cluster
// with zero spreads places its points exactly at the centre.
struct ClusterSpec {
    int count;
    double xCentre;
    double xSpread;
    double yCentre;
    double ySpread;
};

struct DataBox {
    double xMin;
    double xMax;
    double yMin;
    double yMax;
    bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// A whole cloud: draws outside `bounds`, inside `keepOut` or below the
// piecewise-linear `floor` (knots in ascending x; no limit outside their
// x range) are drawn again.
struct CloudSpec {
    std::uint64_t seed;
    bool xLogarithmic;
    DataBox bounds;
    std::span<const ClusterSpec> clusters;
    std::span<const ScatterPoint> floor = {};
    DataBox keepOut = {0, -1, 0, -1};  // empty unless given
};

// splitmix64: small, fast and identical everywhere.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();  // in [0, 1)
    double bell();     // mean 0, standard deviation 1, within +-2 sqrt(3)

private:
    std::uint64_t state_;
};

std::vector<ScatterPoint> generateCloud(const CloudSpec& spec);

// The y of the piecewise-linear line through `knots` at x, or nothing when x
// lies outside their range.
bool floorAt(std::span<const ScatterPoint> knots, double x, double& y);

// The clouds of the charts, in the units of their axes.
const CloudSpec& tornadoShearCloud();         // CAPE (J/kg), 0-2 km shear (m/s): 242 tornado events
const CloudSpec& violentTornadoCloud();       // CAPE, 0-2 km helicity (m2/s2): 36 violent tornadoes
const CloudSpec& strongTornadoCloud();        // CAPE, 0-2 km helicity: 200 strong tornadoes
const CloudSpec& tornadicMesocycloneCloud();  // helicity / minimum wind, Qmax (g/kg)
const CloudSpec& nontornadicMesocycloneCloud();
std::span<const ScatterPoint> extremeWindCases();
const CloudSpec& tornadicSupercellWindCloud();  // surface, 500 mb storm-relative wind (m/s)
const CloudSpec& nontornadicSupercellWindCloud();

// The lower edge of the tornado-event cloud (CAPE, shear).
std::span<const ScatterPoint> tornadoShearLowerEdge();

}  // namespace ventolux::guidance
