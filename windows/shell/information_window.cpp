#include "information_window.hpp"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include "option_button.hpp"

#include "fonts.hpp"
#include "information_texts.hpp"
#include "program_settings.hpp"
#include "window_look.hpp"

namespace {

constexpr int CLIENT_WIDTH = 378;
constexpr int CLIENT_HEIGHT = 488;

// The face of the menu entry whose caption is empty: a small "hide" bar, so
// the entry can be seen and clicked while its text stays empty.
QIcon hideSymbol() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(3, 11, 10, 3), QColor(0, 0, 0));
    return QIcon(pixmap);
}

QRadioButton* makeOption(QWidget* frame, const char* name, const char* caption, int top, const QColor& background) {
    auto* option = new OptionButton(caption, frame);
    option->setObjectName(name);
    option->setGeometry(16, top, 329, 41);
    option->setFont(ventolux::msSansSerif(9.75, true));
    ventolux::setBackground(option, background);
    return option;
}

}  // namespace

InformationWindow::InformationWindow(QWidget* parent) : QMainWindow(parent, ventolux::fixedWindowFlags()) {
    setObjectName("information");
    setWindowTitle("The Ventolux-Information");
    setAttribute(Qt::WA_DeleteOnClose);

    // The menu bar lies above the 378 x 488 client area, as the layout was drawn.
    QAction* exitEntry = menuBar()->addAction(hideSymbol(), QString());
    exitEntry->setObjectName("mnuExit");
    exitEntry->setToolTip("Hide");
    connect(exitEntry, &QAction::triggered, this, &QWidget::hide);

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    ventolux::setBackground(client, QColor(192, 192, 192));
    setCentralWidget(client);

    auto* frame = new QGroupBox("Information on ...", client);
    frame->setObjectName("Frame1");
    frame->setGeometry(8, 0, 361, 121);
    frame->setFont(ventolux::msSansSerif(9.75, true));
    QRadioButton* windLevels =
        makeOption(frame, "Option1", "Wind Levels Used / Shear Calculations", 24, QColor(192, 255, 255));
    QRadioButton* programCode = makeOption(frame, "Option3", "Program Code", 64, QColor(0, 255, 255));

    text1_ = new QPlainTextEdit(client);
    text1_->setObjectName("Text1");
    text1_->setGeometry(8, 136, 361, 313);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setFont(ventolux::defaultWindowFont());

    auto* close = new QPushButton("Close", client);
    close->setObjectName("Command1");
    close->setGeometry(144, 456, 81, 25);
    close->setFont(ventolux::msSansSerif(9.75, true));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(frame, windLevels);
    setTabOrder(windLevels, programCode);
    setTabOrder(programCode, text1_);
    setTabOrder(text1_, close);

    const QString windLevelText = ventolux::joinWithCrLf(ventolux::windLevelLines());
    const QString programCodeText =
        ventolux::joinWithCrLf(ventolux::programCodeLines(QString::fromUtf8(ventolux::CONTACT_ADDRESS)));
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
