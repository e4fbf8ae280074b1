#pragma once
// Places short labels beside their points so that they cover neither each
// other, nor the markers, nor the trace, nor the picture's edge: each label
// tries eight places around its point and takes the one that covers least.

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ventolux {

class LabelPlacer {
public:
    // Labels stay inside `bounds`.
    explicit LabelPlacer(const QRectF& bounds);

    // Something drawn that labels should not cover.
    void addObstacle(const QRectF& rect);
    void addLine(const QLineF& line);

    // The rectangle of a label of `size` beside `anchor`, at least `gap`
    // pixels from it; `preferred` (a unit-length direction, or null) is
    // tried first. The label becomes an obstacle for the labels after it.
    QRectF place(const QPointF& anchor, const QSizeF& size, double gap, const QPointF& preferred = {});

private:
    double cost(const QRectF& candidate) const;

    QRectF m_bounds;
    QList<QRectF> m_rects;
    QList<QLineF> m_lines;
};

}  // namespace ventolux
