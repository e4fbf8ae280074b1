#include "help_window.hpp"

#include <QPainter>
#include <QPushButton>

#include "colours.hpp"
#include "fonts.hpp"
#include "program_settings.hpp"
#include "widget_kit.hpp"
#include "window_look.hpp"

namespace ventolux {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, fixedWindowFlags()), picture_(":/pictures/tornado.png") {
    setObjectName("help");
    setWindowTitle("The Ventolux-Help");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(242, 360);

    const QFont bold = msSansSerif(9.75, true);
    makeLabel(this, "Label1", "The Ventolux", QRect(16, 8, 217, 33), msSansSerif(13.5, true, true));
    makeLabel(this, "Label2", "Version 1.0   8/2000", QRect(48, 40, 145, 25), bold, colours::DARK_GREY);
    makeLabel(this, "Label3", QString::fromUtf8(AUTHOR_LINE), QRect(32, 72, 193, 25), bold, colours::DARK_GREY);
    makeLabel(this, "Label4", QString::fromUtf8(CONTACT_ADDRESS), QRect(48, 104, 137, 25), msSansSerif(8.25, true),
              colours::BLUE);

    QPushButton* information = makeButton(this, "Command1", "Information", QRect(8, 328, 105, 25), bold);
    QPushButton* close = makeButton(this, "Command2", "Close", QRect(176, 328, 57, 25), bold);
    setTabOrder(information, close);

    connect(information, &QPushButton::clicked, this, &HelpWindow::informationRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void HelpWindow::paintEvent(QPaintEvent*) {
    // Unscaled from the top-left corner; the picture is wider and taller than
    // the client area, so its right and bottom edges are cut off.
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace ventolux
