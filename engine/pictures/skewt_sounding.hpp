#pragma once
// A sounding on the Skew-T log-p diagram, in pixels: the temperature,
// dewpoint and virtual temperature traces, one parcel's ascent (its virtual
// temperature) with its LCL, LFC and EL, the CAPE and CIN areas between the
// parcel and the environment, the height scale (km above ground) and the
// wind barbs by height.
//
// The areas are those the parcel's energies are integrals of (parcel.hpp):
// CAPE is every positive area of the ascent, the parcel's virtual
// temperature warmer than the environment's; CIN the negative area from the
// start to the LFC, none without an LFC. They
// are bounded by the two virtual temperature curves, and a crossing inside
// a layer is found linearly between the trace's points, which lie no more
// than about 10 hPa apart.

#include <optional>
#include <string>
#include <vector>

#include "pictures/skewt_geometry.hpp"
#include "sounding/analysis.hpp"
#include "thermo/parcel.hpp"

namespace ventolux {

using Polyline = std::vector<PixelPoint>;

// "LCL", "LFC" or "EL" at its pressure, on the parcel's trace.
struct ParcelMark {
    std::string name;
    double pressureHpa = 0.0;
    std::optional<double> heightAglM;
    PixelPoint at;
};

// The height scale and the barbs end here whatever the file's heights say:
// 100 km above ground lies above the chart at any top pressure a sounding
// reaches (1 hPa is near 48 km), so heights beyond it are nonsense to leave
// unscaled, not a reason to count ticks for ever.
inline constexpr double SKEWT_SCALE_TOP_M = 100000.0;

// A tick of the height scale: `km` above ground at pixel row y.
struct HeightTick {
    int km = 0;
    double pressureHpa = 0.0;
    double y = 0.0;
};

// A barb at a height above ground, the wind interpolated there.
struct HeightBarb {
    double heightAglM = 0.0;
    double pressureHpa = 0.0;
    WindVector windKt;
    WindBarb barb;
};

struct SkewTSounding {
    // Pieces of each trace between missing values, bottom up.
    std::vector<Polyline> temperature;
    std::vector<Polyline> dewpoint;
    std::vector<Polyline> virtualTemperature;
    // The parcel's virtual temperature from its start to the top of its trace.
    Polyline parcel;
    // Closed polygons: the parcel's curve up, the environment's back down.
    std::vector<Polyline> capeAreas;
    std::vector<Polyline> cinAreas;
    std::vector<ParcelMark> marks;  // LCL, LFC, EL as the parcel has them
    std::vector<HeightTick> heightTicks;
    std::vector<HeightBarb> barbs;
};

// The chart's range for a sounding on a plot: -30 to 50 deg C along the
// bottom edge, moved right in steps of 10 deg C when the temperature trace
// reaches within 1 deg C of the right edge, and left when it comes within
// 2 deg C of the left edge (the left winning: a cold sounding is shown
// whole). Its width stays 80 deg C, so that the picture keeps its scale.
SkewTRange skewTRangeFor(const PixelRect& plot, const std::vector<AnalysisLevel>& levels);

// The levels' pressure at a height above ground (ln p linear in height
// between the levels around it); nullopt outside the levels' heights.
std::optional<double> pressureAtHeight(const std::vector<AnalysisLevel>& levels, double heightAglM);

// The wind at a height above ground, u and v linear in height between the
// nearest levels with a wind below and above; nullopt outside them.
std::optional<WindVector> windAtHeight(const std::vector<AnalysisLevel>& levels, double heightAglM);

// The barbs' heights: every 500 m from the ground up, each at least
// `spacingPx` below the one above it (a height too close to the last one
// kept is skipped), up to the highest wind, within the plot and no higher
// than SKEWT_SCALE_TOP_M.
std::vector<double> barbHeights(const SkewTFrame& frame, const std::vector<AnalysisLevel>& levels, double spacingPx);

// The CAPE (sign +1) or CIN (sign -1) areas of a trace between two
// pressures, bottomHpa >= topHpa.
std::vector<Polyline> buoyancyAreas(const SkewTFrame& frame, const std::vector<ParcelPoint>& trace, double bottomHpa,
                                    double topHpa, int sign);

// The whole sounding on the frame. `parcel` may be null (no parcel drawn);
// barbs stand with their base at x = barbColumnX, staffs `barbLength` long,
// no closer together than `barbSpacing` pixels.
SkewTSounding skewTSounding(const SkewTFrame& frame, const std::vector<AnalysisLevel>& levels,
                            const ParcelResult* parcel, double barbColumnX, double barbLength, double barbSpacing);

}  // namespace ventolux
