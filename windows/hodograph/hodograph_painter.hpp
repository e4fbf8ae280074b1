#pragma once
// Draws a hodograph's geometry with QPainter: the helicity area of Storm 1,
// axes and speed rings, the trace coloured by layer with its level labels and
// layer-top ticks, the storm motions, the Bunkers movers with their values,
// the 0-6 km mean wind, a title with north and east marked, and a legend
// that keys every line, area and marker and gives the key figures.
//
// The picture is laid out first (layoutHodograph: the plot, every label's
// rectangle, every marker and dot, the legend's entries) and painted from
// that layout, so that a test can read where everything went.

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "pictures/hodograph_geometry.hpp"

class QPainter;

namespace ventolux {

// The picture's size when none is asked for: a square plot over the legend.
inline constexpr QSize HODOGRAPH_PICTURE_SIZE{720, 800};
// The smallest picture whose legend is shown whole.
inline constexpr QSize SMALLEST_HODOGRAPH_SIZE{320, 320};

// The trace's colour of a layer, also the legend's.
QColor layerColour(ShearLayer layer);

// "Low Elevation", "Mid Elevation", "High Elevation".
QString elevationTitle(ElevationCategory category);

// The key figures, one text each: "0-6 km shear 51 kt", "Storm 1 0-3 km SRH
// 26 m²/s²", "0-6 km mean wind 270/28 kt", a dash for what cannot be computed;
// a sounding adds its critical angle.
QStringList keyFigures(const HodographGeometry& geometry);

// "Not drawn (text not a number): 700 mb, Storm 2", or empty.
QString leftOutLine(const HodographGeometry& geometry);

// What the legend shows before its text.
enum class LegendSwatch { None, Line, Area, Tick, Dot, Disc, Diamond, Square, Ring, Inflow };

struct HodographLayout {
    struct Label {
        QRectF rect;
        QString text;
        QColor ink;
        bool small = false;
        std::optional<QLineF> leader;
    };
    struct LegendEntry {
        LegendSwatch swatch = LegendSwatch::None;
        QColor colour;  // the swatch's
        QString text;
        QColor ink;
        QRectF swatchRect;
        QRectF textRect;  // the text as drawn, elided to fit when it must
        QString shownText;
    };
    struct Marker {
        LegendSwatch kind = LegendSwatch::Dot;
        QPointF centre;
        double radius = 0.0;
        QColor colour;
        QString number;  // a storm's disc
        QPointF beyond;  // null, or the way to a point outside the plot, whose marker is at the edge
        QPointF point;   // where its wind lies, outside the plot when `beyond` is set
    };

    QRectF area;
    QRectF plot;
    HodographFrame frame;
    double unit = 1.0;
    double textPixels = 13.0;
    double smallPixels = 11.0;
    double legendPixels = 13.0;
    QRectF titleRect;
    QString title;
    QRectF compassRect;
    QList<Label> labels;        // every label placed in the plot, ring labels included
    QList<Marker> markers;      // storms, movers, mean wind, calculator levels, in drawing order
    QList<QRectF> markerRects;  // the markers' and ticks' rectangles
    QList<QRectF> dotRects;     // the levels' dots
    // The helicity triangles and the storm-relative inflow lines as drawn: a
    // storm or mover beyond the plot is their corner at its edge marker, so
    // they end at the marker instead of running off the plot.
    QList<QPolygonF> helicityTriangles;  // in the geometry's order
    QList<QLineF> inflowLines;           // to the inflow layer's bottom, then its top
    QStringList labelsLeftOut;           // labels with no free place, named in the legend
    QList<LegendEntry> legend;
    QRectF legendRect;
};

// Where everything of the picture goes in `area`. The legend ends with the
// line of points not drawn unless the caller says that itself (the window,
// in a label of its own).
HodographLayout layoutHodograph(const QRectF& area, const HodographGeometry& geometry, bool withLeftOutLine = true);

// Paints the whole picture into `area` (device pixels of the painter).
void paintHodograph(QPainter& painter, const QRectF& area, const HodographGeometry& geometry,
                    bool withLeftOutLine = true);
void paintHodograph(QPainter& painter, const HodographLayout& layout, const HodographGeometry& geometry);

// The picture as an image of `size`, white background.
QImage renderHodograph(const HodographGeometry& geometry, const QSize& size = HODOGRAPH_PICTURE_SIZE);

}  // namespace ventolux
