#include "cape_panels.hpp"

#include "chart_painting.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <cmath>

namespace ventolux::guidance {

namespace {
constexpr double CAPE_AT_RIGHT = 5400.0;
constexpr int TICK_FONT_PX = 9;
constexpr int TITLE_FONT_PX = 10;
constexpr int LEGEND_FONT_PX = 10;
constexpr int TITLE_LINE_STEP = 11;
}  // namespace

Scale CapePanel::cape() const { return {0.0, CAPE_AT_RIGHT, double(left), double(right)}; }
Scale CapePanel::value() const { return {yAtBottom, yAtTop, double(bottom), double(top)}; }

void drawCapePanel(QPainter& painter, const CapePanel& panel) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(panel.left, panel.top), QPoint(panel.right, panel.bottom)), storm_chart::PLOT_AREA);

    painter.setPen(QPen(storm_chart::GRID, 0));
    const Scale x = panel.cape();
    const Scale y = panel.value();
    for (int cape = 1000; cape <= 5000; cape += 1000) {
        const int px = int(std::lround(x.at(cape)));
        painter.drawLine(px, panel.top + 1, px, panel.bottom - 1);
    }
    for (double v = panel.yFirstTick; v <= panel.yLastTick + 1e-9; v += panel.yTickStep) {
        const int py = int(std::lround(y.at(v)));
        if (py > panel.top && py < panel.bottom) painter.drawLine(panel.left + 1, py, panel.right - 1, py);
    }

    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(storm_chart::LABEL);
    painter.setFont(chartFont(TICK_FONT_PX));
    for (int cape = 1000; cape <= 5000; cape += 1000)
        drawAnchoredText(painter, QPointF(x.at(cape), panel.bottom + 2), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(cape));
    for (double v = panel.yFirstTick; v <= panel.yLastTick + 1e-9; v += panel.yTickStep)
        drawAnchoredText(painter, QPointF(panel.left - 3, std::round(y.at(v))), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(std::lround(v)));

    painter.setFont(chartFont(TITLE_FONT_PX));
    drawAnchoredText(painter, QPointF((panel.left + panel.right) / 2.0, panel.bottom + 15),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("CAPE"));
    const double middle = (panel.top + panel.bottom) / 2.0;
    for (int i = 0; i < panel.yTitleLines.size(); ++i)
        drawUpwardText(painter, QPointF(panel.yTitleCentreX + i * TITLE_LINE_STEP, middle), panel.yTitleLines[i]);
    painter.restore();
}

void drawCapePanelFrame(QPainter& painter, const CapePanel& panel) {
    drawOutline(painter, panel.left, panel.top, panel.right, panel.bottom, storm_chart::FRAME);
}

void drawDots(QPainter& painter, const CapePanel& panel, std::span<const ScatterPoint> points, const QColor& colour) {
    const Scale x = panel.cape();
    const Scale y = panel.value();
    for (const ScatterPoint& p : points) {
        const int px = int(std::floor(x.at(p.x)));
        const int py = int(std::floor(y.at(p.y)));
        painter.fillRect(QRect(px, py, 2, 2), colour);
    }
}

void drawLegendBox(QPainter& painter, int centreX, int top, std::span<const LegendEntry> entries) {
    constexpr int PADDING = 5;
    constexpr int SQUARE = 6;
    constexpr int LINE_STEP = 14;
    painter.save();
    painter.setFont(chartFont(LEGEND_FONT_PX));
    const QFontMetrics metrics(painter.font());
    int textWidth = 0;
    for (const LegendEntry& entry : entries) textWidth = std::max(textWidth, metrics.horizontalAdvance(entry.text));
    const int width = PADDING + SQUARE + 4 + textWidth + PADDING;
    const int height = 2 * PADDING + LINE_STEP * int(entries.size()) - 2;
    const QRect box(QPoint(centreX - width / 2, top), QSize(width, height));
    painter.fillRect(box, Qt::black);
    drawOutline(painter, box.left(), box.top(), box.right(), box.bottom(), storm_chart::FRAME);
    painter.setPen(Qt::white);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int centreY = box.top() + PADDING + 6 + LINE_STEP * int(i);
        painter.fillRect(QRect(box.left() + PADDING, centreY - SQUARE / 2, SQUARE, SQUARE), entries[i].colour);
        drawAnchoredText(painter, QPointF(box.left() + PADDING + SQUARE + 4, centreY), Qt::AlignLeft | Qt::AlignVCenter,
                         entries[i].text);
    }
    painter.restore();
}

void drawStrongTornadoes(QPainter& painter, const CapePanel& panel) {
    drawDots(painter, panel, generateCloud(strongTornadoCloud()), storm_chart::YELLOW_DOT);
}

void drawViolentTornadoes(QPainter& painter, const CapePanel& panel) {
    drawDots(painter, panel, generateCloud(violentTornadoCloud()), storm_chart::RED_DOT);
}

void drawTornadoLegend(QPainter& painter, const CapePanel& panel, int legendTop) {
    const std::array<LegendEntry, 2> legend{{{storm_chart::RED_DOT, QStringLiteral("= Violent Tornadoes")},
                                             {storm_chart::YELLOW_DOT, QStringLiteral("= Strong Tornadoes")}}};
    drawLegendBox(painter, (panel.left + panel.right) / 2, legendTop, legend);
}

void drawTornadoHelicityData(QPainter& painter, const CapePanel& panel, int legendTop) {
    drawStrongTornadoes(painter, panel);
    drawViolentTornadoes(painter, panel);
    drawTornadoLegend(painter, panel, legendTop);
}

void drawCreditLine(QPainter& painter, int pictureWidth, int baselineY, const QString& text) {
    painter.save();
    painter.setFont(chartFont(10));
    painter.setPen(storm_chart::LABEL);
    drawAnchoredText(painter, QPointF(pictureWidth / 2.0, baselineY), Qt::AlignHCenter | Qt::AlignBottom, text);
    painter.restore();
}

}  // namespace ventolux::guidance
