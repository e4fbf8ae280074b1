/*
 * Lays out a hodograph picture in a rectangle and paints it with QPainter. The layout half fixes
 * the scale, title and legend, gives the plot the height left between them, then sets markers and
 * lines before it looks for room for labels, all through one label placer. The result is a
 * HodographLayout, which the drawing half reads together with the geometry it was made from:
 * traces, rings and ticks are drawn from the geometry with the layout's frame, and helicity
 * triangles are paired by index. Layout and painting must therefore be given the same geometry.
 * Fonts and their metrics come from per-thread tables used by both halves, so text is drawn at the
 * size it was measured.
 */
#include "hodograph_painter.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "colours.hpp"
#include "fonts.hpp"
#include "label_placer.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

using namespace colours;

// An alpha of 215 out of 255 hides about 84 percent of what lies below, so a label stays readable
// over a line that still shows faintly through it.
const QColor LABEL_BACKING(255, 255, 255, 215);

// Sizes at the default picture size; every length scales with the picture.
constexpr double REFERENCE_SIDE = 700.0;
// Lengths stop shrinking when the picture's shorter side falls below 420 pixels, that is 0.6 of
// the reference side.
constexpr double MINIMUM_UNIT = 0.6;
constexpr double MARGIN = 12.0;
constexpr double TEXT_PIXELS = 13.0;
constexpr double SMALL_TEXT_PIXELS = 11.0;
constexpr double TITLE_PIXELS = 15.0;
constexpr double SMALLEST_TEXT_PIXELS = 9.0;  // the legend shrinks no further
constexpr double TRACE_WIDTH = 3.0;
constexpr double DOT_RADIUS = 3.5;
constexpr double STORM_RADIUS = 9.0;
constexpr double MOVER_RADIUS = 11.0;  // around a storm's disc when they coincide
constexpr double MEAN_WIND_RADIUS = 6.0;
constexpr double CALCULATOR_LEVEL_RADIUS = 5.5;
constexpr double TICK_HALF_LENGTH = 6.0;
constexpr double LABEL_GAP = 4.0;
constexpr double SAME_SPOT = 2.0;  // points closer than this share a label
// The legend may take this share of the picture's height before its text shrinks.
constexpr double LEGEND_SHARE = 0.30;

// Fonts by pixel size, made once: a picture asks for the same few sizes.
const QFont& sansPixels(double pixels, bool bold = false) {
    // One table for each thread needs no lock. The reference handed out points into the table, and
    // a later insertion may move its entries, so it has to be used before the next call that can
    // add a font.
    thread_local QHash<int, QFont> fonts;
    const int size = std::max(6, static_cast<int>(std::lround(pixels)));
    // Size and weight share one integer: 13 pixels gives 26 when regular and 27 when bold, so no
    // two fonts fall on the same key.
    const int key = size * 2 + (bold ? 1 : 0);
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        QFont font(QString::fromLatin1(SANS_FAMILY));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(size);
        font.setBold(bold);
        found = fonts.insert(key, font);
    }
    return *found;
}

const QFontMetricsF& metricsOf(double pixels, bool bold = false) {
    thread_local QHash<int, QFontMetricsF> metrics;
    // The rounding, the floor of 6 and the key have to match sansPixels, or text would be measured
    // in one font and drawn in another. A request for 12.6 pixels gives 13 in both.
    const int size = std::max(6, static_cast<int>(std::lround(pixels)));
    const int key = size * 2 + (bold ? 1 : 0);
    auto found = metrics.find(key);
    if (found == metrics.end()) found = metrics.insert(key, QFontMetricsF(sansPixels(pixels, bold)));
    return *found;
}

// A whole number the way the report rounds (a half to the even neighbour), never "-0".
QString whole(double x) { return QString::fromStdString(numberToText(std::nearbyint(x) + 0.0)); }

// Unlike whole, this does not round to an integer first, so a storm's motion appears with the
// digits numberToText gives it.
QString typed(double x) { return QString::fromStdString(numberToText(x)); }

// "254/38": a motion's direction and speed, whole.
QString dirSpeed(WindVector w) { return whole(windDirection(w)) + "/" + whole(windSpeed(w)); }

// The box a label needs in the regular weight. The 4 extra pixels leave 2 on either side, because
// drawLabel centres the text in the box and fills all of it with the backing.
QSizeF labelSize(double pixels, const QString& text) {
    const QFontMetricsF& metrics = metricsOf(pixels);
    return {metrics.horizontalAdvance(text) + 4.0, std::ceil(metrics.height())};
}

// A vector of no length gives a null point instead of a division by zero. Callers read null as "no
// direction".
QPointF unitVector(QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF();
}

QRectF around(QPointF centre, double r) { return {centre - QPointF(r, r), QSizeF(2 * r, 2 * r)}; }

// What the layout works with while it places things.
struct Builder {
    // Both are references, so the builder must not outlive the layout it fills. The frame in that
    // layout has to be set before at() is used, because each conversion from wind to pixels reads
    // it.
    const HodographGeometry& g;
    HodographLayout& out;
    LabelPlacer placer;
    QPointF rightAt;  // the movers' markers, at the edge for one beyond the plot
    QPointF leftAt;

    QPointF at(WindVector w) const {
        const PixelPoint p = toPixels(out.frame, w);
        return {p.x, p.y};
    }
    // Turns a length given for the reference size into pixels of this picture: 11 at a unit of 0.6
    // becomes 6.6.
    double px(double length) const { return length * out.unit; }
};

// One pixel of slack on each side counts a point on the plot's border as inside even when rounding
// puts it a hair beyond.
bool inPlot(const HodographLayout& out, QPointF p) { return out.plot.adjusted(-1, -1, 1, 1).contains(p); }

// --- the legend --------------------------------------------------------------

QString srhName(const HodographGeometry& g) {
    // The shaded areas and the figure in keyFigures both take their name from here, so the legend
    // calls the same helicity by the same words in both places.
    return g.fromSounding ? QStringLiteral("RM 0-3 km SRH") : QStringLiteral("Storm 1 0-3 km SRH");
}

// Collects the legend's entries in reading order, with text and colours only. Their rectangles and
// the text as shown are filled in by flowLegend, which may run several times over one list.
QList<HodographLayout::LegendEntry> legendEntries(const HodographGeometry& g, bool withLeftOutLine,
                                                  const QStringList& labelsLeftOut) {
    QList<HodographLayout::LegendEntry> entries;
    const auto add = [&entries](LegendSwatch swatch, const QColor& colour, const QString& text, const QColor& ink) {
        HodographLayout::LegendEntry entry;
        entry.swatch = swatch;
        entry.colour = colour;
        entry.text = text;
        entry.ink = ink;
        entries.append(entry);
    };
    using L = ShearLayer;
    // Both lists are named variables, so the arrays behind them live through the loop that picks
    // one of them.
    const std::initializer_list<std::pair<L, const char*>> typedLayers{
        {L::Km0To2, "0-2 km"}, {L::Km2To3, "2-3 km"}, {L::Km3To6, "3-6 km"}};
    const std::initializer_list<std::pair<L, const char*>> soundingLayers{
        {L::Km0To1, "0-1 km"}, {L::Km1To3, "1-3 km"}, {L::Km3To6, "3-6 km"}, {L::Km6To9, "6-9 km AGL"}};
    for (const auto& [layer, name] : g.fromSounding ? soundingLayers : typedLayers)
        add(LegendSwatch::Line, layerColour(layer), QString::fromLatin1(name), HODOGRAPH_INK);
    add(LegendSwatch::Dot, HODOGRAPH_INK, g.fromSounding ? QStringLiteral("each km AGL") : QStringLiteral("levels, mb"),
        HODOGRAPH_INK);
    if (!g.calculatorLevels.empty())
        add(LegendSwatch::Ring, HODOGRAPH_INK, QStringLiteral("calculator levels"), HODOGRAPH_INK);
    if (!g.ticks.empty())
        add(LegendSwatch::Tick, HODOGRAPH_INK, QStringLiteral("interpolated layer top"), HODOGRAPH_INK);
    if (!g.helicityTriangles.empty()) {
        add(LegendSwatch::Area, POSITIVE_SRH, srhName(g) + QStringLiteral(" > 0"), HODOGRAPH_INK);
        add(LegendSwatch::Area, NEGATIVE_SRH, srhName(g) + QStringLiteral(" < 0"), HODOGRAPH_INK);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        if (!g.storms[k]) continue;
        const HodographStorm& storm = *g.storms[k];
        // The storm's number has to stay the second word of this text: drawSwatch cuts it out from
        // there to write it in the legend's disc. For the first storm at 254 and 38 the text is
        // "Storm 1 254/38".
        QString text = QStringLiteral("Storm %1 %2/%3").arg(k + 1).arg(typed(storm.dir), typed(storm.speed));
        // The test is on the speed of the vector difference, so direction and speed count
        // together. Two motions of equal speed but different direction are not taken as the same.
        if (g.rightMover && windSpeed(storm.motion - *g.rightMover) < SAME_MOTION_KT) text += QStringLiteral(" = RM");
        if (g.leftMover && windSpeed(storm.motion - *g.leftMover) < SAME_MOTION_KT) text += QStringLiteral(" = LM");
        add(LegendSwatch::Disc, k == 0 ? STORM_1_INK : STORM_2_INK, text, HODOGRAPH_INK);
    }
    if (g.rightMover || g.leftMover)
        add(LegendSwatch::Diamond, MOVER_INK, QStringLiteral("Bunkers movers RM, LM"), HODOGRAPH_INK);
    if (g.inflowBottom && g.inflowTop)
        add(LegendSwatch::Inflow, INFLOW_INK, QStringLiteral("effective inflow, storm-relative"), HODOGRAPH_INK);
    const QStringList figures = keyFigures(g);
    // keyFigures returns plain text, so the mean wind is known by how its line begins. The words
    // there and here have to change together, or the square marker loses its key.
    for (qsizetype i = 0; i < figures.size(); ++i) {
        // The mean wind's figure keys its square.
        const bool meanWind = figures[i].startsWith(QStringLiteral("0-6 km mean wind"));
        add(meanWind ? LegendSwatch::Square : LegendSwatch::None, MEAN_WIND_INK, figures[i], HODOGRAPH_INK);
    }
    if (withLeftOutLine && !g.leftOut.empty()) {
        add(LegendSwatch::None, {}, QStringLiteral("Not drawn (text not a number):"), ERROR_RED);
        // Each name is an entry of its own, so the legend can break the line between names instead
        // of eliding one long entry. A comma follows each name but the last.
        for (std::size_t i = 0; i < g.leftOut.size(); ++i)
            add(LegendSwatch::None, {}, QString::fromStdString(g.leftOut[i]) + (i + 1 < g.leftOut.size() ? "," : ""),
                ERROR_RED);
    }
    if (!labelsLeftOut.isEmpty()) {
        add(LegendSwatch::None, {}, QStringLiteral("Labels left out:"), ERROR_RED);
        for (qsizetype i = 0; i < labelsLeftOut.size(); ++i)
            add(LegendSwatch::None, {}, labelsLeftOut[i] + (i + 1 < labelsLeftOut.size() ? "," : ""), ERROR_RED);
    }
    return entries;
}

// Widths follow the text size: at 13 pixels a line swatch is 22.1 wide and a symbol 14.3. Zero for
// None also tells flowLegend to leave out the gap before the text.
double swatchWidth(LegendSwatch swatch, double pixels) {
    switch (swatch) {
        case LegendSwatch::None: return 0.0;
        case LegendSwatch::Line:
        case LegendSwatch::Inflow: return 1.7 * pixels;
        default: break;
    }
    return 1.1 * pixels;
}

// Lays the entries out in lines across `width` at text size `pixels`;
// returns the height used. An entry wider than the line is elided.
double flowLegend(QList<HodographLayout::LegendEntry>& entries, const QRectF& band, double pixels) {
    const QFontMetricsF& metrics = metricsOf(pixels);
    const double line = std::ceil(metrics.height() * 1.25);
    const double spacing = pixels * 1.1;
    const double gap = pixels * 0.35;
    double x = 0.0;
    double y = 0.0;
    for (HodographLayout::LegendEntry& entry : entries) {
        const double swatch = swatchWidth(entry.swatch, pixels);
        const double lead = swatch > 0 ? swatch + gap : 0.0;
        QString shown = entry.text;
        double textWidth = metrics.horizontalAdvance(shown);
        // An entry moves to the next line only if something already stands on this one; otherwise
        // one wider than the band would leave an empty line above it. In a band of 600, an entry
        // of 120 at x = 500 would end at 620 and so wraps. The spacing after an entry is not
        // counted, so the last on a line may end right at the edge.
        if (x > 0.0 && x + lead + textWidth > band.width()) {
            x = 0.0;
            y += line;
        }
        // The cut is made from the full text each time and kept apart in shownText. A later run at
        // a smaller text size can therefore show the whole entry again.
        if (lead + textWidth > band.width()) {
            shown = metrics.elidedText(entry.text, Qt::ElideRight, band.width() - lead);
            textWidth = metrics.horizontalAdvance(shown);
        }
        const double top = band.top() + y;
        entry.swatchRect = QRectF(band.left() + x, top + (line - pixels) / 2.0, swatch, pixels);
        entry.textRect = QRectF(band.left() + x + lead, top, textWidth, line);
        entry.shownText = shown;
        x += lead + textWidth + spacing;
    }
    // y is the top of the last line, so that line's own height is added. No entries take no
    // height.
    return entries.isEmpty() ? 0.0 : y + line;
}

// --- the plot ------------------------------------------------------------------

// The rings that cross the plot: from the nearest point of the plot to the origin out to its farthest corner.
std::vector<double> visibleRings(const HodographLayout& out, const HodographGeometry& g) {
    const QPointF o(out.frame.origin.x, out.frame.origin.y);
    const QRectF& r = out.plot;
    // Clamping the origin to the plot gives the plot's nearest point to it. With the origin
    // inside, both differences are zero, and the rings start from the first one.
    const double nx = std::clamp(o.x(), r.left(), r.right()) - o.x();
    const double ny = std::clamp(o.y(), r.top(), r.bottom()) - o.y();
    const double nearest = std::hypot(nx, ny);
    const double farthest =
        std::max({std::hypot(r.left() - o.x(), r.top() - o.y()), std::hypot(r.right() - o.x(), r.top() - o.y()),
                  std::hypot(r.left() - o.x(), r.bottom() - o.y()), std::hypot(r.right() - o.x(), r.bottom() - o.y())});
    std::vector<double> rings;
    const double scale = out.frame.pixelsPerKnot;
    // Written as negated comparisons so that a step or scale that is not a number ends here too,
    // as zero and negative ones do. A division by either follows.
    if (!(g.ringStepKt > 0.0) || !(scale > 0.0)) return rings;
    // The first ring is the next whole step at or beyond the nearest point, and never the zero
    // ring. At 5 pixels a knot and a step of 10 kt, a nearest distance of 160 pixels is 3.2 steps,
    // so the rings begin at the fourth, 40 kt.
    const double first = std::max(1.0, std::ceil(nearest / scale / g.ringStepKt));
    // The cap of 200 bounds the work when a tiny step meets a wide view.
    for (double k = first; k * g.ringStepKt * scale <= farthest && rings.size() < 200; k += 1.0)
        rings.push_back(k * g.ringStepKt);
    return rings;
}

// Large enough for its bold number.
double stormRadius(const HodographLayout& out) {
    return std::max(STORM_RADIUS * out.unit, metricsOf(out.smallPixels, true).height() * 0.62);
}

// Where a point is drawn from: the edge marker of a storm or mover that lies there beyond the plot, else the point.
QPointF drawnAt(const HodographLayout& out, QPointF point) {
    // A helicity triangle holds its storm's wind but not which marker stands for it, so the two
    // are matched by position, within half a pixel. The markers must already be in the layout,
    // with the point kept in each being the unclamped one.
    for (const HodographLayout::Marker& m : out.markers) {
        if (!m.beyond.isNull() && QLineF(m.point, point).length() < 0.5) return m.centre;
    }
    return point;
}

// Fills the layout with all that is not text and tells the placer about it, so it has to run
// before any label is placed. The list of markers is also their painting order: storm discs come
// last and lie over a mover's diamond or a calculator level at the same spot.
void addMarkers(Builder& b) {
    HodographLayout& out = b.out;
    const HodographGeometry& g = b.g;
    const auto marker = [&](LegendSwatch kind, WindVector w, double radius, const QColor& colour,
                            const QString& number) {
        const QPointF point = b.at(w);
        // A point beyond the plot is marked at its edge, pointing its way.
        const QRectF inside = out.plot.adjusted(radius * 2, radius * 2, -radius * 2, -radius * 2);
        // The inset of two radii leaves room for a mover's arrowhead, which reaches 1.9 radii from
        // the centre. For a radius of 11 the centre keeps 22 pixels from the edge and the tip ends
        // at 20.9.
        const QPointF centre(std::clamp(point.x(), inside.left(), inside.right()),
                             std::clamp(point.y(), inside.top(), inside.bottom()));
        // Exact comparison works because clamp returns the coordinate unchanged when it is within
        // bounds. A point still in the plot but less than two radii from its edge is moved as
        // well, and gets a direction too.
        const QPointF beyond = centre == point ? QPointF() : unitVector(point - centre);
        out.markers.append({kind, centre, radius, colour, number, beyond, point});
        out.markerRects.append(around(centre, radius));
        b.placer.addObstacle(around(centre, radius));
        return centre;
    };
    for (const WindVector& w : g.calculatorLevels)
        marker(LegendSwatch::Ring, w, b.px(CALCULATOR_LEVEL_RADIUS), HODOGRAPH_INK, {});
    if (g.meanWind06) marker(LegendSwatch::Square, *g.meanWind06, b.px(MEAN_WIND_RADIUS), MEAN_WIND_INK, {});
    if (g.rightMover) b.rightAt = marker(LegendSwatch::Diamond, *g.rightMover, b.px(MOVER_RADIUS), MOVER_INK, {});
    if (g.leftMover) b.leftAt = marker(LegendSwatch::Diamond, *g.leftMover, b.px(MOVER_RADIUS), MOVER_INK, {});
    for (std::size_t k = 0; k < 2; ++k) {
        if (g.storms[k])
            marker(LegendSwatch::Disc, g.storms[k]->motion, stormRadius(out), k == 0 ? STORM_1_INK : STORM_2_INK,
                   QString::number(k + 1));
    }
    for (const LayerTopTick& tick : g.ticks) {
        const QRectF rect = around(b.at(tick.at), b.px(TICK_HALF_LENGTH));
        out.markerRects.append(rect);
        b.placer.addObstacle(rect);
    }
    // Levels without a wind are skipped, so dotRects does not run parallel to the geometry's
    // levels and must not be indexed by level.
    for (const HodographLevel& level : g.levels) {
        if (!level.wind) continue;
        const QRectF rect = around(b.at(*level.wind), std::max(2.5, b.px(DOT_RADIUS)));
        out.dotRects.append(rect);
        b.placer.addObstacle(rect);
    }
    // The helicity and the inflow are seen from their storm's marker: from
    // the edge marker of one beyond the plot, so nothing runs off the plot.
    for (const HelicityTriangle& t : g.helicityTriangles) {
        // The storm's corner is repeated to close the outline, which leaves the three corners at
        // 0, 1 and 2 for the centre worked out below. One polygon is added for each triangle, in
        // the same order: drawPlot takes the sign of the area from the geometry at the same index.
        out.helicityTriangles.append(
            QPolygonF({drawnAt(out, b.at(t.storm)), b.at(t.lower), b.at(t.upper), drawnAt(out, b.at(t.storm))}));
    }
    if (g.rightMover && g.inflowBottom && g.inflowTop) {
        // rightAt is set only when there is a right mover, which the condition above has checked,
        // and only after the marker was added earlier in this method.
        out.inflowLines.append({b.rightAt, b.at(*g.inflowBottom)});
        out.inflowLines.append({b.rightAt, b.at(*g.inflowTop)});
    }
    // The middle of each shaded triangle stays in sight: its colour is the sign of its layer's share.
    for (const QPolygonF& t : out.helicityTriangles) b.placer.addObstacle(around((t[0] + t[1] + t[2]) / 3.0, 2.0));
    for (const TraceSegment& s : g.segments) b.placer.addLine({b.at(s.from), b.at(s.to)});
    for (const QLineF& line : out.inflowLines) b.placer.addLine(line);
}

// An anchor outside the plot is passed over silently, since there is nothing in sight to label.
// One inside for which the placer finds no room goes into labelsLeftOut, and layoutHodograph then
// names it in the legend.
void placeLabel(Builder& b, QPointF anchor, const QString& text, double gap, const QColor& ink, bool small,
                QPointF preferred = {}) {
    if (!inPlot(b.out, anchor)) return;
    const double pixels = small ? b.out.smallPixels : b.out.textPixels;
    const auto placed = b.placer.place(anchor, labelSize(pixels, text), gap, preferred);
    if (!placed) {
        b.out.labelsLeftOut.append(text);
        return;
    }
    b.out.labels.append({placed->rect, text, ink, small, placed->leader});
}

// A storm's label is anchored at its true point, so a storm beyond the plot gets none; its disc at
// the edge and its legend entry still show it. The movers are anchored at their markers and keep
// their labels even at the edge. The gaps begin at each marker's radius, so the text clears the
// symbol.
void placeMotionLabels(Builder& b) {
    const HodographGeometry& g = b.g;
    const double stormGap = stormRadius(b.out) + b.px(LABEL_GAP) * 0.5;
    for (std::size_t k = 0; k < 2; ++k) {
        if (!g.storms[k]) continue;
        const HodographStorm& storm = *g.storms[k];
        placeLabel(b, b.at(storm.motion), typed(storm.dir) + "/" + typed(storm.speed), stormGap,
                   k == 0 ? STORM_1_INK : STORM_2_INK, false);
    }
    const double moverGap = b.px(MOVER_RADIUS) + b.px(LABEL_GAP) * 0.5;
    if (g.rightMover) placeLabel(b, b.rightAt, "RM " + dirSpeed(*g.rightMover), moverGap, MOVER_INK, false);
    if (g.leftMover) placeLabel(b, b.leftAt, "LM " + dirSpeed(*g.leftMover), moverGap, MOVER_INK, false);
    if (g.meanWind06)
        placeLabel(b, b.at(*g.meanWind06), "MW " + dirSpeed(*g.meanWind06), b.px(MEAN_WIND_RADIUS) + b.px(LABEL_GAP),
                   MEAN_WIND_INK, false);
}

// Beside each level, away from the bend of the trace.
void placeLevelLabels(Builder& b) {
    const HodographGeometry& g = b.g;
    QPointF centroid;
    int count = 0;
    for (const HodographLevel& level : g.levels) {
        if (!level.wind) continue;
        centroid += b.at(*level.wind);
        ++count;
    }
    // Without any wind there is nothing to label, and the mean would divide by zero.
    if (count > 0) {
        centroid /= count;
        // Levels on the same spot (a calm layer, a wind repeated) share one
        // label: "SFC-700" for neighbours, "SFC, 600" otherwise.
        struct Group {
            QPointF at;
            std::size_t first = 0;
            QStringList names;
            std::size_t last = 0;
            bool consecutive = true;
        };
        QList<Group> groups;
        for (std::size_t i = 0; i < g.levels.size(); ++i) {
            if (!g.levels[i].wind) continue;
            const QPointF here = b.at(*g.levels[i].wind);
            const QString name = QString::fromStdString(g.levels[i].label);
            // The distance is taken to the group's first point, not its latest, so a slow drift
            // cannot chain distant levels together. At a unit of 1, points at 0, 1.5 and 3 pixels
            // give two groups: the third is 3 from the first.
            auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
                return std::hypot(group.at.x() - here.x(), group.at.y() - here.y()) < b.px(SAME_SPOT);
            });
            if (same == groups.end()) {
                groups.append({here, i, {name}, i, true});
                continue;
            }
            // Stays true only while each new level directly follows the last one in the group.
            // Levels 0, 1 and 2 give a range, while 0 and 2 give a list, also when level 1 was
            // skipped for want of a wind.
            same->consecutive = same->consecutive && i == same->last + 1;
            same->names.append(name);
            same->last = i;
        }
        for (const Group& group : groups) {
            const std::size_t i = group.first;
            const QPointF here = group.at;
            // A missing neighbour, or one without a wind, is replaced by the point itself, so the
            // tangent comes from the other side alone. It is null when both are missing or the two
            // neighbours coincide.
            const QPointF before = i > 0 && g.levels[i - 1].wind ? b.at(*g.levels[i - 1].wind) : here;
            const QPointF after = i + 1 < g.levels.size() && g.levels[i + 1].wind ? b.at(*g.levels[i + 1].wind) : here;
            const QPointF tangent = unitVector(after - before);
            QPointF normal(-tangent.y(), tangent.x());
            const QPointF outward = here - centroid;
            // A negative product means that the normal points towards the middle of the trace, so
            // it is turned round. With a tangent of (1, 0) the normal is (0, 1), down on the
            // screen; if the middle lies below the level, outward is (0, -5), the product is -5,
            // and the label goes above.
            if (normal.x() * outward.x() + normal.y() * outward.y() < 0) normal = -normal;
            // Without a tangent the direction away from the middle serves instead. For a lone
            // level that is null as well, and no side is preferred.
            if (normal.isNull()) normal = unitVector(outward);
            const QString text = group.names.size() == 1 ? group.names.front()
                                 : group.consecutive     ? group.names.front() + "-" + group.names.back()
                                                         : group.names.join(", ");
            placeLabel(b, here, text, std::max(2.5, b.px(DOT_RADIUS)) + b.px(LABEL_GAP) * 0.5, HODOGRAPH_INK, false,
                       normal);
        }
    }
    for (const LayerTopTick& tick : g.ticks) {
        // at({}) is the origin, the pixel of zero wind. The preferred side is at right angles to
        // the direction of along, the way drawPlot draws the tick itself, so the label lies beyond
        // an end of the mark.
        const QPointF direction = unitVector(b.at(tick.along) - b.at({}));
        placeLabel(b, b.at(tick.at), QString::fromStdString(tick.label), b.px(TICK_HALF_LENGTH), HODOGRAPH_INK, true,
                   QPointF(-direction.y(), direction.x()));
    }
}

// Each ring's speed on the ring itself, first where the quietest half-axis
// crosses it, else turned a little at a time either way; every ring, or every
// second, fifth..., so that labels on one ray stay apart.
void placeRingLabels(Builder& b, const std::vector<double>& rings) {
    if (rings.empty()) return;
    const double scale = b.out.frame.pixelsPerKnot;
    const double height = metricsOf(b.out.smallPixels).height();
    // Takes the first spacing that keeps labels on one ray 1.4 text heights apart. With rings 10
    // pixels apart and text 14 high, 19.6 are needed: 1 gives 10, 2 gives 20, so every second ring
    // is labelled. If none is enough, 50 remains.
    int every = 1;
    for (const int k : {1, 2, 5, 10, 20, 50}) {
        every = k;
        if (k * b.g.ringStepKt * scale >= 1.4 * height) break;
    }
    const QPointF origin = b.at({});
    std::vector<double> labelled;
    for (const double ring : rings) {
        if (std::fmod(std::round(ring / b.g.ringStepKt), every) == 0.0) labelled.push_back(ring);
    }
    // The ray from the origin that crosses most labelled rings inside the
    // plot, on free ground: a westerly profile keeps the right half-axis busy.
    double start = 0.0;
    // Below any possible score, so the first ray is taken even if it scores nothing. Later rays
    // need a strictly higher score, which keeps the earlier one on a tie.
    int bestScore = -1;
    const QRectF inside = b.out.plot.adjusted(12, 8, -12, -8);
    for (int step = 0; step < 24; ++step) {
        const double angle = 270.0 + step * 15.0;  // straight down first, then round
        const double radians = angle * std::numbers::pi / 180.0;
        // Screen y grows downwards, so the sine is negated to have angles run anticlockwise. 270
        // degrees gives (0, 1), straight down.
        const QPointF ray(std::cos(radians), -std::sin(radians));
        // A ring's label counts 3 where its box is free and crosses no line, 1 where it is free
        // but crosses one, and nothing otherwise. Three clean places, 9, beat four crossed ones,
        // 4.
        int score = 0;
        for (const double ring : labelled) {
            const QPointF on = origin + ray * ring * scale;
            const QSizeF size = labelSize(b.out.smallPixels, whole(ring));
            const QRectF rect(on - QPointF(size.width() / 2, size.height() / 2), size);
            if (inside.contains(on) && b.placer.isFree(rect)) score += b.placer.crossings(rect) == 0 ? 3 : 1;
        }
        if (score > bestScore) {
            bestScore = score;
            start = angle;
        }
    }
    // Outermost first: the first placed carries the unit.
    bool unitShown = false;
    for (auto it = labelled.rbegin(); it != labelled.rend(); ++it) {
        const double ring = *it;
        // The unit is passed on until a label has really been placed: if the outermost ring finds
        // no room, the next one inwards carries "kt".
        const QString text = whole(ring) + (unitShown ? QString() : QStringLiteral(" kt"));
        const QSizeF size = labelSize(b.out.smallPixels, text);
        QList<QRectF> candidates;
        for (int turn = 0; turn <= 36; ++turn) {
            // Integer division pairs the turns on either side of the chosen ray: 0 gives no
            // offset, 1 and 2 give +10 and -10 degrees, 3 and 4 give +20 and -20, up to 180 at the
            // end. Candidates thus run from the nearest place to the opposite side.
            const double offset = (turn % 2 == 1 ? 1 : -1) * ((turn + 1) / 2) * 10.0;
            const double radians = (start + offset) * std::numbers::pi / 180.0;
            const QPointF on = origin + QPointF(std::cos(radians), -std::sin(radians)) * ring * scale;
            candidates.append(QRectF(on - QPointF(size.width() / 2, size.height() / 2), size));
        }
        // A ring that finds no place goes without a label and is not reported in labelsLeftOut;
        // the circle itself is still drawn.
        if (const auto rect = b.placer.placeAmong(candidates)) {
            b.out.labels.append({*rect, text, HODOGRAPH_RING_TEXT, true, std::nullopt});
            unitShown = true;
        }
    }
}

// The plot's part of the layout for a given plot rectangle.
void layoutPlot(HodographLayout& out, const HodographGeometry& g) {
    // The frame comes first, because every position below is worked out through it. It depends on
    // out.plot, which the caller must have set.
    out.frame = hodographFrame({out.plot.left(), out.plot.top(), out.plot.width(), out.plot.height()}, g.view);
    // layoutHodograph may run this twice on one layout, so what the former run placed is dropped.
    // Otherwise markers and labels would pile up at positions from the old plot.
    out.labels.clear();
    out.markers.clear();
    out.markerRects.clear();
    out.dotRects.clear();
    out.helicityTriangles.clear();
    out.inflowLines.clear();
    out.labelsLeftOut.clear();
    Builder b{g, out, LabelPlacer(out.plot)};
    // The markers go first: they give the placer its obstacles and set the movers' positions that
    // the motion labels start from.
    addMarkers(b);
    placeMotionLabels(b);
    placeLevelLabels(b);
    placeRingLabels(b, visibleRings(out, g));
}

QString titleOf(const HodographGeometry& g) {
    if (g.fromSounding && !g.title.empty()) return QStringLiteral("Hodograph, %1").arg(QString::fromStdString(g.title));
    return QStringLiteral("Hodograph, %1").arg(elevationTitle(g.category));
}

// --- painting --------------------------------------------------------------------

void drawLabel(QPainter& p, const HodographLayout& layout, const HodographLayout::Label& label) {
    // The leader is drawn before the backing, so the label's box covers any part of the line that
    // runs under the text.
    if (label.leader) {
        p.setPen(QPen(label.ink, std::max(1.0, 0.8 * layout.unit)));
        p.drawLine(*label.leader);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(LABEL_BACKING);
    p.drawRect(label.rect);
    p.setFont(sansPixels(label.small ? layout.smallPixels : layout.textPixels));
    p.setPen(label.ink);
    p.drawText(label.rect, Qt::AlignCenter, label.text);
}

// r reaches to the corners, so the sides pass closer to the centre: about 7.8 pixels away for a
// radius of 11.
void drawDiamond(QPainter& p, QPointF c, double r) {
    p.drawPolygon(QPolygonF({c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)}));
}

void drawMarker(QPainter& p, const HodographLayout& layout, const HodographLayout::Marker& m) {
    const double line = std::max(1.2, 1.6 * layout.unit);
    switch (m.kind) {
        case LegendSwatch::Ring:
            p.setPen(QPen(m.colour, line));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(m.centre, m.radius, m.radius);
            break;
        case LegendSwatch::Square:
            p.setPen(QPen(m.colour, line * 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(around(m.centre, m.radius * 0.85));
            break;
        case LegendSwatch::Diamond:
            p.setPen(QPen(m.colour, line * 1.3));
            p.setBrush(Qt::NoBrush);
            drawDiamond(p, m.centre, m.radius);
            // Only a diamond shows which way its point lies; the other kinds are drawn at the edge
            // without an arrow. In the legend beyond is null, so the diamond there is plain.
            if (!m.beyond.isNull()) {
                // An arrowhead on its far side: the point lies that way.
                const QPointF tip = m.centre + m.beyond * m.radius * 1.9;
                const QPointF back = m.centre + m.beyond * m.radius * 1.2;
                const QPointF side(-m.beyond.y() * m.radius * 0.5, m.beyond.x() * m.radius * 0.5);
                p.setBrush(m.colour);
                p.drawPolygon(QPolygonF({tip, back + side, back - side}));
            }
            break;
        case LegendSwatch::Disc:
            p.setPen(QPen(m.colour, line));
            // The white filling covers traces and shading below the disc, so that the number
            // stands on a plain ground.
            p.setBrush(Qt::white);
            p.drawEllipse(m.centre, m.radius, m.radius);
            p.setFont(sansPixels(layout.smallPixels, true));
            p.setPen(m.colour);
            p.drawText(around(m.centre, m.radius), Qt::AlignCenter, m.number);
            break;
        default: break;
    }
}

void drawSwatch(QPainter& p, const HodographLayout& layout, const HodographLayout::LegendEntry& e) {
    const QRectF& r = e.swatchRect;
    const QPointF c = r.center();
    const double line = std::max(1.2, 1.6 * layout.unit);
    switch (e.swatch) {
        case LegendSwatch::None: return;
        case LegendSwatch::Line:
            p.setPen(QPen(e.colour, std::max(2.0, layout.unit * TRACE_WIDTH), Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
            return;
        case LegendSwatch::Inflow:
            p.setPen(QPen(e.colour, line, Qt::DashLine, Qt::FlatCap));
            p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
            return;
        case LegendSwatch::Area:
            p.setPen(Qt::NoPen);
            p.setBrush(e.colour);
            p.drawRect(r);
            return;
        case LegendSwatch::Tick:
            p.setPen(QPen(HODOGRAPH_INK, line));
            p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
            return;
        case LegendSwatch::Dot:
            p.setPen(QPen(Qt::white, 1.0));
            p.setBrush(e.colour);
            p.drawEllipse(c, r.height() * 0.3, r.height() * 0.3);
            return;
        default: break;
    }
    // The kinds left are drawn as the plot draws them, so key and marker look alike. The radius is
    // half a pixel short of the swatch to leave some room for the pen. The second word of the text
    // is the storm's number; for other kinds it is some other word, which drawMarker ignores, as
    // only the disc writes it.
    const HodographLayout::Marker m{e.swatch, c, r.height() / 2.0 - 0.5, e.colour,
                                    e.text.section(QLatin1Char(' '), 1, 1)};
    drawMarker(p, layout, m);
}

void drawPlot(QPainter& p, const HodographLayout& layout, const HodographGeometry& g) {
    const auto at = [&layout](WindVector w) {
        const PixelPoint pt = toPixels(layout.frame, w);
        return QPointF(pt.x, pt.y);
    };
    const double unit = layout.unit;
    // The clip holds for shapes only and ends with the restore further down, before the labels are
    // drawn.
    p.save();
    p.setClipRect(layout.plot);

    // The helicity area as one path per sign: overlapping triangles of one
    // sign make one area of the legend's colour, without seams between them.
    QPainterPath positive;
    QPainterPath negative;
    positive.setFillRule(Qt::WindingFill);
    negative.setFillRule(Qt::WindingFill);
    // Triangle i of the layout was made from triangle i of the geometry, which alone knows the
    // sign. The second bound keeps the index within the layout's list.
    for (std::size_t i = 0; i < g.helicityTriangles.size() && i < std::size_t(layout.helicityTriangles.size()); ++i) {
        const double area = g.helicityTriangles[i].signedAreaKt2;
        if (area == 0.0) continue;
        (area > 0.0 ? positive : negative).addPolygon(layout.helicityTriangles[qsizetype(i)]);
    }
    p.setPen(Qt::NoPen);
    // One fill per path: the rasteriser sums the coverage of every
    // triangle, so where two meet no antialiased edge is left between them.
    if (!negative.isEmpty()) p.fillPath(negative, NEGATIVE_SRH);
    // Painted after the negative area, so it lies on top where the two overlap.
    if (!positive.isEmpty()) p.fillPath(positive, POSITIVE_SRH);

    const QPointF origin = at({});
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(HODOGRAPH_AXIS, std::max(1.0, unit)));
    p.drawLine(QPointF(layout.plot.left(), origin.y()), QPointF(layout.plot.right(), origin.y()));
    p.drawLine(QPointF(origin.x(), layout.plot.top()), QPointF(origin.x(), layout.plot.bottom()));
    // Solid and pale: a dashed circle costs a third of the picture's drawing time.
    p.setPen(QPen(HODOGRAPH_RING, std::max(1.0, unit)));
    // The same call on the same frame chose the rings to be labelled, so a label falls on a circle
    // that is drawn. All visible rings are drawn, even when only every second or fifth has a
    // number.
    for (const double ring : visibleRings(layout, g)) {
        const double r = ring * layout.frame.pixelsPerKnot;
        p.drawEllipse(origin, r, r);
    }

    for (const TraceSegment& s : g.segments) {
        // Round caps fill the notch where two segments meet at an angle, including where the
        // colour changes between layers.
        p.setPen(QPen(layerColour(s.layer), std::max(1.8, unit * TRACE_WIDTH), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(s.from), at(s.to));
    }
    p.setPen(QPen(INFLOW_INK, std::max(1.2, 1.6 * unit), Qt::DashLine, Qt::FlatCap));
    for (const QLineF& line : layout.inflowLines) p.drawLine(line);
    p.setPen(QPen(HODOGRAPH_INK, std::max(1.2, 1.5 * unit)));
    for (const LayerTopTick& tick : g.ticks) {
        const QPointF direction = unitVector(at(tick.along) - origin);
        const QPointF normal(-direction.y(), direction.x());
        const QPointF centre = at(tick.at);
        const double half = TICK_HALF_LENGTH * unit;
        p.drawLine(centre - normal * half, centre + normal * half);
    }
    // Markers, then the dots above them: no marker hides a level.
    for (const HodographLayout::Marker& m : layout.markers) drawMarker(p, layout, m);
    // The white rim sets a dot apart from the trace and from any marker underneath.
    p.setPen(QPen(Qt::white, std::max(0.8, unit)));
    p.setBrush(HODOGRAPH_INK);
    for (const QRectF& dot : layout.dotRects) p.drawEllipse(dot);
    p.restore();

    for (const HodographLayout::Label& label : layout.labels) drawLabel(p, layout, label);
}

void drawTitle(QPainter& p, const HodographLayout& layout) {
    p.setPen(HODOGRAPH_INK);
    // Size and weight have to equal those layoutHodograph used to elide the title, or the text
    // could run past its rectangle into the compass.
    p.setFont(sansPixels(layout.textPixels * TITLE_PIXELS / TEXT_PIXELS, true));
    p.drawText(layout.titleRect, Qt::AlignLeft | Qt::AlignVCenter, layout.title);
    // North up and east right, as two arrows.
    const QRectF& c = layout.compassRect;
    if (c.isEmpty()) return;
    const double h = c.height();
    const QPointF base(c.left() + h * 0.3, c.bottom() - h * 0.15);
    p.setPen(QPen(HODOGRAPH_INK, std::max(1.0, layout.unit * 1.3)));
    const QPointF north(base.x(), c.top() + h * 0.2);
    const QPointF east(base.x() + h * 0.9, base.y());
    p.drawLine(base, north);
    p.drawLine(base, east);
    p.setBrush(HODOGRAPH_INK);
    // Half the width of an arrowhead, which is twice as long as this. For a compass 30 high that
    // is 4.2 across either side and 8.4 long.
    const double a = h * 0.14;
    p.drawPolygon(QPolygonF({north, north + QPointF(-a, 2 * a), north + QPointF(a, 2 * a)}));
    p.drawPolygon(QPolygonF({east, east + QPointF(-2 * a, -a), east + QPointF(-2 * a, a)}));
    p.setFont(sansPixels(layout.smallPixels, true));
    p.drawText(QRectF(north.x() + a * 1.2, c.top(), h, h * 0.6), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("N"));
    p.drawText(QRectF(east.x() - h * 0.5, base.y() - h * 0.75, h * 0.5, h * 0.5), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("E"));
}

// Uses shownText and legendPixels, the text and size the rectangles were measured for; the full
// text could be wider than its rectangle.
void drawLegend(QPainter& p, const HodographLayout& layout) {
    for (const HodographLayout::LegendEntry& e : layout.legend) {
        drawSwatch(p, layout, e);
        p.setFont(sansPixels(layout.legendPixels));
        p.setPen(e.ink);
        p.drawText(e.textRect, Qt::AlignLeft | Qt::AlignVCenter, e.shownText);
    }
}

}  // namespace

// The layers of a typed profile and of a sounding share colours by their place from the ground up,
// so both kinds of picture read alike. The 3-6 km layer leaves the switch and gets the blue below
// it.
QColor layerColour(ShearLayer layer) {
    switch (layer) {
        case ShearLayer::Km0To2:
        case ShearLayer::Km0To1: return HODOGRAPH_RED;
        case ShearLayer::Km2To3:
        case ShearLayer::Km1To3: return HODOGRAPH_GREEN;
        case ShearLayer::Km6To9: return HODOGRAPH_GOLD;
        case ShearLayer::Km3To6: break;
    }
    return HODOGRAPH_BLUE;
}

QString elevationTitle(ElevationCategory category) {
    return QString::fromLatin1(categoryTitle(category)) + QStringLiteral(" Elevation");
}

// A figure that could not be worked out is shown as a dash instead of being dropped, so the list
// keeps its length: three lines, and a fourth for a sounding.
QStringList keyFigures(const HodographGeometry& g) {
    const HodographFigures& f = g.figures;
    const QString dash = QStringLiteral("\u2013");
    const QString shear = f.shear06Kt ? whole(*f.shear06Kt) + QStringLiteral(" kt") : dash;
    const QString srh = f.srh03Storm1 ? whole(*f.srh03Storm1) + QStringLiteral(" m\u00b2/s\u00b2") : dash;
    const QString mean = f.meanWind06 ? dirSpeed(*f.meanWind06) + " kt" : dash;
    QStringList figures{QStringLiteral("0-6 km shear %1").arg(shear), QStringLiteral("%1 %2").arg(srhName(g), srh),
                        QStringLiteral("0-6 km mean wind %1").arg(mean)};
    if (g.fromSounding)
        figures.append(
            QStringLiteral("critical angle %1").arg(f.criticalAngleDeg ? whole(*f.criticalAngleDeg) + "\u00b0" : dash));
    return figures;
}

// The same heading as in the legend, but with all the names in one string, and an empty string
// when nothing was left out.
QString leftOutLine(const HodographGeometry& geometry) {
    if (geometry.leftOut.empty()) return {};
    QStringList names;
    for (const std::string& name : geometry.leftOut) names.append(QString::fromStdString(name));
    return QStringLiteral("Not drawn (text not a number): %1").arg(names.join(QStringLiteral(", ")));
}

HodographLayout layoutHodograph(const QRectF& area, const HodographGeometry& g, bool withLeftOutLine) {
    HodographLayout out;
    out.area = area;
    // The shorter side decides, so that a wide or tall area does not swell the symbols. 720 x 800
    // gives 720 / 700, about 1.03; a side of 300 would give 0.43 and is raised to 0.6.
    out.unit = std::max(MINIMUM_UNIT, std::min(area.width(), area.height()) / REFERENCE_SIDE);
    const double unit = out.unit;
    // Lengths shrink with a small picture; text stops at a size still read at a glance.
    out.textPixels = std::max(TEXT_PIXELS * unit, 11.0);
    out.smallPixels = std::max(SMALL_TEXT_PIXELS * unit, 9.5);
    const QRectF inner = area.adjusted(MARGIN * unit, MARGIN * unit, -MARGIN * unit, -MARGIN * unit);

    // The title, with north and east marked at its right.
    const double titleHeight = std::ceil(metricsOf(out.textPixels * TITLE_PIXELS / TEXT_PIXELS, true).height() * 1.3);
    const double compassSide = titleHeight * 1.4;
    out.compassRect = QRectF(inner.right() - compassSide * 1.3, inner.top(), compassSide * 1.3, compassSide);
    out.titleRect = QRectF(inner.left(), inner.top(), inner.width() - out.compassRect.width() - 4.0, titleHeight);
    // Cut to the room left of the compass, measured in the bold title font that drawTitle uses.
    out.title = metricsOf(out.textPixels * TITLE_PIXELS / TEXT_PIXELS, true)
                    .elidedText(titleOf(g), Qt::ElideRight, out.titleRect.width());
    const double plotTop = inner.top() + std::max(titleHeight, compassSide) + 2.0 * unit;

    // The legend: its text shrinks until it takes no more than its share of the height.
    const auto layoutLegend = [&](const QStringList& labelsLeftOut) {
        out.legend = legendEntries(g, withLeftOutLine, labelsLeftOut);
        double pixels = std::max(TEXT_PIXELS * unit, 11.0);
        // The legend is anchored at the bottom, but its height is known only after the flow. It is
        // therefore laid out from zero and moved down as a whole below.
        const QRectF band(inner.left(), 0.0, inner.width(), 0.0);
        double height = flowLegend(out.legend, band, pixels);
        // Each pass takes off half a pixel and stops exactly at the smallest size, so the loop
        // ends. From 11 pixels it tries 10.5, 10, 9.5 and 9. In a picture 800 high the aim is 240
        // pixels; a legend still taller at the smallest size is accepted.
        while (height > LEGEND_SHARE * area.height() && pixels > SMALLEST_TEXT_PIXELS) {
            pixels = std::max(SMALLEST_TEXT_PIXELS, pixels - 0.5);
            height = flowLegend(out.legend, band, pixels);
        }
        out.legendPixels = pixels;
        out.legendRect = QRectF(inner.left(), inner.bottom() - height, inner.width(), height);
        for (HodographLayout::LegendEntry& e : out.legend) {
            e.swatchRect.translate(0, out.legendRect.top());
            e.textRect.translate(0, out.legendRect.top());
        }
        // The plot gets what is left between title and legend, so a new legend means a new plot
        // rectangle.
        out.plot = QRectF(inner.left(), plotTop, inner.width(), out.legendRect.top() - 4.0 * unit - plotTop);
    };
    layoutLegend({});
    layoutPlot(out, g);
    if (!out.labelsLeftOut.isEmpty()) {
        // The labels left out are named under the legend, which takes room from the plot.
        const QStringList leftOut = out.labelsLeftOut;
        // The added names can make the legend taller and the plot lower. The frame then changes
        // its scale, and everything in the plot has to be placed again.
        layoutLegend(leftOut);
        layoutPlot(out, g);
        if (out.labelsLeftOut != leftOut) {
            const QStringList again = out.labelsLeftOut;
            layoutLegend(again);
            const double bottom = out.legendRect.top() - 4.0 * unit;
            if (out.plot.bottom() > bottom) out.plot.setBottom(bottom);
        }
    }
    return out;
}

// Saving and restoring hands the painter back with the caller's pen, font and hints. Positions are
// in the painter's own coordinates, so a translation or scale set beforehand carries the whole
// picture with it.
void paintHodograph(QPainter& painter, const HodographLayout& layout, const HodographGeometry& g) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(layout.area, Qt::white);
    drawPlot(painter, layout, g);
    drawTitle(painter, layout);
    drawLegend(painter, layout);
    painter.restore();
}

// Lays the picture out anew on each call. A caller that paints the same geometry in the same area
// again can keep a layout and use the other overload.
void paintHodograph(QPainter& painter, const QRectF& area, const HodographGeometry& g, bool withLeftOutLine) {
    paintHodograph(painter, layoutHodograph(area, g, withLeftOutLine), g);
}

QImage renderHodograph(const HodographGeometry& geometry, const QSize& size) {
    // The new image's pixels are undefined until painted. The white fill of the whole area in
    // paintHodograph sets every one of them.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintHodograph(painter, QRectF(QPointF(0, 0), QSizeF(size)), geometry);
    // Ends the painting while the image is still here, so no painter is active on it when it is
    // returned.
    painter.end();
    return image;
}

}  // namespace ventolux
