#include "skewt_painter.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "colours.hpp"
#include "fonts.hpp"
#include "pictures/skewt_sounding.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

namespace ink = colours::skewt;

// Lengths at the default picture size; every one scales with the picture.
constexpr double REFERENCE_SIDE = 800.0;
constexpr double SMALLEST_UNIT = 0.5;
constexpr double MARGIN = 10.0;
constexpr double TITLE_HEIGHT = 22.0;
constexpr double HEADER_HEIGHT = 15.0;
constexpr double KEY_ROW = 18.0;
constexpr double FIGURES_ROW = 19.0;
constexpr double TEMPERATURE_LABEL_ROW = 16.0;
constexpr double KM_COLUMN = 34.0;
constexpr double PRESSURE_COLUMN = 38.0;
constexpr double BARB_LENGTH = 28.0;
constexpr double BARB_SPACING = 22.0;
constexpr double TRACE_WIDTH = 2.5;
constexpr double PARCEL_WIDTH = 1.8;
constexpr double ZERO_ISOTHERM_WIDTH = 2.0;
constexpr double CHART_LINE_WIDTH = 1.0;
constexpr double TICK = 4.0;
constexpr double MARK_TICK = 14.0;
constexpr double SAME_SPOT = 3.0;  // marks closer than this share a label
constexpr double TEXT_PIXELS = 12.0;
constexpr double SMALL_PIXELS = 10.5;
constexpr double TITLE_PIXELS = 15.0;
constexpr double SMALLEST_TEXT_PIXELS = 9.0;
// Colder isotherms are not named: no sounding reaches them.
constexpr double COLDEST_NAMED_ISOTHERM_C = -90.0;
const QColor LABEL_BACKING(255, 255, 255, 215);

QFont sansPixels(double pixels, bool bold = false) {
    QFont font(QString::fromLatin1(SANS_FAMILY));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

QString whole(double x) { return QString::fromStdString(numberToText(std::nearbyint(x) + 0.0)); }

// A temperature with a true minus sign, as on printed charts.
QString degrees(double c) {
    const QString text = whole(c);
    return text.startsWith('-') ? QStringLiteral("\u2212") + text.mid(1) : text;
}

QPointF at(PixelPoint p) { return {p.x, p.y}; }

QPolygonF polygonOf(const std::vector<PixelPoint>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PixelPoint& p : points) polygon.append(at(p));
    return polygon;
}

bool segmentCrossesRect(const QLineF& line, const QRectF& rect) {
    if (rect.contains(line.p1()) || rect.contains(line.p2())) return true;
    const QLineF edges[4] = {{rect.topLeft(), rect.topRight()},
                             {rect.topRight(), rect.bottomRight()},
                             {rect.bottomRight(), rect.bottomLeft()},
                             {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// Every text of the picture goes through here: a label is drawn only where it
// covers no other label, and inside the picture. Labels inside the plot may
// also ask to keep off the sounding's traces.
class LabelSet {
public:
    explicit LabelSet(const QRectF& bounds) : bounds_(bounds) {}

    void addTrace(const QPolygonF& polyline) {
        for (qsizetype i = 1; i < polyline.size(); ++i) traces_.append(QLineF(polyline[i - 1], polyline[i]));
    }

    bool isFree(const QRectF& rect, bool offTraces) const {
        if (!bounds_.contains(rect)) return false;
        for (const PlacedLabel& label : labels_)
            if (label.rect.intersects(rect)) return false;
        if (offTraces) {
            for (const QLineF& line : traces_) {
                const QRectF box = QRectF(line.p1(), line.p2()).normalized();
                if (box.right() < rect.left() || box.left() > rect.right() || box.bottom() < rect.top() ||
                    box.top() > rect.bottom())
                    continue;
                if (segmentCrossesRect(line, rect)) return false;
            }
        }
        return true;
    }

    // Takes the first free candidate; with `mustShow`, the first clear of
    // other labels when every candidate touches a trace.
    std::optional<QRectF> take(const QString& text, const std::vector<QRectF>& candidates, bool offTraces,
                               bool mustShow = false) {
        for (const QRectF& rect : candidates) {
            if (isFree(rect, offTraces)) return keep(text, rect);
        }
        if (offTraces && mustShow) {
            for (const QRectF& rect : candidates)
                if (isFree(rect, false)) return keep(text, rect);
        }
        return std::nullopt;
    }

    std::vector<PlacedLabel> labels() const { return labels_; }

private:
    QRectF keep(const QString& text, const QRectF& rect) {
        labels_.push_back({text, rect});
        return rect;
    }

    QRectF bounds_;
    std::vector<PlacedLabel> labels_;
    QList<QLineF> traces_;
};

struct Canvas {
    QPainter& painter;
    double unit = 1.0;
    QFont text;
    QFont small;
    QFont title;
    double px(double length) const { return length * unit; }
};

QSizeF textSize(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return {std::ceil(metrics.horizontalAdvance(text)) + 4.0, std::ceil(metrics.height())};
}

void drawText(Canvas& c, const QRectF& rect, const QString& text, const QFont& font, const QColor& colour, bool backing,
              int align = Qt::AlignCenter) {
    if (backing) {
        c.painter.setPen(Qt::NoPen);
        c.painter.setBrush(LABEL_BACKING);
        c.painter.drawRect(rect);
    }
    c.painter.setFont(font);
    c.painter.setPen(colour);
    c.painter.drawText(rect, align, text);
}

QPen linePen(const QColor& colour, double width, const QList<qreal>& dashes = {}) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);  // in units of the pen's width
    return pen;
}

const QList<qreal> PSEUDO_DASHES{6.0, 4.0};
const QList<qreal> MIXING_DOTS{1.5, 3.0};
const QList<qreal> VIRTUAL_DASHES{5.0, 3.0};

// One entry of the key: a line sample or a filled box, and its name.
struct KeyEntry {
    QString name;
    QPen pen;
    std::optional<QColor> fill;
};

std::vector<KeyEntry> keyEntries(const Canvas& c, ParcelKind kind, bool withParcel) {
    std::vector<KeyEntry> entries = {
        {QStringLiteral("Temperature"), linePen(ink::TEMPERATURE, c.px(TRACE_WIDTH)), {}},
        {QStringLiteral("Dewpoint"), linePen(ink::DEWPOINT, c.px(TRACE_WIDTH)), {}},
        {QStringLiteral("Virtual temperature"), linePen(ink::VIRTUAL_TEMPERATURE, c.px(1.2), VIRTUAL_DASHES), {}},
    };
    if (withParcel) {
        entries.push_back({parcelShortName(kind) + QStringLiteral(" parcel (virtual temperature)"),
                           linePen(ink::PARCEL, c.px(PARCEL_WIDTH)),
                           {}});
        entries.push_back({QStringLiteral("CAPE"), QPen(Qt::NoPen), ink::CAPE_AREA});
        entries.push_back({QStringLiteral("CIN"), QPen(Qt::NoPen), ink::CIN_AREA});
    }
    entries.push_back(
        {QStringLiteral("Isotherm (0 \u00b0C)"), linePen(ink::ZERO_ISOTHERM, c.px(ZERO_ISOTHERM_WIDTH)), {}});
    entries.push_back({QStringLiteral("Isotherm, isobar"), linePen(ink::ISOTHERM, c.px(CHART_LINE_WIDTH)), {}});
    entries.push_back({QStringLiteral("Dry adiabat"), linePen(ink::DRY_ADIABAT, c.px(CHART_LINE_WIDTH)), {}});
    entries.push_back(
        {QStringLiteral("Pseudo-adiabat"), linePen(ink::PSEUDO_ADIABAT, c.px(CHART_LINE_WIDTH), PSEUDO_DASHES), {}});
    entries.push_back({QStringLiteral("Mixing ratio (g/kg)"), linePen(ink::MIXING_RATIO, c.px(1.3), MIXING_DOTS), {}});
    entries.push_back({QStringLiteral("Wind: flag 50 kt, barb 10, half 5"), QPen(Qt::NoPen), {}});
    return entries;
}

constexpr double KEY_SAMPLE = 22.0;
constexpr double KEY_GAP = 14.0;

double keyEntryWidth(const Canvas& c, const KeyEntry& e) {
    const bool sample = e.pen.style() != Qt::NoPen || e.fill;
    return (sample ? c.px(KEY_SAMPLE + 4.0) : 0.0) + textSize(c.text, e.name).width() + c.px(KEY_GAP);
}

int keyRows(const Canvas& c, const std::vector<KeyEntry>& entries, double width) {
    int rows = 1;
    double x = 0.0;
    for (const KeyEntry& e : entries) {
        const double w = keyEntryWidth(c, e);
        if (x > 0.0 && x + w > width) {
            ++rows;
            x = 0.0;
        }
        x += w;
    }
    return rows;
}

void drawKey(Canvas& c, LabelSet& labels, const std::vector<KeyEntry>& entries, const QRectF& band) {
    QPainter& p = c.painter;
    double x = band.left();
    double top = band.top();
    const double row = c.px(KEY_ROW);
    for (const KeyEntry& e : entries) {
        const double w = keyEntryWidth(c, e);
        if (x > band.left() && x + w > band.right()) {
            x = band.left();
            top += row;
        }
        const double y = top + row / 2.0;
        double textLeft = x;
        if (e.fill) {
            p.setPen(QPen(ink::FRAME, c.px(0.6)));
            p.setBrush(*e.fill);
            p.drawRect(QRectF(x, y - c.px(5.5), c.px(KEY_SAMPLE), c.px(11.0)));
            textLeft += c.px(KEY_SAMPLE + 4.0);
        } else if (e.pen.style() != Qt::NoPen) {
            p.setPen(e.pen);
            p.drawLine(QPointF(x, y), QPointF(x + c.px(KEY_SAMPLE), y));
            textLeft += c.px(KEY_SAMPLE + 4.0);
        }
        const QSizeF size = textSize(c.text, e.name);
        const QRectF rect(textLeft, y - size.height() / 2.0, size.width(), size.height());
        if (const auto placed = labels.take(e.name, {rect}, false))
            drawText(c, *placed, e.name, c.text, ink::INK, false, Qt::AlignLeft | Qt::AlignVCenter);
        x += w;
    }
}

void drawChart(Canvas& c, const SkewTFrame& frame, const SkewTBackground& b, const QRectF& plot) {
    QPainter& p = c.painter;
    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(ink::ISOBAR, c.px(CHART_LINE_WIDTH)));
    for (const double isobar : b.isobarsHpa) {
        const double y = pressureToY(frame, isobar);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    for (const ChartLine& line : b.isotherms) {
        if (line.value == 0.0) continue;  // drawn last, over the others
        p.setPen(linePen(ink::ISOTHERM, c.px(CHART_LINE_WIDTH)));
        p.drawPolyline(polygonOf(line.points));
    }
    p.setPen(linePen(ink::DRY_ADIABAT, c.px(CHART_LINE_WIDTH)));
    for (const ChartLine& line : b.dryAdiabats) p.drawPolyline(polygonOf(line.points));
    p.setPen(linePen(ink::PSEUDO_ADIABAT, c.px(CHART_LINE_WIDTH), PSEUDO_DASHES));
    for (const ChartLine& line : b.pseudoAdiabats) p.drawPolyline(polygonOf(line.points));
    p.setPen(linePen(ink::MIXING_RATIO, c.px(1.3), MIXING_DOTS));
    for (const ChartLine& line : b.mixingRatioLines) p.drawPolyline(polygonOf(line.points));
    p.setPen(linePen(ink::ZERO_ISOTHERM, c.px(ZERO_ISOTHERM_WIDTH)));
    for (const ChartLine& line : b.isotherms)
        if (line.value == 0.0) p.drawPolyline(polygonOf(line.points));
}

void drawTraces(Canvas& c, const SkewTSounding& s) {
    QPainter& p = c.painter;
    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(ink::VIRTUAL_TEMPERATURE, c.px(1.2), VIRTUAL_DASHES));
    for (const Polyline& piece : s.virtualTemperature) p.drawPolyline(polygonOf(piece));
    p.setPen(linePen(ink::PARCEL, c.px(PARCEL_WIDTH)));
    p.drawPolyline(polygonOf(s.parcel));
    p.setPen(linePen(ink::DEWPOINT, c.px(TRACE_WIDTH)));
    for (const Polyline& piece : s.dewpoint) p.drawPolyline(polygonOf(piece));
    p.setPen(linePen(ink::TEMPERATURE, c.px(TRACE_WIDTH)));
    for (const Polyline& piece : s.temperature) p.drawPolyline(polygonOf(piece));
}

// LCL, LFC and EL: a short tick off the parcel's curve and its name beside
// it; marks on the same spot share one label ("LCL, LFC").
void drawMarks(Canvas& c, LabelSet& labels, const SkewTSounding& s) {
    QPainter& p = c.painter;
    std::size_t i = 0;
    while (i < s.marks.size()) {
        std::size_t j = i + 1;
        QString text = QString::fromStdString(s.marks[i].name);
        while (j < s.marks.size() && std::abs(s.marks[j].at.y - s.marks[i].at.y) < c.px(SAME_SPOT)) {
            text += QStringLiteral(", ") + QString::fromStdString(s.marks[j].name);
            ++j;
        }
        const QPointF anchor = at(s.marks[i].at);
        const QSizeF size = textSize(c.small, text);
        const double h = size.height();
        const double right = anchor.x() + c.px(MARK_TICK + 2.0);
        const double left = anchor.x() - c.px(MARK_TICK + 2.0) - size.width();
        std::vector<QRectF> candidates;
        for (const double dy : {0.0, -h, h, -2.0 * h, 2.0 * h}) {
            candidates.emplace_back(right, anchor.y() - h / 2 + dy, size.width(), h);
            candidates.emplace_back(left, anchor.y() - h / 2 + dy, size.width(), h);
        }
        const auto rect = labels.take(text, candidates, true, true);
        // The ticks point to the side their label went to.
        const double side = rect && rect->right() <= anchor.x() ? -1.0 : 1.0;
        p.setPen(linePen(ink::PARCEL, c.px(1.5)));
        for (std::size_t k = i; k < j; ++k) {
            const QPointF m = at(s.marks[k].at);
            p.drawLine(m + QPointF(side * c.px(3.0), 0.0), m + QPointF(side * c.px(MARK_TICK), 0.0));
        }
        if (rect) drawText(c, *rect, text, c.small, ink::INK, true);
        i = j;
    }
}

void drawBarb(Canvas& c, const WindBarb& barb) {
    QPainter& p = c.painter;
    p.setPen(linePen(ink::INK, c.px(1.3)));
    if (barb.calm) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at(barb.base), barb.calmRadius, barb.calmRadius);
        return;
    }
    p.drawLine(at(barb.base), at(barb.staffEnd));
    for (const auto& line : barb.barbs) p.drawLine(at(line[0]), at(line[1]));
    p.setBrush(ink::INK);
    for (const auto& flag : barb.flags) p.drawPolygon(QPolygonF({at(flag[0]), at(flag[1]), at(flag[2])}));
}

QString heightText(double metres) { return whole(metres) + QStringLiteral(" m"); }

QString levelText(const char* name, const std::optional<double>& pressure, const std::optional<double>& height) {
    if (!pressure) return QString::fromLatin1(name) + QStringLiteral(" \u2013");
    QString text = QString::fromLatin1(name) + QLatin1Char(' ') + whole(*pressure) + QStringLiteral(" hPa");
    if (height) text += QLatin1Char(' ') + heightText(*height);
    return text;
}

}  // namespace

QString parcelShortName(ParcelKind kind) {
    switch (kind) {
        case ParcelKind::SurfaceBased: return QStringLiteral("SB");
        case ParcelKind::MixedLayer: return QStringLiteral("ML");
        case ParcelKind::MostUnstable: break;
    }
    return QStringLiteral("MU");
}

QString parcelDescription(ParcelKind kind) {
    switch (kind) {
        case ParcelKind::SurfaceBased: return QStringLiteral("surface-based");
        case ParcelKind::MixedLayer: return QStringLiteral("mixed-layer (lowest 100 hPa)");
        case ParcelKind::MostUnstable: break;
    }
    return QStringLiteral("most-unstable");
}

const ParcelResult* chosenParcel(const SoundingAnalysis& analysis, ParcelKind kind) {
    const std::optional<ParcelResult>* parcel = &analysis.sb;
    if (kind == ParcelKind::MixedLayer) parcel = &analysis.ml;
    if (kind == ParcelKind::MostUnstable) parcel = &analysis.mu;
    return *parcel ? &**parcel : nullptr;
}

QString parcelFiguresLine(ParcelKind kind, const ParcelResult* parcel) {
    const QString name = parcelShortName(kind) + QStringLiteral(" parcel");
    if (parcel == nullptr) {
        return name + (kind == ParcelKind::MixedLayer
                           ? QStringLiteral(": none (the temperatures and dewpoints do not span the lowest 100 hPa)")
                           : QStringLiteral(": none (no level with both a temperature and a dewpoint)"));
    }
    const QString gap = QStringLiteral("   ");
    return name + gap + QStringLiteral("CAPE %1 J/kg").arg(whole(parcel->capeJkg)) + gap +
           QStringLiteral("CIN %1 J/kg").arg(degrees(parcel->cinJkg)) + gap +
           levelText("LCL", parcel->lclPressureHpa, parcel->lclHeightAglM) + gap +
           levelText("LFC", parcel->lfcPressureHpa, parcel->lfcHeightAglM) + gap +
           levelText("EL", parcel->elPressureHpa, parcel->elHeightAglM);
}

SkewTLayout paintSkewT(QPainter& painter, const QRectF& area, const SoundingAnalysis& analysis, ParcelKind kind) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);

    const double unit = std::max(SMALLEST_UNIT, std::min(area.width(), area.height()) / REFERENCE_SIDE);
    const auto textPx = [unit](double pixels) { return std::max(pixels * unit, SMALLEST_TEXT_PIXELS); };
    Canvas c{painter, unit, sansPixels(textPx(TEXT_PIXELS)), sansPixels(textPx(SMALL_PIXELS)),
             sansPixels(textPx(TITLE_PIXELS), true)};
    const ParcelResult* parcel = chosenParcel(analysis, kind);

    // The bands: title, column headers, plot, temperature labels, key, figures.
    const QRectF inner = area.adjusted(c.px(MARGIN), c.px(MARGIN), -c.px(MARGIN), -c.px(MARGIN));
    const std::vector<KeyEntry> entries = keyEntries(c, kind, parcel != nullptr);
    const double keyHeight = keyRows(c, entries, inner.width()) * c.px(KEY_ROW);
    const QRectF titleBand(inner.left(), inner.top(), inner.width(), c.px(TITLE_HEIGHT));
    const QRectF figuresBand(inner.left(), inner.bottom() - c.px(FIGURES_ROW), inner.width(), c.px(FIGURES_ROW));
    const QRectF keyBand(inner.left(), figuresBand.top() - keyHeight, inner.width(), keyHeight);
    const double barbColumn = 2.8 * c.px(BARB_LENGTH);
    const double plotTop = titleBand.bottom() + c.px(HEADER_HEIGHT) + c.px(4.0);
    const double plotBottom = keyBand.top() - c.px(TEMPERATURE_LABEL_ROW) - c.px(6.0);
    const double plotLeft = inner.left() + c.px(KM_COLUMN + PRESSURE_COLUMN);
    const double plotRight = inner.right() - barbColumn - c.px(4.0);
    const QRectF plot(QPointF(std::round(plotLeft), std::round(plotTop)),
                      QPointF(std::round(plotRight), std::round(plotBottom)));

    SkewTLayout layout;
    layout.plot = plot;
    const PixelRect plotRect{plot.left(), plot.top(), plot.width(), plot.height()};
    layout.frame = skewTFrame(plotRect, skewTRangeFor(plotRect, analysis.levels));
    layout.barbColumnX = plot.right() + c.px(4.0) + barbColumn / 2.0;
    const SkewTFrame& frame = layout.frame;
    const SkewTBackground background = skewTBackground(frame);
    const SkewTSounding s =
        skewTSounding(frame, analysis.levels, parcel, layout.barbColumnX, c.px(BARB_LENGTH), c.px(BARB_SPACING));

    LabelSet labels(area);
    for (const Polyline& piece : s.temperature) labels.addTrace(polygonOf(piece));
    for (const Polyline& piece : s.dewpoint) labels.addTrace(polygonOf(piece));
    labels.addTrace(polygonOf(s.parcel));

    // Inside the plot: the areas under the chart's lines, then the traces.
    painter.save();
    painter.setClipRect(plot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink::CAPE_AREA);
    for (const Polyline& area : s.capeAreas) painter.drawPolygon(polygonOf(area));
    painter.setBrush(ink::CIN_AREA);
    for (const Polyline& area : s.cinAreas) painter.drawPolygon(polygonOf(area));
    drawChart(c, frame, background, plot);
    drawTraces(c, s);
    painter.restore();

    painter.setPen(QPen(ink::FRAME, c.px(1.2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // Pressure scale against the plot, the height scale beside it.
    const double kmAxis = inner.left() + c.px(KM_COLUMN);
    const QSizeF headerSize = textSize(c.small, QStringLiteral("hPa"));
    const double headerTop = plot.top() - c.px(4.0) - headerSize.height();
    if (const auto r = labels.take(
            QStringLiteral("hPa"),
            {QRectF(plot.left() - c.px(4.0) - headerSize.width(), headerTop, headerSize.width(), headerSize.height())},
            false))
        drawText(c, *r, QStringLiteral("hPa"), c.small, ink::QUIET_INK, false, Qt::AlignRight | Qt::AlignVCenter);
    const QString kmHeader = QStringLiteral("km");  // above ground, as the title says
    const QSizeF kmHeaderSize = textSize(c.small, kmHeader);
    if (const auto r = labels.take(
            kmHeader, {QRectF(inner.left(), headerTop, kmHeaderSize.width(), kmHeaderSize.height())}, false))
        drawText(c, *r, kmHeader, c.small, ink::QUIET_INK, false, Qt::AlignLeft | Qt::AlignVCenter);

    painter.setPen(QPen(ink::FRAME, c.px(1.0)));
    for (const double isobar : background.isobarsHpa) {
        const double y = pressureToY(frame, isobar);
        painter.drawLine(QPointF(plot.left() - c.px(TICK), y), QPointF(plot.left(), y));
        const QString text = whole(isobar);
        const QSizeF size = textSize(c.small, text);
        const QRectF rect(plot.left() - c.px(TICK + 1.0) - size.width(), y - size.height() / 2, size.width(),
                          size.height());
        if (const auto r = labels.take(text, {rect}, false))
            drawText(c, *r, text, c.small, ink::INK, false, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!s.heightTicks.empty()) {
        painter.setPen(QPen(ink::FRAME, c.px(1.0)));
        painter.drawLine(QPointF(kmAxis, s.heightTicks.front().y), QPointF(kmAxis, s.heightTicks.back().y));
    }
    for (const HeightTick& tick : s.heightTicks) {
        painter.setPen(QPen(ink::FRAME, c.px(1.0)));
        painter.drawLine(QPointF(kmAxis - c.px(TICK), tick.y), QPointF(kmAxis, tick.y));
        const QString text = tick.km == 0 ? QStringLiteral("SFC") : QString::number(tick.km);
        const QSizeF size = textSize(c.small, text);
        const QRectF rect(kmAxis - c.px(TICK + 1.0) - size.width(), tick.y - size.height() / 2, size.width(),
                          size.height());
        if (const auto r = labels.take(text, {rect}, false))
            drawText(c, *r, text, c.small, ink::INK, false, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Isotherms named under the plot where they cross its bottom, and on its
    // left edge where the colder ones enter it.
    for (const ChartLine& line : background.isotherms) {
        const QString text = degrees(line.value);
        const QSizeF size = textSize(c.small, text);
        const double bottomX = line.points.front().x;
        const QColor colour = line.value == 0.0 ? ink::ZERO_ISOTHERM : ink::INK;
        if (bottomX >= plot.left() - 0.5 && bottomX <= plot.right() + 0.5) {
            const QRectF rect(bottomX - size.width() / 2, plot.bottom() + c.px(2.0), size.width(), size.height());
            if (const auto r = labels.take(text, {rect}, false)) drawText(c, *r, text, c.small, colour, false);
            continue;
        }
        if (line.value < COLDEST_NAMED_ISOTHERM_C) continue;
        const double rise = (frame.range.bottomLeftC - line.value) * frame.pixelsPerDegree;
        const double y = plot.bottom() - rise;
        if (y - size.height() < plot.top()) continue;
        const QRectF rect(plot.left() + c.px(2.0), y - size.height() - c.px(1.0), size.width(), size.height());
        if (const auto r = labels.take(text, {rect}, true)) drawText(c, *r, text, c.small, ink::QUIET_INK, true);
    }
    // Mixing ratios named above their upper ends.
    for (const ChartLine& line : background.mixingRatioLines) {
        const QString text = whole(line.value);
        const QSizeF size = textSize(c.small, text);
        const QPointF end = at(line.points.back());
        const QRectF rect(end.x() - size.width() / 2, end.y() - size.height() - c.px(1.0), size.width(), size.height());
        if (plot.contains(rect))
            if (const auto r = labels.take(text, {rect}, true)) drawText(c, *r, text, c.small, ink::MIXING_RATIO, true);
    }

    drawMarks(c, labels, s);

    // Winds by height on the right.
    const QString windHeader = QStringLiteral("kt");
    const QSizeF windHeaderSize = textSize(c.small, windHeader);
    if (const auto r = labels.take(windHeader,
                                   {QRectF(layout.barbColumnX - windHeaderSize.width() / 2, headerTop,
                                           windHeaderSize.width(), windHeaderSize.height())},
                                   false))
        drawText(c, *r, windHeader, c.small, ink::QUIET_INK, false);
    painter.setPen(QPen(ink::ISOBAR, c.px(1.0)));
    painter.drawLine(QPointF(layout.barbColumnX, plot.top()), QPointF(layout.barbColumnX, plot.bottom()));
    for (const HeightBarb& b : s.barbs) drawBarb(c, b.barb);

    // Title, key and the parcel's figures.
    QString title = QStringLiteral("Skew-T log-p");
    const QString place = QString::fromStdString(
        analysis.station + (analysis.station.empty() || analysis.time.empty() ? "" : " ") + analysis.time);
    if (!place.isEmpty()) title += QStringLiteral("   ") + place;
    const QSizeF titleSize = textSize(c.title, title);
    if (const auto r = labels.take(title,
                                   {QRectF(titleBand.left(), titleBand.top(),
                                           std::min(titleSize.width(), titleBand.width() * 0.6), titleBand.height())},
                                   false))
        drawText(c, *r, title, c.title, ink::INK, false, Qt::AlignLeft | Qt::AlignVCenter);
    const QString subtitle = parcelShortName(kind) + QStringLiteral(": ") + parcelDescription(kind) +
                             QStringLiteral(" parcel; \u00b0C, heights above ground");
    const QSizeF subtitleSize = textSize(c.small, subtitle);
    if (const auto r = labels.take(subtitle,
                                   {QRectF(titleBand.right() - subtitleSize.width(), titleBand.top(),
                                           subtitleSize.width(), titleBand.height())},
                                   false))
        drawText(c, *r, subtitle, c.small, ink::QUIET_INK, false, Qt::AlignRight | Qt::AlignVCenter);

    drawKey(c, labels, entries, keyBand);
    const QString figures = parcelFiguresLine(kind, parcel);
    const QString shown = QFontMetricsF(c.text).elidedText(figures, Qt::ElideRight, figuresBand.width() - 4.0);
    const QSizeF figuresSize = textSize(c.text, shown);
    if (const auto r = labels.take(shown,
                                   {QRectF(figuresBand.left(), figuresBand.top(),
                                           std::min(figuresSize.width(), figuresBand.width()), figuresBand.height())},
                                   false))
        drawText(c, *r, shown, c.text, ink::INK, false, Qt::AlignLeft | Qt::AlignVCenter);

    layout.labels = labels.labels();
    painter.restore();
    return layout;
}

QImage renderSkewT(const SoundingAnalysis& analysis, ParcelKind kind, const QSize& size, SkewTLayout* layout) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    SkewTLayout placed = paintSkewT(painter, QRectF(QPointF(0, 0), QSizeF(size)), analysis, kind);
    painter.end();
    if (layout != nullptr) *layout = std::move(placed);
    return image;
}

std::optional<QString> printSkewT(QPrinter& printer, const SoundingAnalysis& analysis, ParcelKind kind) {
    QPainter painter;
    if (!painter.begin(&printer)) return QStringLiteral("The printer did not accept the job.");
    // Drawn at the picture's own size and scaled to the page, so that lines
    // and text keep their proportions at the printer's resolution.
    const QSizeF picture(SKEWT_PICTURE_SIZE);
    const QRectF page = painter.viewport();
    const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    painter.translate(page.left() + (page.width() - picture.width() * scale) / 2.0, page.top());
    painter.scale(scale, scale);
    paintSkewT(painter, QRectF(QPointF(0, 0), picture), analysis, kind);
    if (!painter.end()) return QStringLiteral("The printer could not finish the document.");
    return std::nullopt;
}

}  // namespace ventolux
