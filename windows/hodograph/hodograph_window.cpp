#include "hodograph_window.hpp"

#include <QComboBox>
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
#include "pictures/sounding_hodograph.hpp"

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

// One line of text that never asks for more width than it gets: a long text
// is cut short with an ellipsis, and the whole of it is its tooltip.
class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(0);
    }
    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        fit();
    }
    const QString& fullText() const { return full_; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(0, contentsRect().width()))); }
    QString full_;
};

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
    status_ = new StatusLine(this);
    status_->setObjectName(QStringLiteral("status"));

    // Save writes the picture as shown, or at one of the usual sizes.
    saveSize_ = new QComboBox(this);
    saveSize_->setObjectName(QStringLiteral("saveSize"));
    saveSize_->setToolTip(QStringLiteral("The size of the saved picture"));
    saveSize_->addItem(QStringLiteral("As shown"), QSize());
    for (const QSize size :
         {HODOGRAPH_PICTURE_SIZE, QSize(1000, 1000), QSize(1600, 1200), QSize(2000, 1200), QSize(3000, 3000)})
        saveSize_->addItem(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()), size);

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
    buttons->addWidget(saveSize_);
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

void HodographWindow::setSoundingSource(SoundingSource source) {
    soundingSource_ = std::move(source);
    refresh();
}

void HodographWindow::refresh() {
    const WindProfile typed = profileFromChain(category_, fieldTexts_());
    const SoundingAnalysis* sounding = soundingSource_ ? soundingSource_() : nullptr;
    geometry_ = sounding && !sounding->refusal ? soundingHodograph(*sounding, &typed) : hodographGeometry(typed);
    const bool whole = geometry_.leftOut.empty();
    leftOut_->setText(whole ? QStringLiteral("Every level and both storms are drawn.") : leftOutLine(geometry_));
    // Neutral ink when all is drawn; red only when something is left out.
    QPalette palette = this->palette();
    if (!whole) palette.setColor(QPalette::WindowText, colours::ERROR_RED);
    leftOut_->setPalette(palette);
    view_->update();
}

void HodographWindow::present() {
    // Chosen again from Tools: back from the task bar, at the state it had.
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QSize HodographWindow::savedPictureSize() const {
    const QSize chosen = saveSize_->currentData().toSize();
    return chosen.isValid() ? chosen : view_->size();
}

void HodographWindow::showMessage(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

void HodographWindow::savePicture() {
    const std::optional<QString> path =
        askSavePath(this, QStringLiteral("Save the hodograph as PNG"), QStringLiteral("PNG pictures (*.png)"),
                    QStringLiteral("png"), PICTURE_FILE_NAME);
    if (!path) return;
    const QString name = QDir::toNativeSeparators(*path);
    if (const auto failure = savePng(*path, renderHodograph(geometry_, savedPictureSize()))) {
        status_->setFullText({});
        showMessage(QMessageBox::Warning, QStringLiteral("%1 could not be saved: %2").arg(name, *failure));
        return;
    }
    status_->setFullText(QStringLiteral("Saved to %1").arg(name));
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
