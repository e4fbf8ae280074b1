#include "chart_painting.hpp"

#include "fonts.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace ventolux::guidance {

QImage blankPicture(int width, int height, const QColor& background) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

QFont chartFont(int pixels, bool bold) {
    QFont font(QString::fromLatin1(SANS_FAMILY));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    return font;
}

void drawOutline(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(right, top, right, bottom);
    painter.restore();
}

void drawAnchoredText(QPainter& painter, const QPointF& anchor, Qt::Alignment alignment, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    double left = anchor.x() - width / 2.0;
    if (alignment & Qt::AlignLeft) left = anchor.x();
    if (alignment & Qt::AlignRight) left = anchor.x() - width;
    double top = anchor.y() - height / 2.0;
    if (alignment & Qt::AlignTop) top = anchor.y();
    if (alignment & Qt::AlignBottom) top = anchor.y() - height;
    // Whole-pixel placement keeps the glyphs sharp.
    painter.drawText(QRectF(std::round(left), std::round(top), width + 1.0, height), Qt::AlignLeft | Qt::AlignTop,
                     text);
}

void drawUpwardText(QPainter& painter, const QPointF& centre, const QString& text) {
    painter.save();
    painter.translate(centre);
    painter.rotate(-90.0);
    drawAnchoredText(painter, QPointF(0, 0), Qt::AlignCenter, text);
    painter.restore();
}

void drawDataCurve(QPainter& painter, std::span<const ScatterPoint> points, const Scale& x, const Scale& y) {
    QPolygonF line;
    for (const ScatterPoint& p : points) line << QPointF(x.at(p.x), y.at(p.y));
    painter.drawPolyline(line);
}

}  // namespace ventolux::guidance
