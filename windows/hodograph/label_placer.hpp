#pragma once
// Places short labels beside their points so that a label never covers
// another label, a marker or a dot, and stays inside the picture: each label
// tries sixteen directions around its point at five distances, nearest
// first, and takes the free place that crosses fewest lines. A label set
// farther than a line's height from its point gets a leader line to it; a
// label with no free place is not placed (the caller names it).

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace ventolux {

struct LabelPlacement {
    QRectF rect;
    std::optional<QLineF> leader;  // from the point to the label's edge
};

class LabelPlacer {
public:
    // Labels stay inside `bounds`.
    explicit LabelPlacer(const QRectF& bounds);

    // Something drawn that no label may cover.
    void addObstacle(const QRectF& rect);
    // A line that labels avoid crossing where they can.
    void addLine(const QLineF& line);

    // The place of a label of `size` beside `anchor`, at least `gap` pixels
    // from it; `preferred` (a unit-length direction, or null) is tried first
    // at each distance. The label becomes an obstacle for the labels after it.
    std::optional<LabelPlacement> place(const QPointF& anchor, const QSizeF& size, double gap,
                                        const QPointF& preferred = {});

    // The first of `candidates` that is free, crossing fewest lines; it
    // becomes an obstacle.
    std::optional<QRectF> placeAmong(const QList<QRectF>& candidates);

    // Inside the bounds and covering no obstacle.
    bool isFree(const QRectF& rect) const;
    // How many of the lines the rectangle crosses.
    int crossings(const QRectF& candidate) const;

private:
    QRectF m_bounds;
    QList<QRectF> m_rects;
    QList<QLineF> m_lines;
};

}  // namespace ventolux
