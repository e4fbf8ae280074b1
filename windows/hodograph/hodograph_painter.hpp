#pragma once
// Draws a hodograph's geometry with QPainter: axes, speed rings, the helicity
// triangles of Storm 1, the trace coloured by layer with its level labels and
// layer-top ticks, the storm motions, the Bunkers movers and the mean wind,
// a legend and a line of key figures.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include "pictures/hodograph_geometry.hpp"

class QPainter;

namespace ventolux {

// The picture's size when none is asked for: a square plot over the legend.
inline constexpr QSize HODOGRAPH_PICTURE_SIZE{720, 800};

// The ink of the line naming points not drawn, in the picture and the window.
inline constexpr QColor LEFT_OUT_INK(170, 20, 20);

// The trace's colour of a layer, also the legend's.
QColor layerColour(ShearLayer layer);

// "Low Elevation", "Mid Elevation", "High Elevation".
QString elevationTitle(ElevationCategory category);

// The line under the legend: "0-6 km shear 51 kt   Storm 1 SRH 26 m²/s²
// 0-6 km mean wind 270/28 kt", a dash for what cannot be computed.
QString keyFiguresLine(const HodographFigures& figures);

// "Not drawn (text not a number): 700 mb, Storm 2", or empty.
QString leftOutLine(const HodographGeometry& geometry);

// Paints the whole picture into `area` (device pixels of the painter). The
// legend ends with the line of points not drawn unless the caller says
// that itself (the window, in a label of its own).
void paintHodograph(QPainter& painter, const QRectF& area, const HodographGeometry& geometry,
                    bool withLeftOutLine = true);

// The picture as an image of `size`, white background.
QImage renderHodograph(const HodographGeometry& geometry, const QSize& size = HODOGRAPH_PICTURE_SIZE);

}  // namespace ventolux
