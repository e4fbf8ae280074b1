/*
 * Places one sounding on the chart: its curves, a parcel's path with its shaded areas and marks,
 * the height scale and the wind barbs. The temperature range can be fitted to the levels first,
 * and a frame made from it then serves the drawing functions. Levels are expected bottom up, with
 * missing numbers as NaN and missing winds as empty optionals. Heights reach the pressure axis by
 * interpolation between levels, and parcel marks by cutting the trace at a pressure, so ticks,
 * barbs and marks need not fall on a level.
 */
#include "pictures/skewt_sounding.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ventolux {

namespace {

constexpr double BARB_HEIGHT_STEP_M = 500.0;

// One trace's pieces: a missing value ends a piece.
template <typename Value>
std::vector<Polyline> traceOf(const SkewTFrame& frame, const std::vector<AnalysisLevel>& levels, Value value) {
    std::vector<Polyline> pieces;
    Polyline current;
    for (const AnalysisLevel& level : levels) {
        const double t = value(level);
        if (std::isnan(t) || std::isnan(level.pressureHpa)) {
            // A piece of one point makes no line and is dropped. The clear after the move brings
            // the vector back to a known empty state for the next piece.
            if (current.size() > 1) pieces.push_back(std::move(current));
            current.clear();
            continue;
        }
        current.push_back(skewTPixel(frame, t, level.pressureHpa));
    }
    // The last piece has no missing value after it to end it.
    if (current.size() > 1) pieces.push_back(std::move(current));
    return pieces;
}

// The fraction of the way from a to b in ln p at which the pressure is p.
double lnFraction(double aHpa, double bHpa, double pHpa) {
    const double span = std::log(bHpa / aHpa);
    // Equal pressures would divide by zero; the fraction is then 0, which means the point at a.
    return span == 0.0 ? 0.0 : std::log(pHpa / aHpa) / span;
}

// f is a fraction in ln p, as lnFraction returns it: the pressure is mixed as a ratio and the rest
// in a straight line. Halfway from 1000 to 810 hPa is 900 hPa, not 905.
ParcelPoint between(const ParcelPoint& a, const ParcelPoint& b, double f) {
    const auto mix = [f](double x, double y) { return x + (y - x) * f; };
    return {a.pressureHpa * std::pow(b.pressureHpa / a.pressureHpa, f), mix(a.heightAglM, b.heightAglM),
            mix(a.temperatureC, b.temperatureC), mix(a.virtualTemperatureC, b.virtualTemperatureC),
            mix(a.environmentVirtualTemperatureC, b.environmentVirtualTemperatureC)};
}

// The trace cut to [topHpa, bottomHpa], its ends interpolated at the bounds.
std::vector<ParcelPoint> cutTrace(const std::vector<ParcelPoint>& trace, double bottomHpa, double topHpa) {
    std::vector<ParcelPoint> cut;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const ParcelPoint& p = trace[i];
        if (i > 0) {
            const ParcelPoint& q = trace[i - 1];
            // The bottom bound comes first, so a layer spanning both bounds adds its two points in
            // bottom-up order.
            for (const double bound : {bottomHpa, topHpa}) {
                // Strict on both sides: a point exactly on a bound is no crossing and is kept once
                // by the test below. With equal bounds, as for a mark, a crossing is added twice
                // and the caller takes the first.
                const bool crosses = (q.pressureHpa > bound && p.pressureHpa < bound);
                if (crosses) cut.push_back(between(q, p, lnFraction(q.pressureHpa, p.pressureHpa, bound)));
            }
        }
        if (p.pressureHpa <= bottomHpa && p.pressureHpa >= topHpa) cut.push_back(p);
    }
    return cut;
}

}  // namespace

SkewTRange skewTRangeFor(const PixelRect& plot, const std::vector<AnalysisLevel>& levels) {
    SkewTRange range;
    const double width = range.bottomRightC - range.bottomLeftC;
    const SkewTFrame frame = skewTFrame(plot, range);
    // Where each temperature stands across the plot, in degrees of the bottom edge.
    double coldest = std::numeric_limits<double>::infinity();
    double warmest = -coldest;
    for (const AnalysisLevel& level : levels) {
        if (std::isnan(level.temperatureC) || std::isnan(level.pressureHpa)) continue;
        if (level.pressureHpa > range.bottomHpa || level.pressureHpa < range.topHpa) continue;
        const PixelPoint p = skewTPixel(frame, level.temperatureC, level.pressureHpa);
        // Equals the temperature plus the climb in degrees, so it does not depend on where the
        // range starts. The width is kept, so values measured on the default frame still hold once
        // the range is shifted.
        const double alongBottom = range.bottomLeftC + (p.x - plot.left) / frame.pixelsPerDegree;
        coldest = std::min(coldest, alongBottom);
        warmest = std::max(warmest, alongBottom);
    }
    // No level had both numbers within the chart's pressures, so the default range stays.
    if (std::isinf(coldest)) return range;
    // A warmest value of 52 moves the right end to 60, so the range becomes -20 to 60.
    if (warmest > range.bottomRightC - 1.0) range.bottomLeftC = 10.0 * std::ceil((warmest + 1.0) / 10.0) - width;
    // Tested against the range as already shifted, so the cold side wins when both ends do not
    // fit: a coldest value of -25 brings -20 to 60 back to -30 to 50.
    if (coldest < range.bottomLeftC + 2.0) range.bottomLeftC = 10.0 * std::floor((coldest - 2.0) / 10.0);
    range.bottomRightC = range.bottomLeftC + width;
    return range;
}

std::optional<double> pressureAtHeight(const std::vector<AnalysisLevel>& levels, double heightAglM) {
    const AnalysisLevel* below = nullptr;
    for (const AnalysisLevel& level : levels) {
        if (std::isnan(level.heightAglM) || std::isnan(level.pressureHpa)) continue;
        if (level.heightAglM == heightAglM) return level.pressureHpa;
        // `below` is the last usable level under the height, so levels without numbers are
        // bridged. Heights must rise along the list.
        if (level.heightAglM > heightAglM && below != nullptr) {
            const double f = (heightAglM - below->heightAglM) / (level.heightAglM - below->heightAglM);
            // ln p is taken as linear in height: halfway between 900 and 400 hPa is 600 hPa.
            return below->pressureHpa * std::pow(level.pressureHpa / below->pressureHpa, f);
        }
        if (level.heightAglM < heightAglM) below = &level;
    }
    // A height below the first usable level or above the last gets no value; nothing is
    // extrapolated.
    return std::nullopt;
}

std::optional<WindVector> windAtHeight(const std::vector<AnalysisLevel>& levels, double heightAglM) {
    const AnalysisLevel* below = nullptr;
    for (const AnalysisLevel& level : levels) {
        if (!level.windKt || std::isnan(level.heightAglM)) continue;
        if (level.heightAglM == heightAglM) return level.windKt;
        if (level.heightAglM > heightAglM && below != nullptr) {
            const double f = (heightAglM - below->heightAglM) / (level.heightAglM - below->heightAglM);
            // Mixing components instead of directions makes the wind turn through north between
            // 350 and 10 degrees, not through south.
            return WindVector{below->windKt->u + (level.windKt->u - below->windKt->u) * f,
                              below->windKt->v + (level.windKt->v - below->windKt->v) * f};
        }
        if (level.heightAglM < heightAglM) below = &level;
    }
    return std::nullopt;
}

std::vector<double> barbHeights(const SkewTFrame& frame, const std::vector<AnalysisLevel>& levels, double spacingPx) {
    // Stays at -1 when no level has a wind, so the loop below does not run even for 0 m.
    double highestWindM = -1.0;
    for (const AnalysisLevel& level : levels)
        if (level.windKt && !std::isnan(level.heightAglM)) highestWindM = std::max(highestWindM, level.heightAglM);
    std::vector<double> heights;
    std::optional<double> lastY;
    const double plotTop = frame.plot.top;
    const double topM = std::min(highestWindM, SKEWT_SCALE_TOP_M);
    for (double h = 0.0; h <= topM; h += BARB_HEIGHT_STEP_M) {
        const auto p = pressureAtHeight(levels, h);
        // Winds may start higher than the pressures do, so both lookups have to succeed.
        if (!p || !windAtHeight(levels, h)) continue;
        const double y = pressureToY(frame, *p);
        // Rows move up as the height grows, so the first one above the plot ends the search.
        if (y < plotTop) break;
        if (y > plotTop + frame.plot.height) continue;  // below the chart's bottom pressure
        // Measured from the last height kept, not the last tried: with steps 20 px apart and a
        // spacing of 30, every second height is kept.
        if (lastY && *lastY - y < spacingPx) continue;
        heights.push_back(h);
        lastY = y;
    }
    return heights;
}

std::vector<Polyline> buoyancyAreas(const SkewTFrame& frame, const std::vector<ParcelPoint>& trace, double bottomHpa,
                                    double topHpa, int sign) {
    std::vector<Polyline> areas;
    const std::vector<ParcelPoint> cut = cutTrace(trace, bottomHpa, topHpa);
    std::vector<ParcelPoint> run;
    const auto buoyancy = [sign](const ParcelPoint& p) {
        // With sign -1 the stretches where the parcel is colder come out positive, so the same
        // code finds the inhibition areas.
        return sign * (p.virtualTemperatureC - p.environmentVirtualTemperatureC);
    };
    const auto close = [&] {
        if (run.size() >= 2) {
            Polyline polygon;
            // The outline goes up the parcel's curve and back down the environment's.
            for (const ParcelPoint& p : run) polygon.push_back(skewTPixel(frame, p.virtualTemperatureC, p.pressureHpa));
            for (auto it = run.rbegin(); it != run.rend(); ++it)
                polygon.push_back(skewTPixel(frame, it->environmentVirtualTemperatureC, it->pressureHpa));
            areas.push_back(std::move(polygon));
        }
        run.clear();
    };
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const double b = buoyancy(cut[i]);
        if (i > 0) {
            const double a = buoyancy(cut[i - 1]);
            // A sign change inside the layer: the crossing ends or starts a run.
            if ((a > 0.0) != (b > 0.0)) {
                // Buoyancy is linear in the fraction, so it is zero at a / (a - b): 2 below and -1
                // above cross two thirds of the way up. Just one of the two is positive, so the
                // divisor is not zero.
                const ParcelPoint crossing = between(cut[i - 1], cut[i], a / (a - b));
                if (a > 0.0) {
                    run.push_back(crossing);
                    close();
                } else {
                    run.assign(1, crossing);
                }
            }
        }
        if (b > 0.0) run.push_back(cut[i]);
    }
    // A run still open at the top of the cut has no crossing to end it.
    close();
    return areas;
}

SkewTSounding skewTSounding(const SkewTFrame& frame, const std::vector<AnalysisLevel>& levels,
                            const ParcelResult* parcel, double barbColumnX, double barbLength, double barbSpacing) {
    SkewTSounding s;
    s.temperature = traceOf(frame, levels, [](const AnalysisLevel& l) { return l.temperatureC; });
    s.dewpoint = traceOf(frame, levels, [](const AnalysisLevel& l) { return l.dewpointC; });
    s.virtualTemperature = traceOf(frame, levels, [](const AnalysisLevel& l) { return l.virtualTemperatureC; });

    if (parcel != nullptr && !parcel->trace.empty()) {
        for (const ParcelPoint& p : parcel->trace)
            s.parcel.push_back(skewTPixel(frame, p.virtualTemperatureC, p.pressureHpa));
        const double startHpa = parcel->trace.front().pressureHpa;
        const double endHpa = parcel->trace.back().pressureHpa;
        s.capeAreas = buoyancyAreas(frame, parcel->trace, startHpa, endHpa, +1);
        // Without an LFC no inhibition is drawn; with one, only the part of the trace below it is
        // searched. The CAPE areas take buoyant stretches from the whole trace.
        if (parcel->lfcPressureHpa)
            s.cinAreas = buoyancyAreas(frame, parcel->trace, startHpa, *parcel->lfcPressureHpa, -1);
        // A mark sits on the parcel's curve at its pressure.
        const auto mark = [&](const char* name, const std::optional<double>& pressure,
                              const std::optional<double>& height) {
            if (!pressure) return;
            const std::vector<ParcelPoint> at = cutTrace(parcel->trace, *pressure, *pressure);
            if (at.empty()) return;  // outside the trace
            s.marks.push_back({name, *pressure, height, skewTPixel(frame, at.front().virtualTemperatureC, *pressure)});
        };
        mark("LCL", parcel->lclPressureHpa, parcel->lclHeightAglM);
        mark("LFC", parcel->lfcPressureHpa, parcel->lfcHeightAglM);
        mark("EL", parcel->elPressureHpa, parcel->elHeightAglM);
    }

    for (int km = 0; km * 1000.0 <= SKEWT_SCALE_TOP_M; ++km) {
        const auto p = pressureAtHeight(levels, km * 1000.0);
        if (!p) {
            // The lowest usable level may lie above 0 m, so a missing ground value does not end
            // the scale; a missing value higher up does.
            if (km == 0) continue;
            break;
        }
        const double y = pressureToY(frame, *p);
        if (y < frame.plot.top) break;
        if (y <= frame.plot.top + frame.plot.height) s.heightTicks.push_back({km, *p, y});
    }

    for (const double h : barbHeights(frame, levels, barbSpacing)) {
        // Both lookups hold a value here, because barbHeights keeps only heights at which the same
        // two succeed on these levels.
        const double p = *pressureAtHeight(levels, h);
        const WindVector w = *windAtHeight(levels, h);
        s.barbs.push_back({h, p, w, windBarb({barbColumnX, pressureToY(frame, p)}, w, barbLength)});
    }
    return s;
}

}  // namespace ventolux
