// 0-2 km helicity against CAPE for violent and strong tornadoes, with the
// energy-helicity index curves EHI = 2.5 and 1.0 (helicity = 160000 EHI / CAPE).

#include "cape_panels.hpp"
#include "chart_painting.hpp"
#include "guidance_pictures.hpp"

#include <QPainter>

#include <array>

namespace ventolux::guidance {

namespace {
// Knots (CAPE, helicity) of the two curves: on 160000 EHI / CAPE in the upper
// left, flattened towards the right as the diagram draws them; EHI = 1.0
// reaches zero at the panel's right edge.
constexpr std::array<ScatterPoint, 6> EHI_2_5{{{348, 1150}, {500, 800}, {1000, 400}, {2000, 190}, {3000, 130}, {5300, 60}}};
constexpr std::array<ScatterPoint, 7> EHI_1_0{{{139, 1150}, {250, 640}, {500, 310}, {1000, 150}, {2000, 86}, {3000, 60}, {5400, 0}}};
}  // namespace

QImage ehiPicture() {
    QImage image = blankPicture(412, 309, storm_chart::BACKGROUND);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const CapePanel panel{129, 70, 281, 239, 0.0, 1150.0, 0.0, 1100.0, 100.0,
                          {QStringLiteral("0-2 km"), QStringLiteral("Helicity")}, 87.0};
    drawCapePanel(painter, panel);
    drawTornadoHelicityData(painter, panel, 24);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(QRect(QPoint(panel.left, panel.top), QPoint(panel.right, panel.bottom)));
    painter.setPen(QPen(Qt::white, 1.5));
    drawDataCurve(painter, monotoneCurve(EHI_2_5, 24), panel.cape(), panel.value());
    painter.setPen(QPen(storm_chart::CYAN_CURVE, 1.5));
    drawDataCurve(painter, monotoneCurve(EHI_1_0, 24), panel.cape(), panel.value());
    painter.restore();
    drawCapePanelFrame(painter, panel);

    // Labels just right of the frame, at the curves' ends (nudged apart, the
    // ends lie only a few pixels from each other).
    painter.setFont(chartFont(10));
    const double whiteEndY = panel.value().at(EHI_2_5.back().y);
    painter.setPen(Qt::white);
    drawAnchoredText(painter, QPointF(panel.right + 4, whiteEndY - 5), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("EHI = 2.5"));
    painter.setPen(storm_chart::CYAN_CURVE);
    drawAnchoredText(painter, QPointF(panel.right + 4, panel.bottom + 4), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("EHI = 1.0"));

    drawCreditLine(painter, image.width(), 303, QStringLiteral("(Adapted from two studies of 1992)"));
    return image;
}

}  // namespace ventolux::guidance
