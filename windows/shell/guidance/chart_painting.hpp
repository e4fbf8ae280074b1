#pragma once
// Small drawing helpers shared by the guidance pictures.

#include "chart_geometry.hpp"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPointF;

namespace ventolux::guidance {

// A picture of the given size filled with `background`, ready to paint on.
QImage blankPicture(int width, int height, const QColor& background);

// The sans-serif face at a pixel size, antialiased.
QFont chartFont(int pixels, bool bold = false);

// A one-pixel outline whose lines run along the given pixel columns and
// rows (both ends included).
void drawOutline(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour);

// Text placed by an anchor point: `alignment` says which side of the text
// touches the anchor (Qt::AlignRight | Qt::AlignVCenter: the text ends at
// the anchor, centred on it vertically).
void drawAnchoredText(QPainter& painter, const QPointF& anchor, Qt::Alignment alignment, const QString& text);

// Text turned a quarter turn anticlockwise (read bottom to top), centred on
// `centre`.
void drawUpwardText(QPainter& painter, const QPointF& centre, const QString& text);

// A polyline through data points mapped by the two scales.
void drawDataCurve(QPainter& painter, std::span<const ScatterPoint> points, const Scale& x, const Scale& y);

}  // namespace ventolux::guidance
