/*
 * Turns an analysed sounding into hodograph geometry. Its rows are first reduced to finite winds
 * at strictly rising heights, and that one list feeds the coloured trace, the kilometre marks, the
 * helicity triangles and the inflow winds. The movers, the mean wind and the figures are copied
 * from the analysis, not worked out again from the trace. A typed profile adds its storms and
 * level winds before the sounding's own rows are read, so they are kept even when the sounding is
 * refused.
 */
#include "pictures/sounding_hodograph.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kinematics/height_kinematics.hpp"

namespace ventolux {

namespace {

// The rising order keeps the cuts in addSegments sorted, and 9 km is among them so that no piece
// straddles the top of the picture.
constexpr double BAND_TOPS_M[] = {1000.0, 3000.0, 6000.0, SOUNDING_HODOGRAPH_TOP_M};
constexpr double SRH_TOP_M = 3000.0;

ShearLayer bandAt(double heightM) {
    if (heightM < 1000.0) return ShearLayer::Km0To1;
    if (heightM < 3000.0) return ShearLayer::Km1To3;
    if (heightM < 6000.0) return ShearLayer::Km3To6;
    return ShearLayer::Km6To9;
}

// The rows with a wind and a height, rising strictly in height (a row no
// higher than the one before it is passed over, as the kinematics need).
std::vector<HeightWind> risingWinds(const SoundingAnalysis& a) {
    std::vector<HeightWind> winds;
    for (const AnalysisLevel& level : a.levels) {
        if (!level.windKt || !std::isfinite(level.heightAglM)) continue;
        if (!std::isfinite(level.windKt->u) || !std::isfinite(level.windKt->v)) continue;
        // The comparison is with the last row kept: heights 0, 800, 600, 700, 900 leave 0, 800,
        // 900. The strict rise also keeps the depth that addSegments divides by above zero.
        if (!winds.empty() && level.heightAglM <= winds.back().heightAglM) continue;
        winds.push_back({level.heightAglM, *level.windKt});
    }
    return winds;
}

WindVector along(WindVector from, WindVector to, double fraction) {
    return {from.u + fraction * (to.u - from.u), from.v + fraction * (to.v - from.v)};
}

// Each pair of neighbouring rows as one piece per band it crosses, cut at the
// band tops and at 9 km.
void addSegments(HodographGeometry& g, const std::vector<HeightWind>& winds) {
    for (std::size_t i = 0; i + 1 < winds.size(); ++i) {
        const HeightWind& lower = winds[i];
        const HeightWind& upper = winds[i + 1];
        if (lower.heightAglM >= SOUNDING_HODOGRAPH_TOP_M) break;
        // Rows at 800 m and 3500 m give the cuts 800, 1000, 3000, 3500 and so three pieces, whose
        // midpoints 900, 2000 and 3250 m choose the bands. A midpoint lies strictly inside its
        // band, while a piece's ends may sit on a boundary.
        std::vector<double> cuts{lower.heightAglM};
        for (const double top : BAND_TOPS_M) {
            if (top > lower.heightAglM && top < upper.heightAglM) cuts.push_back(top);
        }
        cuts.push_back(upper.heightAglM);
        const double depth = upper.heightAglM - lower.heightAglM;
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            if (cuts[k] >= SOUNDING_HODOGRAPH_TOP_M) break;
            const WindVector from = along(lower.windKt, upper.windKt, (cuts[k] - lower.heightAglM) / depth);
            const WindVector to = along(lower.windKt, upper.windKt, (cuts[k + 1] - lower.heightAglM) / depth);
            g.segments.push_back({from, to, bandAt((cuts[k] + cuts[k + 1]) / 2.0)});
        }
    }
}

// The surface and every whole kilometre the winds reach, up to 9 km.
void addLevels(HodographGeometry& g, const std::vector<HeightWind>& winds) {
    if (winds.empty()) return;
    g.levels.push_back(
        {winds.front().heightAglM < 1.0 ? std::string("SFC") : std::string("lowest"), winds.front().windKt});
    for (int km = 1; km <= static_cast<int>(SOUNDING_HODOGRAPH_TOP_M / 1000.0); ++km) {
        const std::optional<WindVector> wind = windAtHeight(winds, km * 1000.0);
        // The first kilometre without a wind ends the marks, so they run on without gaps.
        if (!wind) break;
        g.levels.push_back({std::to_string(km) + " km", *wind});
    }
}

// The 0-3 km helicity about the right mover: one triangle per piece of the
// chain from the surface through every row below 3 km to the 3 km wind.
void addHelicityTriangles(HodographGeometry& g, const std::vector<HeightWind>& winds, WindVector storm) {
    if (winds.empty() || winds.front().heightAglM > 0.0) return;
    const std::optional<WindVector> top = windAtHeight(winds, SRH_TOP_M);
    if (!top) return;
    std::vector<WindVector> chain;
    for (const HeightWind& w : winds) {
        // A row at exactly 3 km is left out because the wind added after the loop already stands
        // for that height; keeping both would add a triangle of no area.
        if (w.heightAglM >= SRH_TOP_M) break;
        chain.push_back(w.windKt);
    }
    chain.push_back(*top);
    for (std::size_t n = 0; n + 1 < chain.size(); ++n) {
        const WindVector lower = chain[n];
        const WindVector upper = chain[n + 1];
        // The area is signed, positive where the storm-relative wind turns clockwise with height.
        // Relative winds (0, 10) and (10, 10) give (10 * 10 - 0 * 10) / 2 = 50. The helicity is
        // twice the sum of these areas.
        const double area =
            ((upper.u - storm.u) * (lower.v - storm.v) - (lower.u - storm.u) * (upper.v - storm.v)) / 2.0;
        g.helicityTriangles.push_back({storm, lower, upper, area});
    }
}

}  // namespace

HodographGeometry soundingHodograph(const SoundingAnalysis& a, const WindProfile* typed) {
    HodographGeometry g;
    g.fromSounding = true;
    g.category = typed ? typed->category : a.category.value_or(ElevationCategory::Mid);
    g.title = a.station.empty() ? a.time : a.time.empty() ? a.station : a.station + " " + a.time;
    if (typed) {
        const HodographGeometry calculator = hodographGeometry(*typed);
        g.storms = calculator.storms;
        g.leftOut = calculator.leftOut;
        for (const HodographLevel& level : calculator.levels)
            if (level.wind) g.calculatorLevels.push_back(*level.wind);
    }
    if (a.refusal) {
        // A refused sounding ends here with its title, its category and whatever the typed profile
        // supplied; the trace and the figures stay unfilled.
        fitView(g);
        return g;
    }
    const std::vector<HeightWind> winds = risingWinds(a);
    addSegments(g, winds);
    addLevels(g, winds);
    g.rightMover = a.bunkersRightKt;
    g.leftMover = a.bunkersLeftKt;
    g.meanWind06 = a.meanWind06Kt;
    g.figures.meanWind06 = a.meanWind06Kt;
    if (a.shear06Kt) g.figures.shear06Kt = windSpeed(*a.shear06Kt);
    g.figures.srh03Storm1 = a.srh03M2s2;
    g.figures.criticalAngleDeg = a.criticalAngleDeg;
    if (a.bunkersRightKt) {
        addHelicityTriangles(g, winds, *a.bunkersRightKt);
        if (a.effectiveBottomAglM && a.effectiveTopAglM) {
            g.inflowBottom = windAtHeight(winds, *a.effectiveBottomAglM);
            g.inflowTop = windAtHeight(winds, *a.effectiveTopAglM);
        }
    }
    fitView(g);
    return g;
}

}  // namespace ventolux
