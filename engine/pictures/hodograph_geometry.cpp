#include "pictures/hodograph_geometry.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "kinematics/bunkers_motion.hpp"
#include "kinematics/category_config.hpp"
#include "kinematics/environment.hpp"
#include "kinematics/storm_motion.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

constexpr double MINIMUM_RANGE_KT = 40.0;
constexpr double RING_STEP_KT = 10.0;
constexpr double FINE_RING_STEP_KT = 5.0;
constexpr double FINEST_RING_STEP_KT = 2.0;
constexpr double MOVERS_WIDEN_VIEW_AT_MOST = 1.6;
constexpr double MAXIMUM_RINGS = 50.0;

std::optional<WindVector> readWind(const DirSpeedTexts& texts) {
    const std::optional<double> dir = readNumber(texts.dirText);
    const std::optional<double> speed = readNumber(texts.speedText);
    if (!dir || !speed) return std::nullopt;
    return windFromDirSpeed(*dir, *speed);
}

// Where a configured wind lies along the chain of levels: level i is i, the
// 775 mb wind of Low (a quarter of the way from 800 to 700 mb) is 2.25.
// Every interpolated top lies between two neighbouring levels and its
// weights add up to one, so it lies on the trace.
double chainPosition(const WindSource& source) {
    if (source.secondLevel < 0) return source.firstLevel;
    return source.firstLevel + source.secondWeight;
}

// The pressure of an interpolated top from its two levels' labels, linear
// in pressure like the interpolation: 800 and 700 mb a quarter of the way
// give "775".
std::string interpolatedLabel(const WindSource& source, const std::vector<std::string_view>& labels) {
    const auto pressure = [&labels](int level) {
        int value = 0;
        const std::string_view text = labels[static_cast<std::size_t>(level)];
        std::from_chars(text.data(), text.data() + text.size(), value);
        return static_cast<double>(value);
    };
    const double p =
        source.firstWeight * pressure(source.firstLevel) + source.secondWeight * pressure(source.secondLevel);
    return numberToText(std::round(p));
}

ShearLayer layerAt(double position, double top02, double top03) {
    if (position < top02) return ShearLayer::Km0To2;
    if (position < top03) return ShearLayer::Km2To3;
    return ShearLayer::Km3To6;
}

// Speeds near the largest double overflow in sums and differences; what
// cannot be computed is not drawn.
bool finite(WindVector w) { return std::isfinite(w.u) && std::isfinite(w.v); }

std::optional<WindVector> ifFinite(WindVector w) {
    if (!finite(w)) return std::nullopt;
    return w;
}

std::optional<double> ifFinite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

WindVector along(WindVector from, WindVector to, double fraction) {
    return {from.u + fraction * (to.u - from.u), from.v + fraction * (to.v - from.v)};
}

// Splits the trace between neighbouring entered levels at the 0-2 and 0-3 km
// tops that lie inside it; a missing level breaks the trace.
void addSegments(HodographGeometry& g, const CategoryConfig& config) {
    const double top02 = chainPosition(config.top02);
    const double top03 = chainPosition(config.top03);
    for (int i = 0; i + 1 < config.levelCount; ++i) {
        const auto& lower = g.levels[static_cast<std::size_t>(i)].wind;
        const auto& upper = g.levels[static_cast<std::size_t>(i + 1)].wind;
        if (!lower || !upper) continue;
        std::vector<double> cuts{0.0};
        for (const double top : {top02, top03}) {
            if (top > i && top < i + 1) cuts.push_back(top - i);
        }
        cuts.push_back(1.0);
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double middle = i + (cuts[k] + cuts[k + 1]) / 2.0;
            const TraceSegment piece{along(*lower, *upper, cuts[k]), along(*lower, *upper, cuts[k + 1]),
                                     layerAt(middle, top02, top03)};
            if (finite(piece.from) && finite(piece.to)) g.segments.push_back(piece);
        }
    }
}

void addTicks(HodographGeometry& g, const CategoryConfig& config, const WindVector* winds) {
    const std::vector<std::string_view>& labels = levelLabels(config.category);
    // Only interpolated tops get a tick; an entered level is marked as a point.
    for (const WindSource* top : {&config.top02, &config.top03}) {
        if (top->secondLevel < 0) continue;
        const auto& lower = g.levels[static_cast<std::size_t>(top->firstLevel)].wind;
        const auto& upper = g.levels[static_cast<std::size_t>(top->secondLevel)].wind;
        if (!lower || !upper) continue;
        const LayerTopTick tick{interpolatedLabel(*top, labels), evaluateWind(*top, winds), *upper - *lower};
        if (finite(tick.at) && finite(tick.along)) g.ticks.push_back(tick);
    }
}

bool levelsPresent(const HodographGeometry& g, const WindSource& source) {
    if (!g.levels[static_cast<std::size_t>(source.firstLevel)].wind) return false;
    return source.secondLevel < 0 || g.levels[static_cast<std::size_t>(source.secondLevel)].wind.has_value();
}

// The triangles storm, lower, upper over the helicity chain, where both
// chain winds are known.
void addHelicityTriangles(HodographGeometry& g, const CategoryConfig& config, const WindVector* winds) {
    if (!g.storms[0]) return;
    const WindVector c = g.storms[0]->motion;
    for (std::size_t n = 0; n + 1 < config.helicityChain.size(); ++n) {
        const WindSource& lowerSource = config.helicityChain[n];
        const WindSource& upperSource = config.helicityChain[n + 1];
        if (!levelsPresent(g, lowerSource) || !levelsPresent(g, upperSource)) continue;
        const WindVector lower = evaluateWind(lowerSource, winds);
        const WindVector upper = evaluateWind(upperSource, winds);
        // The helicity term divided by two: clockwise positive.
        const double area = ((upper.u - c.u) * (lower.v - c.v) - (lower.u - c.u) * (upper.v - c.v)) / 2.0;
        if (finite(lower) && finite(upper) && std::isfinite(area))
            g.helicityTriangles.push_back({c, lower, upper, area});
    }
}

void addProfileWinds(HodographGeometry& g, const CategoryConfig& config, const WindVector* winds) {
    const bool allLevels = std::all_of(g.levels.begin(), g.levels.end(), [](const auto& l) { return l.wind; });
    bool chainPresent = true;
    for (const WindSource& source : config.helicityChain) chainPresent = chainPresent && levelsPresent(g, source);
    if (chainPresent && g.storms[0]) g.figures.srh03Storm1 = ifFinite(helicity03(config, winds, g.storms[0]->motion));
    if (!allLevels) return;

    const Environment env = computeEnvironment(config, winds, 0.0);
    g.meanWind06 = ifFinite(env.mean06);
    g.figures.meanWind06 = g.meanWind06;
    g.figures.shear06Kt = ifFinite(env.shear06Kt);
    // Drawn where they are even when a storm was typed as one of them: the
    // key then says which storm is the mover.
    const BunkersMotions movers = bunkersMotions(config, winds);
    g.rightMover = ifFinite(movers.rightMover);
    g.leftMover = ifFinite(movers.leftMover);
}

// The trace, the storms and the mean wind: what the view is fitted to first.
std::vector<WindVector> profilePoints(const HodographGeometry& g) {
    std::vector<WindVector> points;
    const auto consider = [&points](const std::optional<WindVector>& w) {
        if (w) points.push_back(*w);
    };
    for (const HodographLevel& level : g.levels) consider(level.wind);
    for (const auto& storm : g.storms) {
        if (storm) consider(storm->motion);
    }
    consider(g.meanWind06);
    for (const WindVector& w : g.calculatorLevels) points.push_back(w);
    for (const TraceSegment& s : g.segments) {
        points.push_back(s.from);
        points.push_back(s.to);
    }
    return points;
}

double largestSpeed(const std::vector<WindVector>& points) {
    double largest = 0.0;
    // The length of a vector near the largest double may overflow; its
    // point lies at the edge all the same.
    for (const WindVector& w : points)
        largest = std::max(largest, std::min(windSpeed(w), std::numeric_limits<double>::max()));
    return largest;
}

}  // namespace

double largerSide(const KnotBox& box) { return std::max(box.uMax / 2 - box.uMin / 2, box.vMax / 2 - box.vMin / 2); }

void fitView(HodographGeometry& g) {
    std::vector<WindVector> points = profilePoints(g);
    const KnotBox profileView = hodographView(points);
    for (const auto& mover : {g.rightMover, g.leftMover}) {
        if (mover) points.push_back(*mover);
    }
    const HodographRange range = hodographRange(largestSpeed(points));
    g.rangeKt = range.rangeKt;
    g.ringStepKt = range.ringStepKt;
    // The movers lie some 15 kt off the mean wind: on a weak profile they
    // would shrink it to a corner, so there they are marked at the edge.
    const KnotBox whole = hodographView(points);
    g.view = largerSide(whole) <= MOVERS_WIDEN_VIEW_AT_MOST * largerSide(profileView) ? whole : profileView;
    // A view a few knots across gets rings every 5 kt, so that one or two show.
    const double side = std::max(g.view.uMax - g.view.uMin, g.view.vMax - g.view.vMin);
    for (const double fine : {FINE_RING_STEP_KT, FINEST_RING_STEP_KT}) {
        if (g.ringStepKt > fine && side < 4.0 * fine && g.rangeKt / fine <= MAXIMUM_RINGS) g.ringStepKt = fine;
    }
}

KnotBox hodographView(const std::vector<WindVector>& points) {
    if (points.empty()) return {};
    double uMin = points.front().u, uMax = uMin, vMin = points.front().v, vMax = vMin;
    for (const WindVector& w : points) {
        uMin = std::min(uMin, w.u);
        uMax = std::max(uMax, w.u);
        vMin = std::min(vMin, w.v);
        vMax = std::max(vMax, w.v);
    }
    // Halves first: near the largest double a difference would overflow.
    const double uCentre = uMin / 2.0 + uMax / 2.0;
    const double vCentre = vMin / 2.0 + vMax / 2.0;
    const double uHalf = uMax / 2.0 - uMin / 2.0;
    const double vHalf = vMax / 2.0 - vMin / 2.0;
    const double pad = std::max(0.5, std::max(uHalf, vHalf) / 6.0);
    const double uReach = std::max(uHalf + pad, MINIMUM_VIEW_KT / 2.0);
    const double vReach = std::max(vHalf + pad, MINIMUM_VIEW_KT / 2.0);
    // Next to the largest double the padded edge would overflow: it stops there.
    const double most = std::numeric_limits<double>::max();
    const auto edge = [most](double x) { return std::clamp(x, -most, most); };
    return {edge(uCentre - uReach), edge(uCentre + uReach), edge(vCentre - vReach), edge(vCentre + vReach)};
}

HodographGeometry hodographGeometry(const WindProfile& profile) {
    HodographGeometry g;
    g.category = profile.category;
    const CategoryConfig& config = categoryConfig(profile.category);
    const std::vector<std::string_view>& labels = levelLabels(profile.category);

    // Missing levels stay zero here; nothing below reads a wind whose level is missing.
    std::array<WindVector, MAX_LEVELS> winds{};
    for (int i = 0; i < config.levelCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        HodographLevel level{std::string(labels[at]), std::nullopt};
        if (at < profile.levelTexts.size()) level.wind = readWind(profile.levelTexts[at]);
        if (level.wind) {
            winds[at] = *level.wind;
        } else {
            g.leftOut.push_back(i == 0 ? std::string(labels[at]) : std::string(labels[at]) + " mb");
        }
        g.levels.push_back(level);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const std::optional<double> dir = readNumber(profile.stormTexts[k].dirText);
        const std::optional<double> speed = readNumber(profile.stormTexts[k].speedText);
        if (dir && speed) {
            g.storms[k] = HodographStorm{windFromDirSpeed(*dir, *speed), *dir, *speed};
        } else {
            g.leftOut.push_back(k == 0 ? "Storm 1" : "Storm 2");
        }
    }

    addSegments(g, config);
    addTicks(g, config, winds.data());
    addHelicityTriangles(g, config, winds.data());
    addProfileWinds(g, config, winds.data());

    fitView(g);
    return g;
}

HodographRange hodographRange(double largestSpeedKt) {
    HodographRange range;
    if (!(largestSpeedKt < MINIMUM_RANGE_KT)) {
        // Not finite cannot come from the geometry; guard the loop all the same.
        const double largest = std::isfinite(largestSpeedKt) ? largestSpeedKt : std::numeric_limits<double>::max();
        while (largest / range.ringStepKt >= MAXIMUM_RINGS) range.ringStepKt *= 10.0;
        // A wind typed as 60 kt may come back from its components as
        // 59.999999999999993: such a speed is the multiple itself.
        double steps = largest / range.ringStepKt;
        if (std::abs(steps - std::round(steps)) < 1e-9 * steps) steps = std::round(steps);
        range.rangeKt = (std::floor(steps) + 1.0) * range.ringStepKt;
        // Next to the largest double the ring above would overflow: the last
        // ring below the largest speed closes the plot instead.
        if (!std::isfinite(range.rangeKt)) range.rangeKt = std::floor(steps) * range.ringStepKt;
    }
    range.rangeKt = std::max(range.rangeKt, MINIMUM_RANGE_KT);
    return range;
}

std::vector<double> ringSpeeds(double rangeKt, double ringStepKt) {
    std::vector<double> rings;
    if (!(ringStepKt > 0.0)) return rings;
    // Counted in whole steps, so that no ring is lost to rounding.
    const long count = std::lround(rangeKt / ringStepKt);
    for (long k = 1; k <= count; ++k) rings.push_back(static_cast<double>(k) * ringStepKt);
    return rings;
}

HodographFrame hodographFrame(const PixelRect& plot, double rangeKt) {
    HodographFrame frame;
    frame.origin = {plot.left + plot.width / 2.0, plot.top + plot.height / 2.0};
    frame.pixelsPerKnot = std::min(plot.width, plot.height) / 2.0 / rangeKt;
    return frame;
}

HodographFrame hodographFrame(const PixelRect& plot, const KnotBox& view) {
    HodographFrame frame;
    const double uSide = view.uMax / 2.0 - view.uMin / 2.0;
    const double vSide = view.vMax / 2.0 - view.vMin / 2.0;
    frame.pixelsPerKnot = std::min(plot.width / 2.0 / uSide, plot.height / 2.0 / vSide);
    const double uCentre = view.uMin / 2.0 + view.uMax / 2.0;
    const double vCentre = view.vMin / 2.0 + view.vMax / 2.0;
    frame.origin = {plot.left + plot.width / 2.0 - uCentre * frame.pixelsPerKnot,
                    plot.top + plot.height / 2.0 + vCentre * frame.pixelsPerKnot};
    return frame;
}

PixelPoint toPixels(const HodographFrame& frame, WindVector windKt) {
    return {frame.origin.x + windKt.u * frame.pixelsPerKnot, frame.origin.y - windKt.v * frame.pixelsPerKnot};
}

double signedPixelArea(const HodographFrame& frame, const HelicityTriangle& triangle) {
    const PixelPoint a = toPixels(frame, triangle.storm);
    const PixelPoint b = toPixels(frame, triangle.lower);
    const PixelPoint c = toPixels(frame, triangle.upper);
    return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

}  // namespace ventolux
