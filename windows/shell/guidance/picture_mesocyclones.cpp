// Qmax against helicity / minimum wind for tornadic and nontornadic
// mesocyclones and extreme-wind cases, with the two parallel separating
// lines; white chart in a black border.

#include "chart_painting.hpp"
#include "guidance_pictures.hpp"

#include <QPainter>

#include <array>
#include <cmath>

namespace ventolux::guidance {

namespace {

const QColor TORNADIC(255, 0, 0);
const QColor NONTORNADIC(0, 0, 255);
const QColor EXTREME(0, 255, 255);
const QColor LINE_GREEN(0, 170, 0);

constexpr int PLOT_LEFT = 78, PLOT_TOP = 54, PLOT_RIGHT = 498, PLOT_BOTTOM = 338;
const Scale RATIO{10.0, 1000.0, double(PLOT_LEFT), double(PLOT_RIGHT), true};
const Scale QMAX{8.0, 22.0, double(PLOT_BOTTOM), double(PLOT_TOP)};

// Both lines run with the same slope on these axes (about 11 g/kg of Qmax
// per power of ten).
constexpr std::array<std::array<ScatterPoint, 2>, 2> SEPARATORS{{{{{10, 17.4}, {70, 8}}}, {{{13, 22}, {235, 8}}}}};

void drawSquare(QPainter& painter, QPointF centre, const QColor& colour) {
    const QRectF square(centre.x() - 3.0, centre.y() - 3.0, 6.0, 6.0);
    painter.setPen(QPen(colour.darker(160), 0.8));
    painter.setBrush(colour);
    painter.drawRect(square);
}

void drawDiamond(QPainter& painter, QPointF centre) {
    const QPointF corners[4] = {{centre.x(), centre.y() - 4.5},
                                {centre.x() + 4.5, centre.y()},
                                {centre.x(), centre.y() + 4.5},
                                {centre.x() - 4.5, centre.y()}};
    painter.setPen(QPen(QColor(0, 90, 110), 0.8));
    painter.setBrush(EXTREME);
    painter.drawPolygon(corners, 4);
}

QPointF at(const ScatterPoint& p) { return {RATIO.at(p.x), QMAX.at(p.y)}; }

void drawAxes(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    for (int decade = 10; decade < 1000; decade *= 10) {
        for (int m = 1; m <= 10; ++m) {
            const int x = int(std::lround(RATIO.at(decade * m)));
            const int length = (m == 1 || m == 10) ? 7 : 4;
            painter.drawLine(x, PLOT_BOTTOM, x, PLOT_BOTTOM - length);
            painter.drawLine(x, PLOT_TOP, x, PLOT_TOP + length);
        }
    }
    for (int q = 8; q <= 22; ++q) {
        const int y = int(std::lround(QMAX.at(q)));
        const int length = q % 2 == 0 ? 7 : 4;
        painter.drawLine(PLOT_LEFT, y, PLOT_LEFT + length, y);
        painter.drawLine(PLOT_RIGHT, y, PLOT_RIGHT - length, y);
    }
    painter.restore();

    painter.setPen(Qt::black);
    painter.setFont(chartFont(12));
    for (int q = 8; q <= 22; q += 2)
        drawAnchoredText(painter, QPointF(PLOT_LEFT - 5, std::round(QMAX.at(q))), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(q));
    for (int ratio : {10, 100, 1000})
        drawAnchoredText(painter, QPointF(RATIO.at(ratio), PLOT_BOTTOM + 4), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(ratio));
    painter.setFont(chartFont(13, true));
    drawUpwardText(painter, QPointF(36, (PLOT_TOP + PLOT_BOTTOM) / 2.0), QStringLiteral("Qmax"));
    drawAnchoredText(painter, QPointF((PLOT_LEFT + PLOT_RIGHT) / 2.0, PLOT_BOTTOM + 22),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Helicity/Minimum Wind (1 km)"));
}

void drawLegend(QPainter& painter) {
    const QRect box(378, 62, 114, 58);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    const double x = box.left() + 12;
    drawSquare(painter, QPointF(x, box.top() + 12), TORNADIC);
    drawSquare(painter, QPointF(x, box.top() + 29), NONTORNADIC);
    drawDiamond(painter, QPointF(x, box.top() + 46));
    painter.setPen(Qt::black);
    painter.setFont(chartFont(12));
    drawAnchoredText(painter, QPointF(x + 10, box.top() + 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tornadic"));
    drawAnchoredText(painter, QPointF(x + 10, box.top() + 29), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Non-tornadic"));
    drawAnchoredText(painter, QPointF(x + 10, box.top() + 46), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Extreme Winds"));
}

}  // namespace

QImage mesocyclonePicture() {
    QImage image = blankPicture(537, 412, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(QPoint(18, 18), QPoint(518, 393)), Qt::white);

    painter.setPen(Qt::black);
    painter.setFont(chartFont(15, true));
    drawAnchoredText(painter, QPointF(268, 24), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Environments of Tornadic/Non-Tornadic Mesocyclones"));
    drawAxes(painter);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(LINE_GREEN, 2.0));
    for (const auto& line : SEPARATORS) painter.drawLine(at(line[0]), at(line[1]));
    // The smaller group goes on top, so that none of its squares is hidden.
    for (const ScatterPoint& p : generateCloud(tornadicMesocycloneCloud())) drawSquare(painter, at(p), TORNADIC);
    for (const ScatterPoint& p : generateCloud(nontornadicMesocycloneCloud())) drawSquare(painter, at(p), NONTORNADIC);
    for (const ScatterPoint& p : extremeWindCases()) drawDiamond(painter, at(p));
    drawLegend(painter);
    drawOutline(painter, PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, Qt::black);
    return image;
}

}  // namespace ventolux::guidance
