// 0-2 km helicity against CAPE for violent and strong tornadoes, with the
// energy-helicity index curves EHI = 2.5 and 1.0 (helicity = 160000 EHI / CAPE).

#include "cape_panels.hpp"
#include "chart_painting.hpp"
#include "guidance_pictures.hpp"

#include <QPainter>

#include <algorithm>

namespace ventolux::guidance {

namespace {

constexpr int CURVE_POINTS = 400;
constexpr double LABEL_SPACING = 13.0;  // between the two labels' centres: one text line and a pixel

// The whole line of constant EHI across the panel, from where it enters at
// the top to the right edge.
void drawEhiLine(QPainter& painter, const CapePanel& panel, double ehi) {
    const Scale cape = panel.cape();
    const Scale helicity = panel.value();
    const double capeAtTop = helicityForEhi(ehi, helicity.v1);  // the formula is its own inverse
    drawDataCurve(painter, ehiLine(ehi, capeAtTop, cape.v1, CURVE_POINTS), cape, helicity);
}

}  // namespace

QImage ehiPicture() {
    QImage image = blankPicture(412, 309, storm_chart::BACKGROUND);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const CapePanel panel{129,    70,  281,    239,   0.0,
                          1150.0, 0.0, 1100.0, 100.0, {QStringLiteral("0-2 km"), QStringLiteral("Helicity")},
                          87.0};
    drawCapePanel(painter, panel);

    // The curves go over the strong tornadoes and under the violent ones,
    // the smaller group, which no line may hide.
    drawStrongTornadoes(painter, panel);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(QRect(QPoint(panel.left, panel.top), QPoint(panel.right, panel.bottom)));
    painter.setPen(QPen(Qt::white, 1.5));
    drawEhiLine(painter, panel, 2.5);
    painter.setPen(QPen(storm_chart::CYAN_CURVE, 1.5));
    drawEhiLine(painter, panel, 1.0);
    painter.restore();

    drawViolentTornadoes(painter, panel);
    drawTornadoLegend(painter, panel, 24);
    drawCapePanelFrame(painter, panel);

    // Labels just right of the frame, beside the curves' ends; the ends lie
    // only a few pixels apart, so the labels are pushed apart evenly from
    // their middle until their lines no longer touch.
    const Scale helicity = panel.value();
    const double whiteEndY = helicity.at(helicityForEhi(2.5, panel.cape().v1));
    const double cyanEndY = helicity.at(helicityForEhi(1.0, panel.cape().v1));
    const double middle = (whiteEndY + cyanEndY) / 2.0;
    const double halfSpacing = std::max((cyanEndY - whiteEndY) / 2.0, LABEL_SPACING / 2.0);
    painter.setFont(chartFont(10));
    painter.setPen(Qt::white);
    drawAnchoredText(painter, QPointF(panel.right + 4, middle - halfSpacing), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("EHI = 2.5"));
    painter.setPen(storm_chart::CYAN_CURVE);
    drawAnchoredText(painter, QPointF(panel.right + 4, middle + halfSpacing), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("EHI = 1.0"));

    drawCreditLine(painter, image.width(), 303, QStringLiteral("(Adapted from two studies of 1992)"));
    return image;
}

}  // namespace ventolux::guidance
