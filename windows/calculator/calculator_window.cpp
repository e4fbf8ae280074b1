/*
 * Builds a calculator window from its layout record and runs its fields, buttons, menus and focus
 * rules. Field texts, typed or filled by a sounding, go in chain order through profileFromChain to
 * the calculation, which rewrites the fields and appends report lines to a visible list and a
 * hidden one; Print and Save read the hidden list. The hodograph, parameters and Skew-T windows
 * are created on first request and pull their data through callbacks into this window.
 * Construction order matters: the menus need the finished fields and Calculate button, and placing
 * the window needs the finished menu bar.
 */
#include "calculator_window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bunkers_item.hpp"
#include "calculator_layout.hpp"
#include "colours.hpp"
#include "fonts.hpp"
#include "hodograph_window.hpp"
#include "program_settings.hpp"
#include "report/calculate.hpp"
#include "report_output.hpp"
#include "skewt_window.hpp"
#include "sounding_input.hpp"
#include "sounding_parameters_window.hpp"
#include "widget_kit.hpp"
#include "window_look.hpp"

namespace ventolux {

namespace {

const QString MESSAGE_TITLE = QStringLiteral("Oh no!");
const QString PROGRAM_TITLE = QStringLiteral("The Ventolux");
// Each save goes to this one fixed name, without a file dialog, which is why the confirmation
// below recommends renaming.
const QString SAVE_FILE_NAME = QStringLiteral("shear.txt");
const QString SAVE_CONFIRMATION = QStringLiteral(
    "Output sent to shear.txt.  Recommend renaming file.\r\n"
    "Shear.txt will be overwritten on next save.");

QListWidget* addList(QWidget* parent, const QString& name, const QRect& rect, const QFont& font) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    list->setFont(font);
    // Lets Qt measure one row and reuse its size, which holds only while the rows share one font
    // and a single line of text.
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal scroll bar off as well, a line wider than the list is cut at the edge
    // instead of being shortened with an ellipsis.
    list->setTextElideMode(Qt::ElideNone);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A 1-pixel line is a thin yellow widget spanning both end points.
void addLine(QWidget* parent, const DecorativeLine& line) {
    // The end points may come in either order, so the smaller and larger coordinates are sorted
    // out first. QRect built from two corners includes both: Line1, from (200, 408) to (200, 272),
    // becomes 1 pixel wide and 408 - 272 + 1 = 137 high.
    auto* widget = new QWidget(parent);
    widget->setObjectName(line.name);
    const QPoint topLeft(std::min(line.from.x(), line.to.x()), std::min(line.from.y(), line.to.y()));
    const QPoint bottomRight(std::max(line.from.x(), line.to.x()), std::max(line.from.y(), line.to.y()));
    widget->setGeometry(QRect(topLeft, bottomRight));
    setBackground(widget, colours::YELLOW);
}

// Gives nullptr when the system has no default printer, which print() turns into a message.
std::unique_ptr<QPrinter> systemDefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace

CalculatorWindow::CalculatorWindow(ElevationCategory category, QWidget* parent)
    : QMainWindow(parent), layout_(calculatorLayout(category)), printerFactory_(systemDefaultPrinter) {
    // Closing destroys the window, so it must be created with new, and holders of a plain pointer
    // have to drop it when closing() is emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(layout_.windowName);
    setWindowTitle(layout_.title);
    setFont(defaultWindowFont());

    // These three calls depend on their order. buildMenus passes fields_ and calculate_ on to the
    // sounding input and the Bunkers item, and placeWindow measures the menu bar that buildMenus
    // fills.
    buildClientArea();
    buildMenus();
    placeWindow();

    // The signal reports focus changes across the whole program, not just for this window, which
    // lets onFocusWindowChanged know where the user came from.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &CalculatorWindow::onFocusWindowChanged);
}

ElevationCategory CalculatorWindow::category() const { return layout_.category; }

// The pointer belongs to soundings_, so callers should ask again after each load instead of
// keeping it.
const SoundingAnalysis* CalculatorWindow::loadedSounding() const { return soundings_->analysis(); }

// The view borrows the bytes of content without copying them, and the explicit size means that a
// zero byte inside the text does not end it.
void CalculatorWindow::loadSoundingText(const QString& sourceName, const QByteArray& content, int chosen) {
    soundings_->loadText(sourceName, std::string_view(content.constData(), static_cast<std::size_t>(content.size())),
                         chosen);
}

// The hodograph and Skew-T callbacks read printerFactory_ when they print, so a new factory also
// reaches windows that are already open. An empty factory counts as no printer.
void CalculatorWindow::setPrinterFactory(PrinterFactory factory) { printerFactory_ = std::move(factory); }

void CalculatorWindow::buildClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(layout_.clientSize);
    setCentralWidget(client);

    // The widgets below are children of the picture. It starts at (0, 0) in the client area, so
    // the layout's coordinates serve for both.
    const CalculatorPlaces& places = calculatorPlaces();
    QLabel* picture =
        makePicture(client, layout_.pictureName, places.picture, QPixmap(QStringLiteral(":/pictures/clouds.png")));

    const int levels = levelCount(layout_.category);
    const QFont fieldFont = msSansSerif(9.75, true);
    // The loop index is the chain index, and fields_ keeps that order. The Enter key, the
    // calculation, the rewritten values and the focus after an error all address a field by this
    // position.
    for (int i = 0; i < layout_.fieldNames.size(); ++i) {
        auto* field = new QLineEdit(picture);
        field->setObjectName(layout_.fieldNames[i]);
        field->setGeometry(entryFieldRect(i, levels));
        field->setFont(fieldFont);
        // Lifts QLineEdit's default limit of 32767 characters, so that long input is not cut off
        // before the calculation sees it.
        field->setMaxLength(std::numeric_limits<int>::max());
        field->installEventFilter(this);
        // textChanged also fires for text set by the program, unlike textEdited, so rewritten,
        // cleared and loaded values are announced as well.
        connect(field, &QLineEdit::textChanged, this, &CalculatorWindow::fieldsChanged);
        fields_.append(field);
    }

    const QFont headingFont = msSansSerif(12, true);
    const QFont sectionFont = msSansSerif(13.5);
    const auto& labels = levelLabels(layout_.category);
    for (int level = 0; level < levels; ++level) {
        const int index = layout_.levelCaptionIndexes[level];
        // The length is passed along with the pointer, so the label need not end in a zero byte.
        const QString caption = QString::fromLatin1(labels[level].data(), static_cast<qsizetype>(labels[level].size()));
        // The index comes from the layout, not from the row: on low, level 1 has index 6 and is
        // named Label2_6.
        makeLabel(picture, QStringLiteral("Label2_%1").arg(index), caption, levelCaptionRect(level), headingFont,
                  colours::YELLOW);
    }
    for (const FixedCaption& caption : fixedCaptions()) {
        const bool heading = caption.style == CaptionStyle::Heading;
        makeLabel(picture, QStringLiteral("Label2_%1").arg(caption.index), QString::fromLatin1(caption.text),
                  caption.rect, heading ? headingFont : sectionFont, heading ? colours::YELLOW : colours::GREEN);
    }
    makeLabel(picture, QStringLiteral("Label1"), PROGRAM_TITLE, places.programTitle, msSansSerif(18, true),
              colours::WHITE);
    makeLabel(picture, QStringLiteral("version"),
              QStringLiteral("Version 1.0    %1").arg(QString::fromUtf8(VERSION_CREDIT)), versionLabelRect(layout_),
              defaultWindowFont(), colours::WHITE);

    const QFont buttonFont = msSansSerif(12, true);
    calculate_ =
        makeButton(picture, layout_.calculateName, QStringLiteral("Calculate "), places.calculateButton, buttonFont);
    QPushButton* clearAllButton =
        makeButton(picture, layout_.clearAllName, QStringLiteral("Clear all"), places.clearAllButton, buttonFont);
    QPushButton* printButton =
        makeButton(picture, layout_.printName, QStringLiteral("Print "), places.printButton, buttonFont);
    QPushButton* clearButton =
        makeButton(picture, layout_.clearName, QStringLiteral("Clear"), places.clearButton, msSansSerif(9.75, true));
    connect(calculate_, &QPushButton::clicked, this, &CalculatorWindow::calculate);
    connect(clearAllButton, &QPushButton::clicked, this, &CalculatorWindow::clearAll);
    connect(printButton, &QPushButton::clicked, this, &CalculatorWindow::print);
    connect(clearButton, &QPushButton::clicked, this, &CalculatorWindow::clearLists);

    results_ = addList(picture, layout_.resultsListName, places.resultsList, defaultWindowFont());
    fixedWidth_ = addList(picture, layout_.fixedWidthListName, fixedWidthListRect(layout_), courierNew(8.25));
    // This list is storage for the fixed-width report, which fixedWidthLines() reads back. Without
    // hide() it would appear together with its parent.
    fixedWidth_->hide();

    for (const DecorativeLine& line : decorativeLines(layout_)) addLine(picture, line);

    // Tab visits the fields in chain order, then the buttons and the Results list.
    QList<QWidget*> tabOrder(fields_.begin(), fields_.end());
    // The hidden list is left out. Linking neighbours in pairs takes one call fewer than there are
    // widgets: 19 fields and 5 others on low make 23 calls.
    tabOrder << calculate_ << clearAllButton << printButton << clearButton << results_;
    for (int i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

void CalculatorWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // The owner is both the action's parent and the place where it is shown, so the same helper
    // serves the menu bar and the menus. The order of calls is the order of the items.
    const auto addItem = [](QWidget* owner, const QString& name, const QString& caption) {
        auto* action = new QAction(caption, owner);
        action->setObjectName(name);
        owner->addAction(action);
        return action;
    };
    const auto addMenu = [](QWidget* owner, const QString& name, const QString& caption) {
        auto* menu = new QMenu(caption, owner);
        menu->setObjectName(name);
        owner->addAction(menu->menuAction());
        return menu;
    };
    const auto opens = [this](QAction* action, const QString& windowName) {
        // windowName is captured by value because the handler runs long after this call has
        // returned.
        connect(action, &QAction::triggered, this, [this, windowName] { emit openRequested(windowName); });
    };

    QMenu* file = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("File"));
    connect(addItem(file, QStringLiteral("mnuSave"), QStringLiteral("Save as .txt")), &QAction::triggered, this,
            &CalculatorWindow::save);
    connect(addItem(file, QStringLiteral("mnuPrint"), QStringLiteral("Print")), &QAction::triggered, this,
            &CalculatorWindow::print);
    // A sounding fills the fields from a file, the clipboard or a drop; the window owns it.
    soundings_ = new SoundingInput(this, layout_.category, fields_, calculate_);
    soundings_->addFileItems(file);
    // Signal to signal: this window only passes the request on, and whoever listens has to find or
    // open the other calculator.
    connect(soundings_, &SoundingInput::openInCategoryRequested, this, &CalculatorWindow::loadInCategoryRequested);
    connect(soundings_, &SoundingInput::loaded, this, &CalculatorWindow::soundingLoaded);
    connect(addItem(file, QStringLiteral("mnuExit"), QStringLiteral("Exit")), &QAction::triggered, this,
            &CalculatorWindow::exitRequested);

    opens(addItem(bar, QStringLiteral("mnuElev"), QStringLiteral("Elevation")), QStringLiteral("Elevation"));

    QMenu* tools = addMenu(bar, QStringLiteral("mnuTools"), QStringLiteral("Tools"));
    QMenu* guide = addMenu(tools, QStringLiteral("mnuGuide"), QStringLiteral("Convective Guidance"));
    opens(addItem(guide, layout_.tornadic1ItemName, QStringLiteral("Tornadic vs Non-Tornadic 1")),
          QStringLiteral("qmax"));
    opens(addItem(guide, layout_.tornadic2ItemName, QStringLiteral("Tornadic vs Non-Tornadic 2")),
          QStringLiteral("sr500"));
    opens(addItem(guide, layout_.tornadoesItemName, QStringLiteral("Tornadoes and Shear")), QStringLiteral("tornadic"));
    opens(addItem(guide, QStringLiteral("mnuBRN"), QStringLiteral("BRN")), QStringLiteral("BRNform"));
    opens(addItem(guide, QStringLiteral("mnuEHI"), QStringLiteral("EHI")), QStringLiteral("EHIform"));
    opens(addItem(tools, layout_.windItemName, QStringLiteral("Wind Speed Converter")), QStringLiteral("Wind"));
    // Bunkers, Sounding parameters and Hodograph stand below Convective
    // Guidance and the converter, after a separator.
    tools->addSeparator();
    // Takes fields_ as it stands now, another reason why the client area is built first.
    addBunkersItem(tools, this, layout_.category, fields_);
    connect(addItem(tools, QStringLiteral("mnuSoundingParameters"), QStringLiteral("Sounding parameters")),
            &QAction::triggered, this, &CalculatorWindow::showSoundingParameters);
    connect(addItem(tools, QStringLiteral("mnuHodograph"), QStringLiteral("Hodograph")), &QAction::triggered, this,
            &CalculatorWindow::showHodograph);
    connect(addItem(tools, QStringLiteral("mnuSkewT"), QStringLiteral("Skew-T")), &QAction::triggered, this,
            &CalculatorWindow::showSkewT);
    // The user guide comes last, after a separator of its own.
    tools->addSeparator();
    opens(addItem(tools, QStringLiteral("mnuGuideText"), QStringLiteral("User guide")), QStringLiteral("guide"));

    opens(addItem(bar, QStringLiteral("mnuHelp"), QStringLiteral("Help")), QStringLiteral("help"));
}

// The client area (below the menu bar) has the layout's fixed size and its
// top-left corner at the layout's screen position.
void CalculatorWindow::placeWindow() {
    // The bar has not been laid out before the first show, so its size hint stands in for its
    // height.
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize windowSize(layout_.clientSize.width(), layout_.clientSize.height() + menuHeight);
    setFixedSize(windowSize);
    // Moving up by the menu height keeps the client area in place. On low, a bar 22 pixels high
    // gives a top of 75 - 22 = 53 and a height of 456 + 22 = 478.
    setGeometry(QRect(layout_.clientPosition - QPoint(0, menuHeight), windowSize));
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A watched object that is not one of the fields gives index -1 and falls through to the
        // base class.
        const auto index = fields_.indexOf(qobject_cast<QLineEdit*>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && index >= 0) {
            // After the last field, CAPE, the chain ends at the Calculate button, so one more
            // Enter does not wrap round to the surface row.
            QWidget* next = index + 1 < fields_.size() ? static_cast<QWidget*>(fields_[index + 1]) : calculate_;
            next->setFocus(Qt::OtherFocusReason);
            // Swallows the key, so the line edit does not handle it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A shown window takes the activation focus when it becomes the active
// window, whichever notification comes first.
bool CalculatorWindow::event(QEvent* event) {
    // Activation and the focus window change can arrive in either order. The first to find this
    // window active clears the flag, so the activation focus is used up once per show.
    if (event->type() == QEvent::WindowActivate && focusOnNextActivation_) focusSurfaceField();
    return QMainWindow::event(event);
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    focusOnNextActivation_ = true;
    QMainWindow::showEvent(event);
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    // Emitted while the window is still whole; deletion follows only after the event has been
    // accepted.
    emit closing();
    event->accept();
}

CalculatorWindow::FocusSource CalculatorWindow::classify(QWindow* window) const {
    // No focus window means that no window of this program has the focus, for example while
    // another application is in front.
    if (window == nullptr) return FocusSource::Nobody;
    QWindow* own = windowHandle();
    const bool popup = window->type() == Qt::Popup || window->type() == Qt::ToolTip;
    // This window counts as its own popup, so a repeated notification about it does not look like
    // an arrival from elsewhere. The null test on own matters before the native window exists: a
    // window without a transient parent would otherwise match a null own.
    if (window == own || popup || (own != nullptr && window->transientParent() == own)) return FocusSource::OwnPopup;
    return FocusSource::ProgramWindow;
}

// The surface direction field takes the focus whenever the window becomes the
// program's active window: after being shown, and when the user comes from
// another of the program's windows; not after its own message boxes and menus,
// nor when the user comes back from another application.
void CalculatorWindow::onFocusWindowChanged(QWindow* focusWindow) {
    // The old source is read before it is replaced, and the replacement happens ahead of the early
    // return, so moves to other windows are recorded too. Coming from the chooser, previous is
    // ProgramWindow and the focus moves; after a message box it is OwnPopup and the focus stays.
    const FocusSource previous = previousFocus_;
    previousFocus_ = classify(focusWindow);
    if (focusWindow == nullptr || focusWindow != windowHandle()) return;
    if (focusOnNextActivation_ || previous == FocusSource::ProgramWindow) focusSurfaceField();
}

void CalculatorWindow::focusSurfaceField() {
    focusOnNextActivation_ = false;
    // front() needs at least one field, which every layout record provides.
    fields_.front()->setFocus(Qt::ActiveWindowFocusReason);
}

void CalculatorWindow::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    // Blocks in a nested event loop until the user answers, so callers continue only once the box
    // is gone.
    box.exec();
}

// Reads every field, calculates, then either reports the problem and leaves fields and lists as
// they were, or writes the results back.
void CalculatorWindow::calculate() {
    std::vector<std::string> texts;
    texts.reserve(fields_.size());
    for (const QLineEdit* field : fields_) texts.push_back(field->text().toStdString());

    CalculateOutcome outcome;
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    ventolux::calculate(profileFromChain(layout_.category, texts), outcome);
    if (outcome.status != CalculateStatus::Done) {
        showMessage(QMessageBox::Warning, MESSAGE_TITLE, QString::fromStdString(outcome.message()));
        const int focus = outcome.focusFieldIndex;
        // Done after the message box has closed, so that the box does not take the focus away
        // again. An index outside the chain leaves the focus alone.
        if (focus >= 0 && focus < fields_.size()) fields_[focus]->setFocus(Qt::OtherFocusReason);
        return;
    }

    const int rewrittenCount = fieldCount(layout_.category);
    // Both bounds are needed: one keeps within the widgets, the other within the values that the
    // outcome holds. Each text that changes also emits fieldsChanged, which redraws an open
    // hodograph.
    for (int i = 0; i < fields_.size() && i < rewrittenCount; ++i)
        fields_[i]->setText(QString::fromStdString(chainText(outcome.rewritten, i)));

    const auto toStrings = [](const ReportLines& lines) {
        QStringList result;
        result.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string_view line : lines)
            result.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        return result;
    };
    // The Results list keeps showing the part the user last looked at.
    QScrollBar* scroll = results_->verticalScrollBar();
    // Adding rows can move the scroll bar, so its value is saved here and put back after both
    // lists are filled.
    const int shown = scroll->value();
    // Rows are appended, so the reports of successive calculations pile up until one of the clear
    // buttons is used.
    results_->addItems(toStrings(outcome.report.resultsLines));
    fixedWidth_->addItems(toStrings(outcome.report.fixedWidthLines));
    scroll->setValue(shown);
}

// Both lists are emptied together; otherwise Print and Save would still output reports that the
// user no longer sees.
void CalculatorWindow::clearLists() {
    results_->clear();
    fixedWidth_->clear();
}

void CalculatorWindow::clearAll() {
    // Each field that held text emits fieldsChanged by itself, so an open hodograph is refreshed
    // several times along the way.
    for (QLineEdit* field : fields_) field->clear();
    clearLists();
}

QStringList CalculatorWindow::fixedWidthLines() const {
    QStringList lines;
    for (int i = 0; i < fixedWidth_->count(); ++i) {
        const QString line = fixedWidth_->item(i)->text();
        // Empty rows are dropped from printed and saved output, while rows made up of spaces are
        // kept.
        if (!line.isEmpty()) lines.append(line);
    }
    return lines;
}

void CalculatorWindow::print() {
    // A new printer is requested for each job and released when this function returns, so a
    // changed system default is picked up next time.
    const std::unique_ptr<QPrinter> printer = printerFactory_ ? printerFactory_() : nullptr;
    if (!printer) {
        showMessage(QMessageBox::Warning, PROGRAM_TITLE,
                    QStringLiteral("No printer is available. Nothing was printed."));
        return;
    }
    // A returned value means failure and carries its reason; an empty one means success, and then
    // no message appears.
    if (const auto failure = printLines(*printer, fixedWidthLines()))
        showMessage(QMessageBox::Warning, PROGRAM_TITLE, QStringLiteral("Printing failed: %1").arg(*failure));
}

void CalculatorWindow::save() {
    // Follows the same convention as printLines, so the confirmation is reached only when no
    // failure came back.
    if (const auto failure = saveLinesWithCrLf(SAVE_FILE_NAME, fixedWidthLines())) {
        showMessage(QMessageBox::Warning, PROGRAM_TITLE,
                    QStringLiteral("%1 could not be saved: %2").arg(SAVE_FILE_NAME, *failure));
        return;
    }
    showMessage(QMessageBox::Information, PROGRAM_TITLE, SAVE_CONFIRMATION);
}

// One hodograph window per calculator, drawing this window's fields and
// printing through this window's printer.
void CalculatorWindow::showHodograph() {
    // The QPointer turns null when the hodograph window is destroyed, so the next request builds a
    // new one instead of using a dead pointer.
    if (!hodograph_) {
        // Reads the fields at each call instead of handing over a copy, so that refresh() draws
        // the current texts.
        const auto texts = [this] {
            std::vector<std::string> chain;
            for (const QLineEdit* field : fields_) chain.push_back(field->text().toStdString());
            return chain;
        };
        const auto printer = [this] { return printerFactory_ ? printerFactory_() : nullptr; };
        hodograph_ = new HodographWindow(layout_.category, texts, printer, this);
        connect(this, &CalculatorWindow::fieldsChanged, hodograph_, &HodographWindow::refresh);
        hodograph_->setSoundingSource([this] { return loadedSounding(); });
        // A load is connected as well as the field changes, because the analysis can change even
        // when the field texts stay the same.
        connect(this, &CalculatorWindow::soundingLoaded, hodograph_, &HodographWindow::refresh);
    }
    hodograph_->present();
}

// One parameters window per calculator, showing the sounding last loaded here.
void CalculatorWindow::showSoundingParameters() {
    if (!parameters_) {
        // The window gets callbacks, not the analysis itself, because the next load can replace
        // what loadedSounding() returns.
        parameters_ = new SoundingParametersWindow(
            layout_.category, [this] { return loadedSounding(); }, [this] { return soundings_->analysisSource(); },
            this);
        connect(this, &CalculatorWindow::soundingLoaded, parameters_, &SoundingParametersWindow::refresh);
    }
    // show() alone does nothing for a window that is already open behind others; raising and
    // activating it brings it to the user.
    parameters_->show();
    parameters_->raise();
    parameters_->activateWindow();
}

// One Skew-T window per calculator, drawing the sounding last loaded here
// and printing through this window's printer.
void CalculatorWindow::showSkewT() {
    if (!skewt_) {
        const auto printer = [this] { return printerFactory_ ? printerFactory_() : nullptr; };
        skewt_ = new SkewTWindow(
            layout_.category, [this] { return loadedSounding(); }, printer, this);
        // Only loads trigger a redraw. Typing in the fields does not alter the sounding that this
        // window draws, so fieldsChanged is not connected.
        connect(this, &CalculatorWindow::soundingLoaded, skewt_, &SkewTWindow::refresh);
    }
    skewt_->show();
    skewt_->raise();
    skewt_->activateWindow();
}

}  // namespace ventolux
