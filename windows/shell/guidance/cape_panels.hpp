#pragma once
// The dark-blue style of the tornado-event charts: plot panels over CAPE
// with a second quantity upwards, legend boxes and the helicity dots.

#include "chart_geometry.hpp"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <span>

class QPainter;

namespace ventolux::guidance {

namespace storm_chart {
inline const QColor BACKGROUND(12, 60, 108);
inline const QColor PLOT_AREA(47, 47, 47);
inline const QColor FRAME(31, 119, 199);
inline const QColor GRID(83, 83, 83);
inline const QColor LABEL(177, 177, 177);
inline const QColor GREEN_DOT(0, 255, 0);
inline const QColor RED_DOT(255, 0, 0);
inline const QColor YELLOW_DOT(255, 232, 0);
inline const QColor CYAN_CURVE(85, 232, 254);
}  // namespace storm_chart

struct CapePanel {
    int left, top, right, bottom;  // the frame's pixel columns and rows
    double yAtBottom, yAtTop;      // data values at the bottom and top frame rows
    double yFirstTick, yLastTick, yTickStep;
    QStringList yTitleLines;  // stacked left to right
    double yTitleCentreX;     // centre of the first title line

    Scale cape() const;  // CAPE 0 at the left frame, 5400 J/kg at the right
    Scale value() const;
};

// Plot area, grid lines at the labelled ticks, tick labels and axis titles.
void drawCapePanel(QPainter& painter, const CapePanel& panel);
// The frame, drawn after the data so that nothing covers it.
void drawCapePanelFrame(QPainter& painter, const CapePanel& panel);

// 2 x 2 pixel dots centred on their data points.
void drawDots(QPainter& painter, const CapePanel& panel, std::span<const ScatterPoint> points, const QColor& colour);

struct LegendEntry {
    QColor colour;
    QString text;
};
// A black box with a blue frame, one line per entry led by a colour square,
// centred on `centreX` with its top row at `top`, just wide enough for its
// texts.
void drawLegendBox(QPainter& painter, int centreX, int top, std::span<const LegendEntry> entries);

// The 0-2 km helicity panel's strong (yellow) and violent (red) tornadoes
// and their legend, centred over the panel. The 36 violent ones go last, so
// that none of them is hidden; the three parts are for a chart that draws
// lines between the two groups.
void drawTornadoHelicityData(QPainter& painter, const CapePanel& panel, int legendTop);
void drawStrongTornadoes(QPainter& painter, const CapePanel& panel);
void drawViolentTornadoes(QPainter& painter, const CapePanel& panel);
void drawTornadoLegend(QPainter& painter, const CapePanel& panel, int legendTop);

// A light-grey line centred at the bottom of the picture.
void drawCreditLine(QPainter& painter, int pictureWidth, int baselineY, const QString& text);

}  // namespace ventolux::guidance
