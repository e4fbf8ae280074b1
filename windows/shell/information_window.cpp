#include "information_window.hpp"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "colours.hpp"
#include "fonts.hpp"
#include "information_texts.hpp"
#include "program_settings.hpp"
#include "widget_kit.hpp"
#include "window_look.hpp"

namespace ventolux {

namespace {

constexpr int CLIENT_WIDTH = 378;
constexpr int CLIENT_HEIGHT = 488;

// The face of the menu entry whose caption is empty: a small "hide" bar, so
// the entry can be seen and clicked while its text stays empty.
QIcon hideSymbol() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(3, 11, 10, 3), colours::BLACK);
    return QIcon(pixmap);
}

QRadioButton* makeOption(QWidget* frame, const char* name, const char* caption, int top, const QColor& background) {
    QRadioButton* option = makeOptionButton(frame, name, caption, QRect(16, top, 329, 41), background);
    option->setFont(msSansSerif(9.75, true));
    return option;
}

}  // namespace

InformationWindow::InformationWindow(QWidget* parent) : QMainWindow(parent, fixedWindowFlags()) {
    setObjectName("information");
    setWindowTitle("The Ventolux-Information");
    setAttribute(Qt::WA_DeleteOnClose);

    // The menu bar lies above the 378 x 488 client area, which keeps its size.
    QAction* exitEntry = menuBar()->addAction(hideSymbol(), QString());
    exitEntry->setObjectName("mnuExit");
    exitEntry->setToolTip("Hide");
    connect(exitEntry, &QAction::triggered, this, &QWidget::hide);
    showUncaptionedEntryTips(menuBar());

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    setBackground(client, colours::LIGHT_GREY);
    setCentralWidget(client);

    auto* frame = new QGroupBox("Information on ...", client);
    frame->setObjectName("Frame1");
    frame->setGeometry(8, 0, 361, 121);
    frame->setFont(msSansSerif(9.75, true));
    QRadioButton* windLevels =
        makeOption(frame, "Option1", "Wind Levels Used / Shear Calculations", 24, colours::PALE_CYAN);
    QRadioButton* programCode = makeOption(frame, "Option3", "Program Code", 64, colours::CYAN);

    text1_ = new QPlainTextEdit(client);
    text1_->setObjectName("Text1");
    text1_->setGeometry(8, 136, 361, 313);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setFont(defaultWindowFont());

    QPushButton* close = makeButton(client, "Command1", "Close", QRect(144, 456, 81, 25), msSansSerif(9.75, true));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(frame, windLevels);
    setTabOrder(windLevels, programCode);
    setTabOrder(programCode, text1_);
    setTabOrder(text1_, close);

    const QString windLevelText = joinWithCrLf(windLevelLines());
    const QString programCodeText = joinWithCrLf(programCodeLines(QString::fromUtf8(CONTACT_ADDRESS)));
    connect(windLevels, &QRadioButton::clicked, this,
            [this, windLevels, windLevelText] { showLinesIfSelected(windLevels, windLevelText); });
    connect(programCode, &QRadioButton::clicked, this,
            [this, programCode, programCodeText] { showLinesIfSelected(programCode, programCodeText); });

    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height());
}

QString InformationWindow::text() const {
    return text1_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void InformationWindow::showLinesIfSelected(QRadioButton* option, const QString& textWithCrLf) {
    // The box takes CR LF as its line break, so it shows one line per line.
    if (option->isChecked()) text1_->setPlainText(textWithCrLf);
}

}  // namespace ventolux
