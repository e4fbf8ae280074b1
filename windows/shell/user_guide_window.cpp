#include "user_guide_window.hpp"

#include <QFile>
#include <QPushButton>
#include <QTextBrowser>

#include "colours.hpp"
#include "fonts.hpp"
#include "widget_kit.hpp"
#include "window_look.hpp"

namespace ventolux {

namespace {

QString guideText() {
    QFile file(QStringLiteral(":/texts/user_guide.html"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("The user guide is missing from this build.");
    return QString::fromUtf8(file.readAll());
}

}  // namespace

UserGuideWindow::UserGuideWindow(QWidget* parent) : QWidget(parent, fixedWindowFlags()) {
    setObjectName("guide");
    setWindowTitle("The Ventolux-User Guide");
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(defaultWindowFont());
    placeClientArea(this, QRect(200, 60, 560, 520));
    setBackground(this, colours::LIGHT_GREY);

    auto* text = new QTextBrowser(this);
    text->setObjectName("guideText");
    text->setGeometry(8, 8, 544, 464);
    text->setFont(msSansSerif(9.75));
    text->setOpenLinks(false);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHtml(guideText());

    QPushButton* close = makeButton(this, "close", "Close", QRect(240, 484, 81, 25), msSansSerif(9.75, true));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(text, close);
    close->setFocus();
}

}  // namespace ventolux
