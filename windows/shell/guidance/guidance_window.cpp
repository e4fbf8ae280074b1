#include "guidance_window.hpp"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace ventolux::guidance {

GuidanceWindow::GuidanceWindow(const QColor& background, QImage backgroundPicture)
    : backgroundPicture_(std::move(backgroundPicture)) {
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void GuidanceWindow::setPictureToolTip(const QRect& area, const QString& text) {
    pictureArea_ = area;
    pictureToolTip_ = text;
}

// Controls without a tooltip of their own pass the tooltip request on to
// their window, with the position in window coordinates.
bool GuidanceWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !pictureToolTip_.isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (pictureArea_.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), pictureToolTip_, this, pictureArea_);
            return true;
        }
    }
    return QWidget::event(event);
}

void GuidanceWindow::paintEvent(QPaintEvent*) {
    if (backgroundPicture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), backgroundPicture_);  // unscaled; what passes the edges is cut
}

}  // namespace ventolux::guidance
