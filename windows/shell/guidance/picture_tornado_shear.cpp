// Two panels over CAPE: the 0-2 km shear of 242 tornado events with the
// lower edge of their cloud, and the 0-2 km helicity of violent and strong
// tornadoes.

#include "cape_panels.hpp"
#include "chart_painting.hpp"
#include "guidance_pictures.hpp"

#include <QPainter>

#include <array>

namespace ventolux::guidance {

QImage tornadoShearPicture() {
    QImage image = blankPicture(412, 309, storm_chart::BACKGROUND);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const CapePanel shear{31, 70, 183, 239, 3.0, 27.0, 4.0, 26.0, 2.0, {QStringLiteral("Shear")}, 8.0};
    drawCapePanel(painter, shear);
    drawDots(painter, shear, generateCloud(tornadoShearCloud()), storm_chart::GREEN_DOT);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::white, 1.5));
    drawDataCurve(painter, monotoneCurve(tornadoShearLowerEdge(), 16), shear.cape(), shear.value());
    painter.restore();
    drawCapePanelFrame(painter, shear);
    const std::array<LegendEntry, 1> legend{{{storm_chart::GREEN_DOT, QStringLiteral("= 242 Tornado Events")}}};
    drawLegendBox(painter, (shear.left + shear.right) / 2, 38, legend);

    const CapePanel helicity{238,    70,  390,    239,   0.0,
                             1150.0, 0.0, 1100.0, 100.0, {QStringLiteral("0-2 km"), QStringLiteral("Helicity")},
                             195.0};
    drawCapePanel(painter, helicity);
    drawTornadoHelicityData(painter, helicity, 24);
    drawCapePanelFrame(painter, helicity);

    drawCreditLine(painter, image.width(), 303, QStringLiteral("Modified from Johns, Davies and Leftwich: 1993"));
    return image;
}

}  // namespace ventolux::guidance
