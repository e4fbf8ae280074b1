#include "guidance_window.hpp"

#include <QPainter>

namespace ventolux::guidance {

GuidanceWindow::GuidanceWindow(const QColor& background, QImage backgroundPicture)
    : backgroundPicture_(std::move(backgroundPicture)) {
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void GuidanceWindow::paintEvent(QPaintEvent*) {
    if (backgroundPicture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), backgroundPicture_);  // unscaled; what passes the edges is cut
}

}  // namespace ventolux::guidance
