#include "label_placer.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace ventolux {

namespace {

// Rectangles that only touch along an edge do not cover each other.
constexpr double TOUCH = 0.01;
constexpr int DIRECTIONS = 16;
// The distances beyond the gap, in label heights: the first ring needs no leader.
constexpr double DISTANCES[] = {0.0, 0.9, 1.9, 3.1, 4.6};
constexpr double LEADER_FROM = 0.5;  // in label heights
// One more line crossed costs as much as two steps farther out.
constexpr double CROSSING_COST = 2.0;
constexpr double DETOUR_COST = 0.25;

bool covers(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() - TOUCH && b.left() < a.right() - TOUCH && a.top() < b.bottom() - TOUCH &&
           b.top() < a.bottom() - TOUCH;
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
    const QPointF centre = anchor + d * gap;
    // Out from the centre along d until the rectangle clears the point.
    const double halfW = size.width() / 2.0;
    const double halfH = size.height() / 2.0;
    const double ax = std::abs(d.x()) > 1e-9 ? halfW / std::abs(d.x()) : std::numeric_limits<double>::infinity();
    const double ay = std::abs(d.y()) > 1e-9 ? halfH / std::abs(d.y()) : std::numeric_limits<double>::infinity();
    const double out = std::min(ax, ay);
    const QPointF middle = centre + d * out;
    return {middle - QPointF(halfW, halfH), size};
}

QPointF nearestOn(const QRectF& rect, const QPointF& p) {
    return {std::clamp(p.x(), rect.left(), rect.right()), std::clamp(p.y(), rect.top(), rect.bottom())};
}

}  // namespace

LabelPlacer::LabelPlacer(const QRectF& bounds) : m_bounds(bounds) {}

void LabelPlacer::addObstacle(const QRectF& rect) { m_rects.append(rect); }

void LabelPlacer::addLine(const QLineF& line) { m_lines.append(line); }

bool LabelPlacer::isFree(const QRectF& rect) const {
    if (rect.left() < m_bounds.left() || rect.top() < m_bounds.top() || rect.right() > m_bounds.right() ||
        rect.bottom() > m_bounds.bottom())
        return false;
    for (const QRectF& other : m_rects) {
        if (covers(rect, other)) return false;
    }
    return true;
}

int LabelPlacer::crossings(const QRectF& candidate) const {
    int count = 0;
    for (const QLineF& line : m_lines) count += lineCrosses(line, candidate) ? 1 : 0;
    return count;
}

std::optional<LabelPlacement> LabelPlacer::place(const QPointF& anchor, const QSizeF& size, double gap,
                                                 const QPointF& preferred) {
    QList<QPointF> directions;
    if (!preferred.isNull()) directions.append(preferred);
    // Right first, then counter-clockwise on screen.
    for (int k = 0; k < DIRECTIONS; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / DIRECTIONS;
        directions.append(QPointF(std::cos(angle), -std::sin(angle)));
    }
    std::optional<LabelPlacement> best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (int ring = 0; ring < static_cast<int>(std::size(DISTANCES)); ++ring) {
        // A place farther out can only win by crossing fewer lines.
        if (ring > bestCost) break;
        const double distance = gap + DISTANCES[ring] * size.height();
        for (qsizetype i = 0; i < directions.size(); ++i) {
            const QRectF candidate = besideAnchor(anchor, size, distance, directions[i]);
            if (!isFree(candidate)) continue;
            const double cost =
                ring + CROSSING_COST * crossings(candidate) + (i == 0 && !preferred.isNull() ? 0.0 : DETOUR_COST);
            if (cost < bestCost) {
                bestCost = cost;
                best = LabelPlacement{candidate, std::nullopt};
                if (distance - gap > LEADER_FROM * size.height())
                    best->leader = QLineF(anchor + directions[i] * gap * 0.6, nearestOn(candidate, anchor));
            }
        }
    }
    if (!best) return std::nullopt;
    m_rects.append(best->rect);
    if (best->leader) m_lines.append(*best->leader);
    return best;
}

std::optional<QRectF> LabelPlacer::placeAmong(const QList<QRectF>& candidates) {
    std::optional<QRectF> best;
    int fewest = std::numeric_limits<int>::max();
    for (const QRectF& candidate : candidates) {
        if (!isFree(candidate)) continue;
        const int count = crossings(candidate);
        if (count < fewest) {
            fewest = count;
            best = candidate;
            if (count == 0) break;
        }
    }
    if (best) m_rects.append(*best);
    return best;
}

}  // namespace ventolux
