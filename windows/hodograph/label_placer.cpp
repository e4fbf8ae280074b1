#include "label_placer.hpp"

#include <cmath>
#include <limits>

namespace ventolux {

namespace {

// Covering a label or marker is far worse than crossing a line, which is far
// worse than leaving the picture; a place's cost adds them up.
constexpr double RECT_WEIGHT = 1.0;
constexpr double LINE_WEIGHT = 40.0;
constexpr double OUTSIDE_WEIGHT = 4.0;
// A place that is not the preferred one costs a little, so that ties keep it.
constexpr double DETOUR_COST = 0.5;

double overlapArea(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.isEmpty() ? 0.0 : common.width() * common.height();
}

bool lineCrosses(const QLineF& line, const QRectF& rect) {
    if (rect.contains(line.p1()) || rect.contains(line.p2())) return true;
    const QLineF edges[4] = {{rect.topLeft(), rect.topRight()},
                             {rect.topRight(), rect.bottomRight()},
                             {rect.bottomRight(), rect.bottomLeft()},
                             {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF& edge : edges) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    }
    return false;
}

// The rectangle of `size` beside `anchor` in direction `d`: its near edge
// (or corner, for a diagonal) `gap` along d from the anchor, centred across d.
QRectF besideAnchor(const QPointF& anchor, const QSizeF& size, double gap, const QPointF& d) {
    const auto start = [gap](double a, double along, double length) {
        if (along > 1e-9) return a + gap * along;
        if (along < -1e-9) return a + gap * along - length;
        return a - length / 2.0;
    };
    return {QPointF(start(anchor.x(), d.x(), size.width()), start(anchor.y(), d.y(), size.height())), size};
}

}  // namespace

LabelPlacer::LabelPlacer(const QRectF& bounds) : m_bounds(bounds) {}

void LabelPlacer::addObstacle(const QRectF& rect) { m_rects.append(rect); }

void LabelPlacer::addLine(const QLineF& line) { m_lines.append(line); }

double LabelPlacer::cost(const QRectF& candidate) const {
    double total = 0.0;
    for (const QRectF& rect : m_rects) total += RECT_WEIGHT * overlapArea(candidate, rect);
    for (const QLineF& line : m_lines) {
        if (lineCrosses(line, candidate)) total += LINE_WEIGHT;
    }
    const double inside = overlapArea(candidate, m_bounds);
    total += OUTSIDE_WEIGHT * (candidate.width() * candidate.height() - inside);
    return total;
}

QRectF LabelPlacer::place(const QPointF& anchor, const QSizeF& size, double gap, const QPointF& preferred) {
    // Eight directions around the anchor, right first, then counter-clockwise on screen.
    QList<QPointF> directions;
    if (!preferred.isNull()) directions.append(preferred);
    const double diagonal = std::sqrt(0.5);
    for (const QPointF d : {QPointF(1, 0), QPointF(diagonal, -diagonal), QPointF(0, -1), QPointF(-diagonal, -diagonal),
                            QPointF(-1, 0), QPointF(-diagonal, diagonal), QPointF(0, 1), QPointF(diagonal, diagonal)})
        directions.append(d);

    QRectF best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < directions.size(); ++i) {
        const QRectF candidate = besideAnchor(anchor, size, gap, directions[i]);
        const double c = cost(candidate) + (i == 0 ? 0.0 : DETOUR_COST);
        if (c < bestCost) {
            bestCost = c;
            best = candidate;
        }
    }
    m_rects.append(best);
    return best;
}

}  // namespace ventolux
