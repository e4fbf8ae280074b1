// Surface against 500 mb storm-relative wind speed of tornadic and
// nontornadic supercells, as a grey-scale scan of a printed diagram.

#include "chart_painting.hpp"
#include "guidance_pictures.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ventolux::guidance {

namespace {

constexpr int PLOT_LEFT = 62, PLOT_TOP = 14, PLOT_RIGHT = 348, PLOT_BOTTOM = 300;
const Scale SURFACE{0.0, 34.0, double(PLOT_LEFT), double(PLOT_RIGHT)};
const Scale MID_LEVEL{0.0, 34.0, double(PLOT_BOTTOM), double(PLOT_TOP)};
const QColor INK(20, 20, 20);
const QColor GRID_DOT(140, 140, 140);

void drawSquareMark(QPainter& painter, QPointF centre) {
    painter.fillRect(QRectF(centre.x() - 2.5, centre.y() - 2.5, 5.0, 5.0), INK);
}

void drawCrossMark(QPainter& painter, QPointF centre) {
    painter.setPen(QPen(INK, 1.2));
    painter.drawLine(centre + QPointF(-3, -3), centre + QPointF(3, 3));
    painter.drawLine(centre + QPointF(-3, 3), centre + QPointF(3, -3));
}

void drawDottedGrid(QPainter& painter) {
    for (int v = 2; v < 34; v += 2) {
        const int x = int(std::lround(SURFACE.at(v)));
        const int y = int(std::lround(MID_LEVEL.at(v)));
        for (int py = PLOT_TOP + 2; py < PLOT_BOTTOM; py += 3) painter.fillRect(QRect(x, py, 1, 1), GRID_DOT);
        for (int px = PLOT_LEFT + 2; px < PLOT_RIGHT; px += 3) painter.fillRect(QRect(px, y, 1, 1), GRID_DOT);
    }
}

void drawAxes(QPainter& painter) {
    painter.setPen(INK);
    painter.setFont(chartFont(10));
    for (int v = 0; v <= 34; v += 2) {
        const int x = int(std::lround(SURFACE.at(v)));
        const int y = int(std::lround(MID_LEVEL.at(v)));
        painter.fillRect(QRect(x, PLOT_BOTTOM, 1, 4), INK);
        painter.fillRect(QRect(PLOT_LEFT - 3, y, 3, 1), INK);
        drawAnchoredText(painter, QPointF(x + 0.5, PLOT_BOTTOM + 5), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(v));
        drawAnchoredText(painter, QPointF(PLOT_LEFT - 5, y + 0.5), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(v));
    }
    painter.setFont(chartFont(11));
    drawAnchoredText(painter, QPointF((PLOT_LEFT + PLOT_RIGHT) / 2.0, PLOT_BOTTOM + 21),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Surface SR wind speed (m/s)"));
    drawUpwardText(painter, QPointF(29, (PLOT_TOP + PLOT_BOTTOM) / 2.0), QStringLiteral("500 mb SR wind speed (m/s)"));
}

void drawLegend(QPainter& painter) {
    painter.setFont(chartFont(11));
    painter.setPen(INK);
    drawSquareMark(painter, QPointF(362, 130));
    drawAnchoredText(painter, QPointF(371, 130), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("tornadic supercells"));
    drawCrossMark(painter, QPointF(362, 150));
    painter.setPen(INK);
    drawAnchoredText(painter, QPointF(371, 150), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("non-tornadic"));
}

// The look of a printed page through a scanner: grey-scale, a slight
// softening of the ink and faint grain on the paper.
QImage scanned(const QImage& printed) {
    QImage grey = printed.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.size(), QImage::Format_RGB32);
    SplitMix64 grain(0x5ca11ed);
    const int w = grey.width();
    const int h = grey.height();
    auto value = [&](int x, int y) {
        return int(grey.constScanLine(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1)]);
    };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int soft =
                (4 * value(x, y) + value(x - 1, y) + value(x + 1, y) + value(x, y - 1) + value(x, y + 1)) / 8;
            int v = soft - int(grain.uniform() * 7.0);
            if (grain.uniform() < 0.0015) v -= 40;  // dust
            v = std::clamp(v, 0, 255);
            line[x] = qRgb(v, v, v);
        }
    }
    return out;
}

}  // namespace

QImage stormRelativeWindPicture() {
    QImage printed = blankPicture(495, 359, Qt::white);
    {
        QPainter painter(&printed);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        drawDottedGrid(painter);
        drawAxes(painter);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const ScatterPoint& p : generateCloud(nontornadicSupercellWindCloud()))
            drawCrossMark(painter, QPointF(SURFACE.at(p.x), MID_LEVEL.at(p.y)));
        for (const ScatterPoint& p : generateCloud(tornadicSupercellWindCloud()))
            drawSquareMark(painter, QPointF(SURFACE.at(p.x), MID_LEVEL.at(p.y)));
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawOutline(painter, PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, INK);
        drawLegend(painter);
    }
    return scanned(printed);
}

}  // namespace ventolux::guidance
