#include "help_window.hpp"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "fonts.hpp"
#include "program_settings.hpp"
#include "window_look.hpp"

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, ventolux::fixedWindowFlags()), picture_(":/pictures/tornado.png") {
    setObjectName("help");
    setWindowTitle("The Ventolux-Help");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(242, 360);

    const QColor darkGrey(64, 64, 64);
    ventolux::makeLabel(this, "Label1", "The Ventolux", QRect(16, 8, 217, 33), ventolux::msSansSerif(13.5, true, true));
    QLabel* version = ventolux::makeLabel(this, "Label2", "Version 1.0   8/2000", QRect(48, 40, 145, 25),
                                          ventolux::msSansSerif(9.75, true));
    ventolux::setTextColour(version, darkGrey);
    QLabel* author = ventolux::makeLabel(this, "Label3", QString::fromUtf8(ventolux::AUTHOR_LINE),
                                         QRect(32, 72, 193, 25), ventolux::msSansSerif(9.75, true));
    ventolux::setTextColour(author, darkGrey);
    QLabel* contact = ventolux::makeLabel(this, "Label4", QString::fromUtf8(ventolux::CONTACT_ADDRESS),
                                          QRect(48, 104, 137, 25), ventolux::msSansSerif(8.25, true));
    ventolux::setTextColour(contact, QColor(0, 0, 255));

    auto makeButton = [this](const char* name, const char* caption, const QRect& rect) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(rect);
        button->setFont(ventolux::msSansSerif(9.75, true));
        return button;
    };
    QPushButton* information = makeButton("Command1", "Information", QRect(8, 328, 105, 25));
    QPushButton* close = makeButton("Command2", "Close", QRect(176, 328, 57, 25));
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
