#include "hodograph_window.hpp"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "colours.hpp"
#include "file_dialog.hpp"
#include "fonts.hpp"
#include "hodograph_output.hpp"
#include "hodograph_painter.hpp"

namespace ventolux {

namespace {

const QString PICTURE_FILE_NAME = QStringLiteral("hodograph.png");

// A window's object name carries its calculator's suffix, like the calculator's controls.
QString suffix(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return QStringLiteral("l");
        case ElevationCategory::Mid: return QStringLiteral("m");
        case ElevationCategory::High: break;
    }
    return QStringLiteral("h");
}

}  // namespace

// The picture itself, painted at whatever size the window gives it.
class HodographView : public QWidget {
public:
    HodographView(const HodographGeometry& geometry, QWidget* parent) : QWidget(parent), geometry_(geometry) {
        setObjectName(QStringLiteral("picture"));
        setMinimumSize(360, 400);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return {580, 640}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintHodograph(painter, QRectF(rect()), geometry_, false);  // the window's label names what is not drawn
    }

private:
    const HodographGeometry& geometry_;
};

HodographWindow::HodographWindow(ElevationCategory category, FieldTexts fieldTexts, PrinterFactory printerFactory,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window),
      category_(category),
      fieldTexts_(std::move(fieldTexts)),
      printerFactory_(std::move(printerFactory)) {
    setObjectName(QStringLiteral("hodograph") + suffix(category));
    setWindowTitle(QStringLiteral("The Ventolux-Hodograph (%1)").arg(elevationTitle(category)));
    setFont(defaultWindowFont());

    view_ = new HodographView(geometry_, this);
    leftOut_ = new QLabel(this);
    leftOut_->setObjectName(QStringLiteral("leftOut"));
    leftOut_->setTextFormat(Qt::PlainText);
    leftOut_->setWordWrap(true);
    // Two lines kept free, so that the picture does not jump as points come and go.
    leftOut_->setFixedHeight(2 * leftOut_->fontMetrics().lineSpacing());
    leftOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = leftOut_->palette();
    palette.setColor(QPalette::WindowText, colours::ERROR_RED);
    leftOut_->setPalette(palette);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextFormat(Qt::PlainText);

    auto* save = new QPushButton(QStringLiteral("Save as PNG..."), this);
    save->setObjectName(QStringLiteral("savePicture"));
    save->setAutoDefault(false);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("printPicture"));
    print->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &HodographWindow::savePicture);
    connect(print, &QPushButton::clicked, this, &HodographWindow::printPicture);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(save);
    buttons->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(leftOut_);
    layout->addLayout(buttons);

    refresh();
    // The picture's proportions, as large as a 768-pixel-high screen allows
    // with the window's frame (the default would cut it to two thirds).
    resize(sizeHint().boundedTo(QSize(640, 720)));
}

HodographWindow::~HodographWindow() = default;

void HodographWindow::refresh() {
    geometry_ = hodographGeometry(profileFromChain(category_, fieldTexts_()));
    leftOut_->setText(geometry_.leftOut.empty() ? QStringLiteral("Every level and both storms are drawn.")
                                                : leftOutLine(geometry_));
    view_->update();
}

void HodographWindow::showMessage(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

void HodographWindow::savePicture() {
    QFileDialog dialog(this, QStringLiteral("Save the hodograph as PNG"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("saveDialog"));
    // The program's own dialog, the same on every desktop and under test,
    // that lists the folder without reading its files.
    listFilesWithoutReading(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PNG pictures (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(PICTURE_FILE_NAME);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    const QString path = dialog.selectedFiles().front();
    const QString name = QDir::toNativeSeparators(path);
    if (const auto failure = savePng(path, renderHodograph(geometry_))) {
        status_->clear();
        showMessage(QMessageBox::Warning, QStringLiteral("%1 could not be saved: %2").arg(name, *failure));
        return;
    }
    status_->setText(QStringLiteral("Saved to %1").arg(name));
}

void HodographWindow::printPicture() {
    const std::unique_ptr<QPrinter> printer = printerFactory_ ? printerFactory_() : nullptr;
    if (!printer) {
        showMessage(QMessageBox::Warning, QStringLiteral("No printer is available. Nothing was printed."));
        return;
    }
    if (const auto failure = printHodograph(*printer, geometry_))
        showMessage(QMessageBox::Warning, QStringLiteral("Printing failed: %1").arg(*failure));
}

}  // namespace ventolux
