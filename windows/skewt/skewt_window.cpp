/*
 * Shows one sounding's Skew-T in its own window and lets the user choose the parcel, save a PNG or
 * print. A callback supplies the loaded analysis, and refresh() copies it into the window and sets
 * the page, buttons and status to match. Painting, saving and printing all read that copy and the
 * current parcel, so they describe the same diagram. A new load shows only after refresh() has run
 * again.
 */
#include "skewt_window.hpp"

#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "file_dialog.hpp"
#include "fonts.hpp"
#include "hodograph_output.hpp"
#include "hodograph_painter.hpp"
#include "skewt_painter.hpp"

namespace ventolux {

namespace {

const QString PICTURE_FILE_NAME = QStringLiteral("skewt.png");

const QString NO_SOUNDING_TEXT = QStringLiteral(
    "No sounding is loaded in this calculator window.\n\n"
    "Load one in the calculator with File > Open sounding..., File > Paste sounding, "
    "or by dropping a sounding file on the window. The diagram follows each new load.");

// The three parcels, in the order of their option buttons.
const struct {
    ParcelKind kind;
    const char* objectName;
    // The letter after & is the Alt shortcut: S, L and M. ML uses its L because MU takes the M.
    const char* caption;
} PARCELS[] = {
    {ParcelKind::SurfaceBased, "parcelSB", "&SB"},
    {ParcelKind::MixedLayer, "parcelML", "M&L"},
    {ParcelKind::MostUnstable, "parcelMU", "&MU"},
};

}  // namespace

// The diagram itself, painted at whatever size the window gives it.
class SkewTView : public QWidget {
public:
    SkewTView(const SkewTWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
        setObjectName(QStringLiteral("picture"));
        setMinimumSize(420, 420);
        // Qt then skips clearing the background, so paintEvent has to cover the whole rectangle
        // itself, with plain white when there is no sounding.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return {640, 640}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (window_.sounding())
            paintSkewT(painter, QRectF(rect()), *window_.sounding(), window_.parcel());
        else
            painter.fillRect(rect(), Qt::white);
    }

private:
    // Read afresh at each paint, so a change in the window needs only an update() here.
    const SkewTWindow& window_;
};

SkewTWindow::SkewTWindow(ElevationCategory category, LoadedSounding sounding, PrinterFactory printerFactory,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), loadedSounding_(std::move(sounding)), printerFactory_(std::move(printerFactory)) {
    // "skewtl", "skewtm", "skewth": the calculator's suffix, as its controls have.
    setObjectName(QStringLiteral("skewt") + QLatin1Char(categoryName(category)[0]));
    setWindowTitle(QStringLiteral("The Ventolux-Skew-T (%1)").arg(elevationTitle(category)));
    setFont(defaultWindowFont());

    // The window is passed separately from the parent because the page stack becomes the view's
    // parent when the page is added.
    view_ = new SkewTView(*this, this);
    noSounding_ = new QLabel(NO_SOUNDING_TEXT, this);
    noSounding_->setObjectName(QStringLiteral("noSounding"));
    noSounding_->setTextFormat(Qt::PlainText);
    noSounding_->setWordWrap(true);
    noSounding_->setAlignment(Qt::AlignCenter);
    noSounding_->setMargin(40);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(noSounding_);
    pages_->addWidget(view_);

    auto* parcels = new QButtonGroup(this);
    auto* parcelRow = new QHBoxLayout;
    auto* parcelCaption = new QLabel(QStringLiteral("Parcel:"), this);
    parcelRow->addWidget(parcelCaption);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(PARCELS[i].caption), this);
        button->setObjectName(QString::fromLatin1(PARCELS[i].objectName));
        button->setToolTip(parcelDescription(PARCELS[i].kind) + QStringLiteral(" parcel"));
        parcels->addButton(button, i);
        parcelRow->addWidget(button);
        parcelButtons_[i] = button;
    }
    parcelButtons_[0]->setChecked(true);
    // idClicked reports user clicks only, so the setChecked above does not reach chooseParcel;
    // parcel_ must already start as the kind of button 0.
    connect(parcels, &QButtonGroup::idClicked, this, [this](int id) { chooseParcel(PARCELS[id].kind); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    // Plain text keeps a file path containing markup characters readable as typed.
    status_->setTextFormat(Qt::PlainText);
    save_ = new QPushButton(QStringLiteral("Save as PNG..."), this);
    save_->setObjectName(QStringLiteral("savePicture"));
    save_->setAutoDefault(false);
    print_ = new QPushButton(QStringLiteral("Print"), this);
    print_->setObjectName(QStringLiteral("printPicture"));
    print_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &SkewTWindow::savePicture);
    connect(print_, &QPushButton::clicked, this, &SkewTWindow::printPicture);

    parcelRow->addSpacing(16);
    parcelRow->addWidget(status_, 1);
    parcelRow->addWidget(save_);
    parcelRow->addWidget(print_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(parcelRow);

    // Must come after all widgets exist, since it touches the pages, buttons, status and view.
    refresh();
    // Square, as large as a 768-pixel-high screen allows with the window's frame.
    resize(QSize(640, 690));
}

SkewTWindow::~SkewTWindow() = default;

// An empty callback and a null result both mean no sounding. Otherwise the analysis is copied, so
// the window does not depend on the pointer afterwards.
void SkewTWindow::refresh() {
    const SoundingAnalysis* loaded = loadedSounding_ ? loadedSounding_() : nullptr;
    if (loaded != nullptr)
        sounding_ = *loaded;
    else
        sounding_.reset();
    const bool shown = sounding_.has_value();
    // The cast gives both branches a common type, as neither widget class converts to the other.
    pages_->setCurrentWidget(shown ? static_cast<QWidget*>(view_) : noSounding_);
    save_->setEnabled(shown);
    print_->setEnabled(shown);
    for (QRadioButton* button : parcelButtons_) button->setEnabled(shown);
    // A "Saved to" message would refer to the previous diagram.
    status_->clear();
    view_->update();
}

void SkewTWindow::chooseParcel(ParcelKind kind) {
    parcel_ = kind;
    view_->update();
}

void SkewTWindow::showMessage(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

// Renders afresh at the default 800 by 800 pixels, whatever the window's size, with the parcel
// chosen on screen.
void SkewTWindow::savePicture() {
    if (!sounding_) return;
    const std::optional<QString> path =
        askSavePath(this, QStringLiteral("Save the Skew-T as PNG"), QStringLiteral("PNG pictures (*.png)"),
                    QStringLiteral("png"), PICTURE_FILE_NAME);
    if (!path) return;
    const QString name = QDir::toNativeSeparators(*path);
    if (const auto failure = savePng(*path, renderSkewT(*sounding_, parcel_))) {
        status_->clear();
        // The two-argument arg() fills both places in one pass, so a file name such as "a%2.png"
        // is not itself substituted.
        showMessage(QMessageBox::Warning, QStringLiteral("%1 could not be saved: %2").arg(name, *failure));
        return;
    }
    status_->setText(QStringLiteral("Saved to %1").arg(name));
}

// A missing factory and a factory returning null give the same message. The printer lives until
// this method returns, and success is silent.
void SkewTWindow::printPicture() {
    if (!sounding_) return;
    const std::unique_ptr<QPrinter> printer = printerFactory_ ? printerFactory_() : nullptr;
    if (!printer) {
        showMessage(QMessageBox::Warning, QStringLiteral("No printer is available. Nothing was printed."));
        return;
    }
    if (const auto failure = printSkewT(*printer, *sounding_, parcel_))
        showMessage(QMessageBox::Warning, QStringLiteral("Printing failed: %1").arg(*failure));
}

}  // namespace ventolux
