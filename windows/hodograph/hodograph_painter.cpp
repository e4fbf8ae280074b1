#include "hodograph_painter.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "fonts.hpp"
#include "label_placer.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

const QColor INK(30, 30, 30);
const QColor AXIS(120, 120, 120);
const QColor RING(170, 170, 170);
const QColor RING_TEXT(110, 110, 110);
const QColor STORM_2_INK(90, 90, 90);
const QColor MOVER_INK(120, 40, 140);
const QColor MEAN_WIND_INK(0, 110, 110);
const QColor POSITIVE_SRH(255, 150, 40, 90);
const QColor NEGATIVE_SRH(60, 130, 240, 80);
const QColor LABEL_BACKING(255, 255, 255, 200);

// Sizes at the default picture size; every length scales with the picture.
constexpr double REFERENCE_SIDE = 700.0;
constexpr double MARGIN = 12.0;
constexpr double TEXT_PIXELS = 13.0;
constexpr double SMALL_TEXT_PIXELS = 11.0;
constexpr double TITLE_PIXELS = 15.0;
constexpr double TRACE_WIDTH = 3.0;
constexpr double POINT_RADIUS = 3.5;
constexpr double STORM_RADIUS = 9.0;
constexpr double MOVER_RADIUS = 5.5;
constexpr double TICK_HALF_LENGTH = 6.0;
constexpr double LABEL_GAP = 5.0;
constexpr double SAME_SPOT = 2.0;  // points closer than this share a label
constexpr double RING_LABEL_SPACING = 28.0;  // fewest pixels between labelled rings
constexpr double LEGEND_LINE = 20.0;
constexpr double MINIMUM_TEXT_SCALE = 0.85;

// One knot-to-pixel picture: the frame, the length unit and the fonts.
struct Canvas {
    QPainter& painter;
    HodographFrame frame;
    double unit = 1.0;
    QFont text;
    QFont small;
    QFont bold;
    QFont title;

    QPointF at(WindVector w) const {
        const PixelPoint p = toPixels(frame, w);
        return {p.x, p.y};
    }
    double px(double length) const { return length * unit; }
};

QFont sansPixels(double pixels, bool bold = false) {
    QFont font(QString::fromLatin1(SANS_FAMILY));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// A whole number the way the report rounds (a half to the even neighbour), never "-0".
QString whole(double x) { return QString::fromStdString(numberToText(std::nearbyint(x) + 0.0)); }

QString typed(double x) { return QString::fromStdString(numberToText(x)); }

QSizeF textSize(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text) + 4.0, metrics.height()};
}

void drawLabel(Canvas& c, const QRectF& rect, const QString& text, const QFont& font, const QColor& ink) {
    c.painter.setPen(Qt::NoPen);
    c.painter.setBrush(LABEL_BACKING);
    c.painter.drawRoundedRect(rect, 2.0, 2.0);
    c.painter.setFont(font);
    c.painter.setPen(ink);
    c.painter.drawText(rect, Qt::AlignCenter, text);
}

QPointF unitVector(QPointF v) {
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF();
}

// The half-axis (right, up, left, down) farthest from what is plotted, where
// the ring labels go: a westerly profile keeps the right half-axis busy.
QPointF quietestHalfAxis(const Canvas& c, const HodographGeometry& g) {
    QList<WindVector> points;
    for (const HodographLevel& level : g.levels)
        if (level.wind) points.append(*level.wind);
    for (const auto& storm : g.storms)
        if (storm) points.append(storm->motion);
    for (const auto& w : {g.rightMover, g.leftMover, g.meanWind06})
        if (w) points.append(*w);
    const QPointF axes[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    QPointF best = axes[0];
    double bestScore = -1.0;
    for (const QPointF& axis : axes) {
        // The smallest angle between the half-axis and any point: the widest gap wins.
        double nearest = std::numbers::pi;
        for (const WindVector& w : points) {
            const QPointF d = c.at(w) - c.at({});
            if (std::hypot(d.x(), d.y()) < c.px(POINT_RADIUS)) continue;
            const double cosine = (d.x() * axis.x() + d.y() * axis.y()) / std::hypot(d.x(), d.y());
            nearest = std::min(nearest, std::acos(std::clamp(cosine, -1.0, 1.0)));
        }
        if (nearest > bestScore + 1e-9) {
            bestScore = nearest;
            best = axis;
        }
    }
    return best;
}

void drawRingsAndAxes(Canvas& c, const HodographGeometry& g, LabelPlacer& placer) {
    QPainter& p = c.painter;
    const QPointF origin = c.at({});
    const double scale = c.frame.pixelsPerKnot;
    const double outer = g.rangeKt * scale;

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AXIS, c.px(1.0)));
    p.drawLine(origin - QPointF(outer, 0), origin + QPointF(outer, 0));
    p.drawLine(origin - QPointF(0, outer), origin + QPointF(0, outer));

    QPen ringPen(RING, c.px(1.0), Qt::DashLine);
    p.setPen(ringPen);
    const std::vector<double> rings = ringSpeeds(g.rangeKt, g.ringStepKt);
    for (const double ring : rings) p.drawEllipse(origin, ring * scale, ring * scale);

    // Label every ring, or every second, fifth, tenth..., so that labels stay apart.
    int every = 1;
    for (const int k : {1, 2, 5, 10, 20, 50}) {
        every = k;
        if (k * g.ringStepKt * scale >= c.px(RING_LABEL_SPACING)) break;
    }
    const QPointF axis = quietestHalfAxis(c, g);
    const QPointF across(axis.y() == 0 ? 0 : 1, axis.y() == 0 ? 1 : 0);  // beside the axis, not on it
    const std::size_t step = static_cast<std::size_t>(every);
    const std::size_t lastLabelled = rings.size() - rings.size() % step;  // carries the unit
    for (std::size_t k = 0; k < rings.size(); ++k) {
        if ((k + 1) % step != 0) continue;
        const bool last = k + 1 == lastLabelled;
        const QString text = whole(rings[k]) + (last ? QStringLiteral(" kt") : QString());
        const QSizeF size = textSize(c.small, text);
        const QPointF onRing = origin + axis * rings[k] * scale;
        // Centred on the ring, just off the axis.
        QPointF centre = onRing + QPointF(across.x() * (size.width() / 2 + c.px(2)), across.y() * (size.height() / 2));
        if (axis.y() == 0) centre.setX(onRing.x() - axis.x() * size.width() / 2);
        const QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
        drawLabel(c, rect, text, c.small, RING_TEXT);
        placer.addObstacle(rect);
    }
}

void drawHelicity(Canvas& c, const HodographGeometry& g) {
    QPainter& p = c.painter;
    p.setPen(Qt::NoPen);
    for (const HelicityTriangle& t : g.helicityTriangles) {
        if (t.signedAreaKt2 == 0.0) continue;
        p.setBrush(t.signedAreaKt2 > 0.0 ? POSITIVE_SRH : NEGATIVE_SRH);
        p.drawPolygon(QPolygonF({c.at(t.storm), c.at(t.lower), c.at(t.upper)}));
    }
}

void drawTrace(Canvas& c, const HodographGeometry& g, LabelPlacer& placer) {
    QPainter& p = c.painter;
    for (const TraceSegment& s : g.segments) {
        p.setPen(QPen(layerColour(s.layer), c.px(TRACE_WIDTH), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c.at(s.from), c.at(s.to));
        placer.addLine({c.at(s.from), c.at(s.to)});
    }
    p.setPen(QPen(INK, c.px(1.5)));
    for (const LayerTopTick& tick : g.ticks) {
        const QPointF direction = unitVector(c.at(tick.along) - c.at({}));
        const QPointF normal(-direction.y(), direction.x());
        const QPointF centre = c.at(tick.at);
        p.drawLine(centre - normal * c.px(TICK_HALF_LENGTH), centre + normal * c.px(TICK_HALF_LENGTH));
        placer.addObstacle(QRectF(centre - QPointF(c.px(TICK_HALF_LENGTH), c.px(TICK_HALF_LENGTH)),
                                  QSizeF(2 * c.px(TICK_HALF_LENGTH), 2 * c.px(TICK_HALF_LENGTH))));
    }
    p.setPen(QPen(Qt::white, c.px(1.0)));
    p.setBrush(INK);
    for (const HodographLevel& level : g.levels) {
        if (!level.wind) continue;
        const QPointF centre = c.at(*level.wind);
        const double r = c.px(POINT_RADIUS);
        p.drawEllipse(centre, r, r);
        placer.addObstacle(QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)));
    }
}

// Beside each level, away from the bend of the trace.
void labelLevels(Canvas& c, const HodographGeometry& g, LabelPlacer& placer) {
    QPointF centroid;
    int count = 0;
    for (const HodographLevel& level : g.levels) {
        if (!level.wind) continue;
        centroid += c.at(*level.wind);
        ++count;
    }
    if (count == 0) return;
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
        const QPointF here = c.at(*g.levels[i].wind);
        const QString name = QString::fromLatin1(g.levels[i].label.data(), static_cast<qsizetype>(g.levels[i].label.size()));
        auto same = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
            return std::hypot(group.at.x() - here.x(), group.at.y() - here.y()) < c.px(SAME_SPOT);
        });
        if (same == groups.end()) {
            groups.append({here, i, {name}, i, true});
            continue;
        }
        same->consecutive = same->consecutive && i == same->last + 1;
        same->names.append(name);
        same->last = i;
    }
    for (const Group& group : groups) {
        const std::size_t i = group.first;
        const QPointF here = group.at;
        const QPointF before = i > 0 && g.levels[i - 1].wind ? c.at(*g.levels[i - 1].wind) : here;
        const QPointF after = i + 1 < g.levels.size() && g.levels[i + 1].wind ? c.at(*g.levels[i + 1].wind) : here;
        const QPointF tangent = unitVector(after - before);
        QPointF normal(-tangent.y(), tangent.x());
        const QPointF outward = here - centroid;
        if (normal.x() * outward.x() + normal.y() * outward.y() < 0) normal = -normal;
        if (normal.isNull()) normal = unitVector(outward);
        const QString text = group.names.size() == 1 ? group.names.front()
                             : group.consecutive     ? group.names.front() + "-" + group.names.back()
                                                     : group.names.join(", ");
        const QSizeF size = textSize(c.text, text);
        drawLabel(c, placer.place(here, size, c.px(LABEL_GAP), normal), text, c.text, INK);
    }
    for (const LayerTopTick& tick : g.ticks) {
        const QString text = QString::fromStdString(tick.label);
        const QSizeF size = textSize(c.small, text);
        const QPointF direction = unitVector(c.at(tick.along) - c.at({}));
        drawLabel(c, placer.place(c.at(tick.at), size, c.px(TICK_HALF_LENGTH), QPointF(-direction.y(), direction.x())),
                  text, c.small, INK);
    }
}

void drawMotions(Canvas& c, const HodographGeometry& g, LabelPlacer& placer) {
    QPainter& p = c.painter;
    QList<std::pair<QPointF, QString>> motionLabels;  // labelled after all markers are down
    QList<QColor> motionInks;

    for (std::size_t k = 0; k < 2; ++k) {
        if (!g.storms[k]) continue;
        const HodographStorm& storm = *g.storms[k];
        const QPointF centre = c.at(storm.motion);
        const double r = c.px(STORM_RADIUS);
        const QColor ink = k == 0 ? INK : STORM_2_INK;
        p.setPen(QPen(ink, c.px(1.5)));
        p.setBrush(Qt::white);
        p.drawEllipse(centre, r, r);
        p.setFont(c.bold);
        p.setPen(ink);
        const QRectF disc(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        p.drawText(disc, Qt::AlignCenter, QString::number(k + 1));
        placer.addObstacle(disc);
        motionLabels.append({centre, typed(storm.dir) + "/" + typed(storm.speed)});
        motionInks.append(ink);
    }

    const auto diamond = [&](WindVector w, const QString& name, const QColor& ink) {
        const QPointF centre = c.at(w);
        const double r = c.px(MOVER_RADIUS);
        p.setPen(QPen(Qt::white, c.px(1.0)));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({centre + QPointF(0, -r), centre + QPointF(r, 0), centre + QPointF(0, r),
                                 centre + QPointF(-r, 0)}));
        placer.addObstacle(QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        motionLabels.append({centre, name});
        motionInks.append(ink);
    };
    if (g.rightMover) diamond(*g.rightMover, QStringLiteral("RM"), MOVER_INK);
    if (g.leftMover) diamond(*g.leftMover, QStringLiteral("LM"), MOVER_INK);
    if (g.meanWind06) {
        const QPointF centre = c.at(*g.meanWind06);
        const double r = c.px(MOVER_RADIUS) * 0.85;
        p.setPen(QPen(Qt::white, c.px(1.0)));
        p.setBrush(MEAN_WIND_INK);
        const QRectF square(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        p.drawRect(square);
        placer.addObstacle(square);
        motionLabels.append({centre, QStringLiteral("MW")});
        motionInks.append(MEAN_WIND_INK);
    }

    for (qsizetype i = 0; i < motionLabels.size(); ++i) {
        const auto& [centre, text] = motionLabels[i];
        const bool storm = text.contains('/');
        const double gap = storm ? c.px(STORM_RADIUS) + c.px(2) : c.px(MOVER_RADIUS) + c.px(2);
        drawLabel(c, placer.place(centre, textSize(c.text, text), gap), text, c.text, motionInks[i]);
    }
}

void drawTitle(Canvas& c, const QRectF& band, const HodographGeometry& g) {
    c.painter.setPen(INK);
    c.painter.setFont(c.title);
    c.painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Hodograph, %1").arg(elevationTitle(g.category)));
    c.painter.setFont(c.small);
    c.painter.setPen(RING_TEXT);
    c.painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("winds in knots, north up"));
}

double legendLine(double unit) { return std::max(LEGEND_LINE * unit, LEGEND_LINE * MINIMUM_TEXT_SCALE); }

void drawLegend(Canvas& c, const QRectF& band, const HodographGeometry& g, bool withLeftOutLine) {
    QPainter& p = c.painter;
    const double line = legendLine(c.unit);
    double x = band.left();
    const double y = band.top() + line / 2;
    p.setFont(c.text);
    const QFontMetricsF metrics(c.text);
    const auto caption = [&](const QString& text, const QColor& ink) {
        p.setPen(ink);
        p.drawText(QRectF(x, band.top(), metrics.horizontalAdvance(text) + 2, line), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        x += metrics.horizontalAdvance(text) + c.px(16);
    };
    const struct {
        ShearLayer layer;
        const char* name;
    } layers[] = {{ShearLayer::Km0To2, "0-2 km"}, {ShearLayer::Km2To3, "2-3 km"}, {ShearLayer::Km3To6, "3-6 km"}};
    for (const auto& layer : layers) {
        p.setPen(QPen(layerColour(layer.layer), c.px(TRACE_WIDTH), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + c.px(22), y));
        x += c.px(28);
        caption(QString::fromLatin1(layer.name), INK);
    }
    const double box = c.px(12);
    for (const bool positive : {true, false}) {
        p.setPen(Qt::NoPen);
        p.setBrush(positive ? POSITIVE_SRH : NEGATIVE_SRH);
        p.drawRect(QRectF(x, y - box / 2, box, box));
        x += box + c.px(5);
        caption(positive ? QStringLiteral("SRH > 0") : QStringLiteral("SRH < 0"), INK);
    }
    if (!g.ticks.empty()) {
        p.setPen(QPen(INK, c.px(1.5)));
        p.drawLine(QPointF(x + c.px(3), y - c.px(TICK_HALF_LENGTH)), QPointF(x + c.px(3), y + c.px(TICK_HALF_LENGTH)));
        x += c.px(10);
        caption(QStringLiteral("interpolated layer top"), INK);
    }

    p.setPen(INK);
    p.drawText(QRectF(band.left(), band.top() + line, band.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               keyFiguresLine(g.figures));
    const QString leftOut = leftOutLine(g);
    if (withLeftOutLine && !leftOut.isEmpty()) {
        p.setPen(LEFT_OUT_INK);
        p.drawText(QRectF(band.left(), band.top() + 2 * line, band.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(leftOut, Qt::ElideRight, band.width()));
    }
}

}  // namespace

QColor layerColour(ShearLayer layer) {
    switch (layer) {
        case ShearLayer::Km0To2: return {214, 39, 40};
        case ShearLayer::Km2To3: return {44, 160, 44};
        case ShearLayer::Km3To6: break;
    }
    return {31, 100, 200};
}

QString elevationTitle(ElevationCategory category) {
    return QString::fromLatin1(categoryTitle(category)) + QStringLiteral(" Elevation");
}

QString keyFiguresLine(const HodographFigures& f) {
    const QString dash = QStringLiteral("\u2013");
    const QString shear = f.shear06Kt ? whole(*f.shear06Kt) + QStringLiteral(" kt") : dash;
    const QString srh = f.srh03Storm1 ? whole(*f.srh03Storm1) + QStringLiteral(" m\u00b2/s\u00b2") : dash;
    const QString mean = f.meanWind06
                             ? whole(windDirection(*f.meanWind06)) + "/" + whole(windSpeed(*f.meanWind06)) + " kt"
                             : dash;
    return QStringLiteral("0-6 km shear %1     Storm 1 0-3 km SRH %2     0-6 km mean wind %3").arg(shear, srh, mean);
}

QString leftOutLine(const HodographGeometry& geometry) {
    if (geometry.leftOut.empty()) return {};
    QStringList names;
    for (const std::string& name : geometry.leftOut) names.append(QString::fromStdString(name));
    return QStringLiteral("Not drawn (text not a number): %1").arg(names.join(QStringLiteral(", ")));
}

void paintHodograph(QPainter& painter, const QRectF& area, const HodographGeometry& g, bool withLeftOutLine) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);

    const double unit = std::max(0.6, std::min(area.width(), area.height()) / REFERENCE_SIDE);
    const auto px = [unit](double length) { return length * unit; };
    const QRectF inner = area.adjusted(px(MARGIN), px(MARGIN), -px(MARGIN), -px(MARGIN));
    const QRectF titleBand(inner.left(), inner.top(), inner.width(), px(22));
    const bool leftOutShown = withLeftOutLine && !g.leftOut.empty();
    const double legendHeight = legendLine(unit) * (leftOutShown ? 3 : 2);
    const QRectF legendBand(inner.left(), inner.bottom() - legendHeight, inner.width(), legendHeight);
    // Room around the outer ring for the labels of points near it.
    const QRectF plot(inner.left(), titleBand.bottom() + px(6), inner.width(),
                      legendBand.top() - titleBand.bottom() - px(12));
    const double pad = px(18);
    const QRectF rings = plot.adjusted(pad, pad, -pad, -pad);

    // Lengths shrink with a small picture; text stops at a size still read at a glance.
    const auto textPx = [&px](double pixels) { return std::max(px(pixels), pixels * MINIMUM_TEXT_SCALE); };
    Canvas c{painter,
             hodographFrame({rings.left(), rings.top(), rings.width(), rings.height()}, g.rangeKt),
             unit,
             sansPixels(textPx(TEXT_PIXELS)),
             sansPixels(textPx(SMALL_TEXT_PIXELS)),
             sansPixels(textPx(TEXT_PIXELS), true),
             sansPixels(textPx(TITLE_PIXELS), true)};

    LabelPlacer placer(plot);
    drawRingsAndAxes(c, g, placer);
    drawHelicity(c, g);
    drawTrace(c, g, placer);
    // Every marker is down before the labels beside it, so that no label hides one.
    drawMotions(c, g, placer);
    labelLevels(c, g, placer);

    drawTitle(c, titleBand, g);
    drawLegend(c, legendBand, g, withLeftOutLine);
    painter.restore();
}

QImage renderHodograph(const HodographGeometry& geometry, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintHodograph(painter, QRectF(QPointF(0, 0), QSizeF(size)), geometry);
    painter.end();
    return image;
}

}  // namespace ventolux
