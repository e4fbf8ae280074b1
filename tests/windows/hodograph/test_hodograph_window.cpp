// The hodograph window of a calculator: opened from Tools > Hodograph, one
// per calculator, following the fields, naming the points it leaves out,
// saving a PNG and printing through the calculator's printer.

#include <sys/resource.h>
#include <sys/stat.h>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <memory>

#include "calculator_test_support.hpp"
#include "colours.hpp"
#include "hodograph_painter.hpp"
#include "hodograph_window.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

// SFC 180/10, 800 270/10, 700 270/20, 600 270/30, 500 270/40, 400 270/50;
// Storm 1 0/0, Storm 2 270/20; CAPE 3000.
const QStringList WORKED_HIGH{"180", "10",  "270", "10", "270", "20",  "270", "30",  "270",
                              "40",  "270", "50",  "0",  "0",   "270", "20",  "3000"};

// The hodograph is a window of its own but still a QObject child of its calculator, so a recursive
// child search finds it whether it is shown, hidden or minimised.
QList<HodographWindow*> hodographsOf(const QWidget& calculator) { return calculator.findChildren<HodographWindow*>(); }

// Yields null unless exactly one hodograph exists after the menu click. A second window would
// therefore fail the callers' null check just as a missing one would.
HodographWindow* openHodograph(CalculatorWindow& calculator) {
    clickMenuPath(calculator, {"mnuTools", "mnuHodograph"});
    const QList<HodographWindow*> found = hodographsOf(calculator);
    if (found.size() != 1) return nullptr;
    return found.front();
}

// Renders the drawing area alone, without the labels and buttons round it, so two results can be
// compared pixel by pixel to tell whether the drawing itself changed.
QImage pictureOf(HodographWindow* window) { return control<QWidget>(window, "picture")->grab().toImage(); }

// Answers the modal dialogs of a save: the file dialog (noting where it
// starts and what name it offers, then accepting, optionally with another
// name), and message boxes (Yes to replacing a file, OK otherwise).
class SaveAnswerer {
public:
    // Must be constructed before the click that opens a dialog: that click does not return while
    // the dialog is up, and only this 10 ms timer, running in the dialog's own event loop, can
    // answer it. The lambda holds a bare `this`; `timer_` is declared last and so destroyed first,
    // which ends the ticks before the other members go.
    explicit SaveAnswerer(QString fileName = {}) : fileName_(std::move(fileName)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    // Both offered values are taken before anything is typed and stay empty if no file dialog came
    // up, so checking them also proves that the dialog appeared.
    QString offeredDirectory;
    QString offeredName;
    // Holds the boxes in the order they came up: for a save over an existing file that then fails,
    // the question is first and the warning last.
    QList<SeenMessage> messages;
    // Read only when the key is about to be pressed, so a test may set it after construction as
    // long as it does so before clicking Save.
    bool cancel = false;

private:
    // Runs on each tick and deals with the topmost modal widget only. A question box opened over
    // the file dialog becomes the active one and is answered on a later tick.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // `fileNameEdit` is the object name inside Qt's own file dialog. Without that field
            // nothing could close the dialog and the test would hang, so the run is aborted with a
            // message instead.
            auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (nameEdit == nullptr) qFatal("the save dialog has no file name field");
            // Has to come before the offers are recorded: a later tick on the same dialog would
            // otherwise overwrite `offeredName` with the name typed by the test.
            if (alreadyAnswered(dialog)) return;  // still closing
            offeredDirectory = dialog->directory().absolutePath();
            offeredName = nameEdit->text();
            // Pressed from the event loop, not from inside this timer: accepting
            // may open a question box, which this timer must be free to answer.
            QTimer::singleShot(0, nameEdit, [this, nameEdit] {
                // Escape dismisses the dialog before any name is typed, so the cancelled path
                // leaves the offered name as it was.
                if (cancel) {
                    QTest::keyClick(nameEdit, Qt::Key_Escape);
                    return;
                }
                // Selecting everything first makes the typed name replace the offered one instead
                // of being added to it. With an empty `fileName_` the offer is accepted as it
                // stands.
                if (!fileName_.isEmpty()) {
                    nameEdit->selectAll();
                    QTest::keyClicks(nameEdit, fileName_);
                }
                QTest::keyClick(nameEdit, Qt::Key_Return);
            });
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (alreadyAnswered(box)) return;
            // Copied before the button is pressed, because the box may be gone by the time the
            // test looks at what it said.
            messages.append({box->windowTitle(), box->text(), box->icon()});
            // A box with a Yes button is taken as a question and agreed to; OK is tried only when
            // there is no Yes, as on a plain warning.
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (button == nullptr) button = box->button(QMessageBox::Ok);
            if (button != nullptr)
                QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        }
    }
    // Each dialog is answered once, even when it shows again for a moment
    // while a question box over it closes.
    bool alreadyAnswered(QWidget* dialog) {
        // Asking also records: the first call for a dialog returns false and remembers it, later
        // calls return true. QPointer turns null when its dialog is deleted, so a new dialog that
        // happens to get the same address is not mistaken for an answered one.
        for (const QPointer<QWidget>& answered : answered_)
            if (answered == dialog) return true;
        answered_.append(dialog);
        return false;
    }
    QList<QPointer<QWidget>> answered_;
    QString fileName_;
    QTimer timer_;
};

// Makes the calculator print to a PDF file that the tests can then read. The path is copied into
// the lambda, since the factory is called later, when this function has long returned.
void printToPdf(CalculatorWindow& calculator, const QString& path) {
    calculator.setPrinterFactory([path] {
        // A fresh printer is made per call and ownership goes to the caller, so no printer state
        // carries over from one print to the next.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
}

// The "-" sends the extracted text to standard output. `simplified()` turns line breaks and runs
// of spaces into single spaces, so a phrase is found even where the page layout splits it. On
// failure the returned text says so and shows up in the test's message.
QString pdfText(const QString& pdf) {
    QProcess extractor;
    extractor.start("pdftotext", {pdf, "-"});
    if (!extractor.waitForFinished(30000) || extractor.exitCode() != 0) return "(pdftotext failed)";
    return QString::fromUtf8(extractor.readAllStandardOutput()).simplified();
}

// Returns -1 when pdfinfo does not finish or prints no page count, a value that no real document
// gives, so the comparison with the expected number fails.
int pdfPages(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(30000)) return -1;
    // Multiline mode lets ^ match at the start of any line; the count stands among other lines of
    // pdfinfo's output, not necessarily on the first.
    const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // The message stands in for the contents, so a failed comparison shows which file could not be
    // read instead of an empty array.
    if (!file.open(QIODevice::ReadOnly)) return "(cannot read " + path.toUtf8() + ")";
    return file.readAll();
}

// Writes beyond a few bytes fail with "File too large" while alive, for
// root as for anyone: a failing disk without mounting one.
class SmallFileLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write returns an error instead. Only the soft limit is lowered, so the old
    // value can be put back without privileges. The limit holds for the whole process, so the
    // object should live no longer than the save it is meant to break.
    explicit SmallFileLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Puts back the limit found at construction, so later writes succeed again. The signal stays
    // ignored.
    ~SmallFileLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

private:
    rlimit previous_{};
};

}  // namespace

// Qt Test runs each private slot as a test, apart from `init`, `cleanup` and the `_data` function,
// which supplies rows. The tests share only `directory_`, so each builds its own calculator and
// fills its own fields.
class HodographWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, and before each data row, so a picture saved by one test cannot turn
    // up in the folder listing of the next.
    void init() { directory_ = std::make_unique<TemporaryWorkingDirectory>(); }
    void cleanup() { directory_.reset(); }

    void menuItemFollowsGuidanceAndConverter_data();
    void menuItemFollowsGuidanceAndConverter();
    void menuItemOpensOneWindowPerCalculator();
    void followsFieldEdits();
    void comingBackFromThePictureKeepsTheFocus();
    void leavesOutBadPointsAndSaysWhich();
    void followsCalculateAndClearAll();
    void followsAPastedSounding();
    void saveWritesThePictureWhereShearTxtGoes();
    void saveReplacesAnOlderPicture();
    void cancelledSaveWritesNothing();
    void failedSaveWarnsAndKeepsTheOldFile();
    void saveOverANamedPipeIsRefused();
    void saveAtAChosenSize();
    void chosenAgainRestoresAMinimisedWindow();
    void aLongStatusIsCutShortAndNeverWidensTheWindow();
    void theNeutralLineIsInNeutralInkAndOmissionsInRed();
    void printGoesThroughTheCalculatorsPrinter();
    void printWithoutPrinterWarns();
    void printerThatRefusesWarns();

private:
    // Usable only between `init` and `cleanup`, while `directory_` is set.
    QString path(const QString& name) const { return directory_->filePath(name); }
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
};

// The converter's object name differs between the three calculators, for the middle and high ones
// only in the case of one letter. The comparison is case-sensitive, so these spellings must match
// the menus exactly.
void HodographWindowTest::menuItemFollowsGuidanceAndConverter_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("wind");
    QTest::newRow("low") << "low"
                         << "mnuWindspeed";
    QTest::newRow("middle") << "middle"
                            << "mnuWind";
    QTest::newRow("high") << "high"
                          << "mnuWInd";
}

// Convective Guidance and Wind Speed Converter keep their places; Hodograph
// comes last among the added items below the separator (only the user guide,
// after a separator of its own, follows it).
void HodographWindowTest::menuItemFollowsGuidanceAndConverter() {
    QFETCH(QString, window);
    QFETCH(QString, wind);
    CalculatorWindow calculator(categoryOf(window));
    // This is a copy of the menu's action list: cutting the guide off its end below leaves the
    // menu itself alone.
    QList<QAction*> actions = control<QMenu>(&calculator, "mnuTools")->actions();
    // The size is tested first so that `back()` and the index before it are never used on a list
    // that is too short.
    const bool guideLast = actions.size() >= 2 && actions.back()->objectName() == "mnuGuideText" &&
                           actions[actions.size() - 2]->isSeparator();
    if (guideLast) actions.resize(actions.size() - 2);
    // Guards the fixed indexes that follow: the guidance submenu at 0, the converter at 1, the
    // separator at 2 and at least one added item from 3 on.
    QVERIFY(actions.size() >= 4);
    QCOMPARE(actions[0]->menu()->objectName(), QString("mnuGuide"));
    QCOMPARE(actions[1]->objectName(), wind);
    QVERIFY(actions[2]->isSeparator());
    // Items added later (Skew-T) may follow it in its group.
    const auto found = std::find_if(actions.begin() + 3, actions.end(),
                                    [](const QAction* a) { return a->objectName() == "mnuHodograph"; });
    QVERIFY(found != actions.end());
    QAction* hodograph = *found;
    QCOMPARE(hodograph->objectName(), QString("mnuHodograph"));
    QCOMPARE(hodograph->text(), QString("Hodograph"));
    QVERIFY(hodograph->shortcut().isEmpty());
    // No further separator from index 3 on means that Hodograph and whatever follows it form one
    // group.
    for (qsizetype i = 3; i < actions.size(); ++i) QVERIFY(!actions[i]->isSeparator());
}

void HodographWindowTest::menuItemOpensOneWindowPerCalculator() {
    // Two calculators are alive at once, so a hodograph shared through some global would show up
    // as the same pointer for both.
    CalculatorWindow low(ElevationCategory::Low);
    CalculatorWindow high(ElevationCategory::High);
    showAndActivate(&low);
    QVERIFY(hodographsOf(low).isEmpty());  // nothing before the menu item

    HodographWindow* lowHodograph = openHodograph(low);
    QVERIFY(lowHodograph != nullptr);
    QTRY_VERIFY(lowHodograph->isVisible());
    QCOMPARE(lowHodograph->windowTitle(), QString("The Ventolux-Hodograph (Low Elevation)"));
    // Being a child of the calculator must not embed it there: it has to remain a top-level
    // window.
    QVERIFY(lowHodograph->isWindow());

    // Again from the same calculator: the same window, not a second one.
    showAndActivate(&low);
    QCOMPARE(openHodograph(low), lowHodograph);
    QCOMPARE(hodographsOf(low).size(), 1);

    showAndActivate(&high);
    HodographWindow* highHodograph = openHodograph(high);
    QVERIFY(highHodograph != nullptr && highHodograph != lowHodograph);
    QCOMPARE(highHodograph->windowTitle(), QString("The Ventolux-Hodograph (High Elevation)"));
    QCOMPARE(highHodograph->geometry().category, ElevationCategory::High);
    // The high calculator has no level between the surface and 800 mb, hence six levels against
    // the low one's seven.
    QCOMPARE(highHodograph->geometry().levels.size(), std::size_t(6));
    QCOMPARE(lowHodograph->geometry().levels.size(), std::size_t(7));

    // Closing the picture and choosing the item again shows it again.
    lowHodograph->close();
    QVERIFY(!lowHodograph->isVisible());
    showAndActivate(&low);
    QCOMPARE(openHodograph(low), lowHodograph);
    QTRY_VERIFY(lowHodograph->isVisible());
}

void HodographWindowTest::followsFieldEdits() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    // With blank fields the window opens all the same and simply has no trace to draw.
    QCOMPARE(hodograph->geometry().segments.size(), std::size_t(0));

    typeProfile(&calculator, "high", WORKED_HIGH);
    const HodographGeometry& g = hodograph->geometry();
    QVERIFY(g.leftOut.empty());
    QVERIFY(g.levels[2].wind.has_value());
    // Index 2 is 700 mb, 270/20 in the worked profile. A wind from the west blows towards the
    // east, so u is +20. Rounding absorbs the trigonometric error.
    QCOMPARE(qRound(g.levels[2].wind->u), 20);
    // The fastest wind of the profile is 50 kt, and the outer ring lies beyond it at 60.
    QCOMPARE(g.rangeKt, 60.0);
    QVERIFY(g.rightMover.has_value());
    const QImage before = pictureOf(hodograph);

    // One more digit typed into the 400 mb speed: the trace reaches 500 kt and the rings follow.
    QLineEdit* top = field(&calculator, "s40h");
    // Key events go in at the cursor, so it is moved to the end first: "50" then becomes "500" and
    // not "050".
    top->setFocus();
    QTest::keyClick(top, Qt::Key_End);
    QTest::keyClicks(top, "0");
    QCOMPARE(top->text(), QString("500"));
    QCOMPARE(hodograph->geometry().rangeKt, 600.0);  // rings every 100 kt beyond 500 kt
    QCOMPARE(qRound(hodograph->geometry().levels[5].wind->u), 500);
    QVERIFY(pictureOf(hodograph) != before);

    // Back to what it was: the same picture as before.
    QTest::keyClick(top, Qt::Key_Backspace);
    // The range must shrink again as well as grow; a range that only ever widened would still
    // stand at 600 here.
    QCOMPARE(hodograph->geometry().rangeKt, 60.0);
    QCOMPARE(pictureOf(hodograph), before);
}

// The picture belongs to its calculator: looking at it and coming back does
// not send the focus to the surface field as another window of the program does.
void HodographWindowTest::comingBackFromThePictureKeepsTheFocus() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    // The hodograph has to be really active first, otherwise returning to the calculator would be
    // no change of window and would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(hodograph));
    showAndActivate(&calculator);
    QLineEdit* speed = field(&calculator, "s70h");
    typeInto(speed, "20");
    // Establishes the starting point: the focus is on the 700 mb speed, not on the surface field,
    // so a jump to the surface would be noticed below.
    QCOMPARE(QApplication::focusWidget(), speed);

    // The round trip under test, there and back, waiting for each activation because the window
    // system delivers it later.
    hodograph->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(hodograph));
    calculator.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&calculator));
    QCOMPARE(QApplication::focusWidget(), speed);
}

void HodographWindowTest::leavesOutBadPointsAndSaysWhich() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    // The fields are filled before the window exists, so this also checks that a new hodograph
    // starts from what is already typed and does not wait for the next edit.
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    auto* leftOut = control<QLabel>(hodograph, "leftOut");
    QCOMPARE(leftOut->text(), QString("Every level and both storms are drawn."));
    const QImage whole = pictureOf(hodograph);

    typeInto(field(&calculator, "s70h"), "2O");  // a letter O
    // An empty field counts as text that is not a number. One bad half, here the direction alone,
    // is enough to drop the whole storm.
    typeInto(field(&calculator, "stormd2h"), "");
    QCOMPARE(leftOut->text(), QString("Not drawn (text not a number): 700 mb, Storm 2"));
    // Levels are named before storms, whatever the order in which the fields went bad.
    QCOMPARE(hodograph->geometry().leftOut, (std::vector<std::string>{"700 mb", "Storm 2"}));
    // A dropped level keeps its place in the list with an empty wind, so the indexes of the others
    // do not shift.
    QVERIFY(!hodograph->geometry().levels[2].wind);
    QVERIFY(!hodograph->geometry().storms[1]);
    QVERIFY(pictureOf(hodograph) != whole);

    typeInto(field(&calculator, "s70h"), "20");
    typeInto(field(&calculator, "stormd2h"), "270");
    QCOMPARE(leftOut->text(), QString("Every level and both storms are drawn."));
    QCOMPARE(pictureOf(hodograph), whole);
}

void HodographWindowTest::followsCalculateAndClearAll() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    QStringList texts = sampleTexts("middle");
    // The texts run in direction and speed pairs: seven levels take indexes 0 to 13, so Storm 1
    // has its direction at 14 and its speed at 15. In the same way 800 mb, the third level, starts
    // at index 4.
    texts[15] = "28.5";  // Storm 1 speed: Calculate rewrites it as 28
    texts[4] = "220.4";  // 800 mb direction: rewritten as 220
    typeProfile(&calculator, "middle", texts);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    QCOMPARE(hodograph->geometry().storms[0]->speed, 28.5);
    // Copied by value, since Calculate rewrites the field and the geometry with it; a reference
    // could not serve as the old value afterwards.
    const WindVector typed800 = *hodograph->geometry().levels[2].wind;

    showAndActivate(&calculator);
    click(&calculator, "calculatem");
    QCOMPARE(field(&calculator, "stormsm")->text(), QString("28"));
    QCOMPARE(hodograph->geometry().storms[0]->speed, 28.0);
    const WindVector rounded800 = windFromDirSpeed(220, 30);
    // Exact comparison of doubles is sound here, because both sides come from the same
    // whole-number direction and speed. The check after it makes sure that 220.4 and 220 really
    // give different values, so the first one can fail.
    QCOMPARE(hodograph->geometry().levels[2].wind->u, rounded800.u);
    QVERIFY(hodograph->geometry().levels[2].wind->u != typed800.u);
    QVERIFY(answerer.seen().isEmpty());

    click(&calculator, "resetm");
    QCOMPARE(hodograph->geometry().leftOut.size(), std::size_t(9));  // seven levels and two storms
    QVERIFY(hodograph->geometry().segments.empty());
}

// File > Paste sounding fills every field: the picture follows, and the
// storms being the Bunkers movers, RM and LM are not drawn twice.
void HodographWindowTest::followsAPastedSounding() {
    QFile sounding(QStringLiteral(VENTOLUX_FIXTURES_DIR) + "/soundings/spc_oax.txt");
    QVERIFY(sounding.open(QIODevice::ReadOnly));
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    QCOMPARE(hodograph->geometry().leftOut.size(), std::size_t(9));
    // Kept to show later that the paste changed the drawing and not only the geometry.
    const QImage empty = pictureOf(hodograph);

    showAndActivate(&calculator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(sounding.readAll()));
    // Has to exist before the menu is clicked, as the paste reports through a message box that
    // would otherwise wait for an answer.
    MessageBoxAnswerer answerer;
    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Information);

    // The whole sounding is drawn, with the calculator's levels marked on it.
    const SoundingAnalysis* loaded = calculator.loadedSounding();
    QVERIFY(loaded != nullptr);
    // Reads the fields anew at each call, so after an edit it gives the profile as it is then. It
    // takes no account of the pasted sounding, which makes it an independent source for the
    // expected marks.
    const auto typedNow = [&calculator] {
        std::vector<std::string> chain;
        for (const QString& text : fieldTexts(&calculator, "middle")) chain.push_back(text.toStdString());
        return profileFromChain(ElevationCategory::Mid, chain);
    };
    const HodographGeometry& shown = hodograph->geometry();
    QVERIFY(shown.fromSounding);
    QVERIFY(shown.leftOut.empty());
    const HodographGeometry typed = hodographGeometry(typedNow());
    // Sizes are compared first, so the loop can index both lists with one counter.
    QCOMPARE(shown.calculatorLevels.size(), typed.levels.size());
    for (std::size_t i = 0; i < typed.levels.size(); ++i)
        QCOMPARE(shown.calculatorLevels[i].u, typed.levels[i].wind->u);
    // More pieces than the calculator's levels make, up to the 6-9 km layer, labelled by kilometre.
    QVERIFY(shown.segments.size() > typed.segments.size());
    QCOMPARE(shown.segments.back().layer, ShearLayer::Km6To9);
    QCOMPARE(shown.levels.front().label, std::string("SFC"));
    QCOMPARE(shown.levels[1].label, std::string("1 km"));
    // The movers of the whole sounding, and the storms typed.
    QVERIFY(loaded->bunkersRightKt && shown.rightMover);
    QCOMPARE(shown.rightMover->u, loaded->bunkersRightKt->u);
    QCOMPARE(shown.storms[0]->speed, typed.storms[0]->speed);
    const QImage whole = pictureOf(hodograph);
    QVERIFY(whole != empty);

    // A typed field moves its mark, not the sounding.
    const std::size_t pieces = shown.segments.size();
    // 700 mb is index 3 in the middle calculator, one further than in the high one. The piece
    // count must stay the same while the mark at that index takes the new speed.
    typeInto(field(&calculator, "s70m"), "77");
    QCOMPARE(hodograph->geometry().segments.size(), pieces);
    QCOMPARE(hodograph->geometry().calculatorLevels[3].u, hodographGeometry(typedNow()).levels[3].wind->u);
    QVERIFY(pictureOf(hodograph) != whole);
}

void HodographWindowTest::saveWritesThePictureWhereShearTxtGoes() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());

    // Stands before the click, which returns only once the dialogs are done; the checks after it
    // can therefore read the answerer without waiting.
    SaveAnswerer answerer;
    click(hodograph, "savePicture");
    QCOMPARE(answerer.offeredName, QString("hodograph.png"));
    QCOMPARE(QDir(answerer.offeredDirectory), QDir(QDir::currentPath()));
    QVERIFY(answerer.messages.isEmpty());

    // As shown: at the size of the picture in the window.
    QImage saved;
    QVERIFY(saved.load(path("hodograph.png"), "PNG"));
    const QSize shown = control<QWidget>(hodograph, "picture")->size();
    QCOMPARE(saved.size(), shown);
    // QImage equality also compares the pixel format, and a loaded PNG may come back in another
    // one than the renderer uses, hence the conversion.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), renderHodograph(hodograph->geometry(), shown));
    QVERIFY(control<QLabel>(hodograph, "status")->text().contains("hodograph.png"));
    // Nothing else in the folder: no temporary file left behind.
    QCOMPARE(QDir(directory_->path()).entryList(QDir::Files), QStringList{"hodograph.png"});
}

void HodographWindowTest::saveReplacesAnOlderPicture() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    typeProfile(&calculator, "low", sampleTexts("low"));
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    QFile old(path("hodograph.png"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();

    QImage saved;
    {
        // The inner scope ends this answerer before the next is made. With both timers alive,
        // either could answer the second dialog and the typed name might be lost.
        SaveAnswerer answerer;
        click(hodograph, "savePicture");
        QCOMPARE(answerer.messages.size(), 1);  // replace it? yes
        QVERIFY(answerer.messages.front().text.contains("hodograph.png"));
        QVERIFY(saved.load(path("hodograph.png"), "PNG"));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 renderHodograph(hodograph->geometry(), hodograph->savedPictureSize()));
    }

    // Another name typed into the dialog.
    SaveAnswerer other("case-17.png");
    click(hodograph, "savePicture");
    QVERIFY(saved.load(path("case-17.png"), "PNG"));
}

void HodographWindowTest::cancelledSaveWritesNothing() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    SaveAnswerer answerer;
    answerer.cancel = true;
    click(hodograph, "savePicture");
    // Proves that the dialog did open: without this, an empty folder would also be the result of a
    // button that does nothing.
    QCOMPARE(answerer.offeredName, QString("hodograph.png"));
    QVERIFY(answerer.messages.isEmpty());
    QCOMPARE(QDir(directory_->path()).entryList(QDir::Files), QStringList());
}

void HodographWindowTest::failedSaveWarnsAndKeepsTheOldFile() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    QFile old(path("hodograph.png"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();

    SeenMessage failure;
    {
        SaveAnswerer answerer;
        // Declared after the answerer and inside the scope, so the limit is lifted at the closing
        // brace, before the old file is read back and the second save is tried.
        const SmallFileLimit limit(1024);  // the picture is larger: its write fails
        click(hodograph, "savePicture");
        QCOMPARE(answerer.messages.size(), 2);  // replace it? yes; then the failure
        // Copied out because the answerer and its list end with the scope.
        failure = answerer.messages.back();
    }
    QCOMPARE(failure.icon, QMessageBox::Warning);
    QVERIFY2(failure.text.contains("hodograph.png could not be saved: "), qPrintable(failure.text));
    // This wording comes from the system's error for a write over the limit, so the warning must
    // pass on the real cause and not just a general failure.
    QVERIFY2(failure.text.contains("too large", Qt::CaseInsensitive), qPrintable(failure.text));
    // The old contents survive only if the new picture is written elsewhere and put in place once
    // complete. The folder listing after it shows that the partial file was removed.
    QCOMPARE(readFile(path("hodograph.png")), QByteArray("an older picture"));
    QCOMPARE(QDir(directory_->path()).entryList(QDir::Files), QStringList{"hodograph.png"});
    QVERIFY(!control<QLabel>(hodograph, "status")->text().contains("Saved"));
    // The window goes on: the next save works.
    SaveAnswerer again;
    click(hodograph, "savePicture");
    QImage saved;
    QVERIFY(saved.load(path("hodograph.png"), "PNG"));
}

// The picture's name is taken by a named pipe: the save names what it is
// and the pipe stays (the kit's replaceFile, which Save shares).
void HodographWindowTest::saveOverANamedPipeIsRefused() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    const QByteArray pipe = QFile::encodeName(path("hodograph.png"));
    // `mkfifo` takes a native byte path, which is why the name was encoded first. A result of 0
    // means that the pipe now occupies the name Save is going to offer.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);

    SaveAnswerer answerer;
    click(hodograph, "savePicture");
    // Only the last box is examined, since a question about replacing the name may come before the
    // warning.
    QTRY_VERIFY(!answerer.messages.isEmpty() && answerer.messages.back().icon == QMessageBox::Warning);
    QVERIFY2(answerer.messages.back().text.endsWith(
                 "hodograph.png could not be saved: it is a named pipe (FIFO), not a file"),
             qPrintable(answerer.messages.back().text));
    struct stat after {};
    // `lstat` looks at the directory entry without opening it; opening a pipe for reading would
    // block until some writer came along.
    QVERIFY(::lstat(pipe.constData(), &after) == 0 && S_ISFIFO(after.st_mode));
    QVERIFY(!control<QLabel>(hodograph, "status")->text().contains("Saved"));
}

void HodographWindowTest::saveAtAChosenSize() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());

    // The size list chosen with the keyboard: down from "As shown" to 720 x 800, then on to 2000 x 1200.
    auto* sizes = control<QComboBox>(hodograph, "saveSize");
    QCOMPARE(sizes->currentText(), QString("As shown"));
    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Down);
    QCOMPARE(sizes->currentText(), QString("720 x 800"));
    {
        SaveAnswerer answerer("small.png");
        click(hodograph, "savePicture");
        QVERIFY(answerer.messages.isEmpty());
    }
    QImage saved;
    QVERIFY(saved.load(path("small.png"), "PNG"));
    QCOMPARE(saved.size(), HODOGRAPH_PICTURE_SIZE);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             renderHodograph(hodograph->geometry(), HODOGRAPH_PICTURE_SIZE));

    // Three steps down from 720 x 800 pass two entries on the way to 2000 x 1200, so this depends
    // on the order of the size list.
    QTest::keyClick(sizes, Qt::Key_Down);
    QTest::keyClick(sizes, Qt::Key_Down);
    QTest::keyClick(sizes, Qt::Key_Down);
    QCOMPARE(sizes->currentText(), QString("2000 x 1200"));
    {
        SaveAnswerer answerer("wide.png");
        click(hodograph, "savePicture");
        QVERIFY(answerer.messages.isEmpty());
    }
    QVERIFY(saved.load(path("wide.png"), "PNG"));
    QCOMPARE(saved.size(), QSize(2000, 1200));
    // The picture as shown is unchanged by saving at another size.
    QCOMPARE(hodograph->savedPictureSize(), QSize(2000, 1200));
    // Home returns to the first entry, "As shown", where the saved size follows the widget again
    // instead of a fixed figure.
    QTest::keyClick(sizes, Qt::Key_Home);
    QCOMPARE(hodograph->savedPictureSize(), control<QWidget>(hodograph, "picture")->size());
}

void HodographWindowTest::chosenAgainRestoresAMinimisedWindow() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    hodograph->showMinimized();
    // The state is set by the window system some time after the request. Going on earlier could
    // let the test pass without the window ever having been minimised.
    QTRY_VERIFY(hodograph->windowState() & Qt::WindowMinimized);

    showAndActivate(&calculator);
    QCOMPARE(openHodograph(calculator), hodograph);
    QTRY_VERIFY(!(hodograph->windowState() & Qt::WindowMinimized));
    QVERIFY(hodograph->isVisible());
}

// "Saved to <a long path>" is cut short in the middle (the file's name stays
// in sight), the whole path is its tooltip, and the window keeps its width.
void HodographWindowTest::aLongStatusIsCutShortAndNeverWidensTheWindow() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    // Measured before the save, as the long status text is what might widen the window.
    const int width = hodograph->width();
    // The phrase has 33 characters, so six of them make one folder name of 198: far too long for
    // the label, yet within the usual 255-byte limit for a single name.
    const QString deep = QString("a-folder-with-a-rather-long-name-").repeated(6);
    QVERIFY(QDir(directory_->path()).mkpath(deep));
    {
        SaveAnswerer answerer(deep + "/hodograph-of-the-afternoon.png");
        click(hodograph, "savePicture");
        QVERIFY(answerer.messages.isEmpty());
    }
    QVERIFY(QFile::exists(path(deep + "/hodograph-of-the-afternoon.png")));
    auto* status = control<QLabel>(hodograph, "status");
    // Lets pending layout and resize events run, so the width compared next is the settled one.
    QApplication::processEvents();
    QCOMPARE(hodograph->width(), width);
    // An uncut label would raise the window's minimum width even if the window had not grown yet,
    // so the hint is checked as well as the width.
    QVERIFY(hodograph->minimumSizeHint().width() <= width);
    QVERIFY(status->text().contains(QChar(0x2026)));  // an ellipsis
    QVERIFY(status->text().endsWith("afternoon.png"));
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->width());
    QVERIFY(status->toolTip().startsWith("Saved to "));
    QVERIFY(status->toolTip().contains(deep));
    // A wider window shows more of it.
    const QString cut = status->text();
    // The cut must be worked out again on resizing: with 300 pixels more, the text has to gain
    // characters, not merely stand in a wider label.
    hodograph->resize(width + 300, hodograph->height());
    QTRY_VERIFY(status->text().size() > cut.size());
}

void HodographWindowTest::theNeutralLineIsInNeutralInkAndOmissionsInRed() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    auto* leftOut = control<QLabel>(hodograph, "leftOut");
    const auto ink = [leftOut] { return leftOut->palette().color(QPalette::WindowText); };
    // The text's own pixels, read from the label: the darkest one.
    const auto darkest = [leftOut] {
        const QImage image = leftOut->grab().toImage();
        // Starts from white, the highest value there is, and keeps any pixel below it. `value()`
        // is the largest of the three colour parts, so pure red counts as bright as white, but the
        // darker red of the text is still found.
        QColor found = Qt::white;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).value() < found.value()) found = image.pixelColor(x, y);
        return found;
    };
    QCOMPARE(leftOut->text(), QString("Every level and both storms are drawn."));
    QCOMPARE(ink(), hodograph->palette().color(QPalette::WindowText));
    QVERIFY(ink() != colours::ERROR_RED);
    // Grey has equal parts, so red minus green is near 0 for neutral text and large for red text.
    // The gap between 30 here and 60 below leaves room for the smoothing of letter edges.
    QVERIFY(darkest().red() - darkest().green() < 30);  // grey to black, not red

    typeInto(field(&calculator, "s70h"), "2O");
    QVERIFY(leftOut->text().startsWith("Not drawn"));
    QCOMPARE(ink(), colours::ERROR_RED);
    QVERIFY(darkest().red() - darkest().green() > 60);

    typeInto(field(&calculator, "s70h"), "20");
    QCOMPARE(ink(), hodograph->palette().color(QPalette::WindowText));
}

void HodographWindowTest::printGoesThroughTheCalculatorsPrinter() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", WORKED_HIGH);
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    // The printer is set on the calculator after the hodograph window exists.
    printToPdf(calculator, path("hodograph.pdf"));
    MessageBoxAnswerer answerer;
    click(hodograph, "printPicture");
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(pdfPages(path("hodograph.pdf")), 1);
    const QString text = pdfText(path("hodograph.pdf"));
    QVERIFY2(text.contains("Hodograph, High Elevation"), qPrintable(text));
    // The shear can be checked by hand: 180/10 at the surface is (0, 10) and 270/50 at the top is
    // (50, 0). They differ by (50, -10), whose length is the root of 2600, 50.99, printed as 51.
    // The figures are decoded as UTF-8 because of the raised twos.
    for (const char* figure : {"0-6 km shear 51 kt", "Storm 1 0-3 km SRH 26 m²/s²", "0-6 km mean wind 269/28 kt"})
        QVERIFY2(text.contains(QString::fromUtf8(figure)), qPrintable(text));
    QVERIFY2(text.contains("RM") && text.contains("LM") && text.contains("MW"), qPrintable(text));
}

void HodographWindowTest::printWithoutPrinterWarns() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    // A factory that returns a null pointer is how the calculator learns that there is no printer;
    // the hodograph has to check for it before drawing.
    calculator.setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    MessageBoxAnswerer answerer;
    click(hodograph, "printPicture");
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QVERIFY(answerer.seen().front().text.contains("No printer"));
}

void HodographWindowTest::printerThatRefusesWarns() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    // The temporary directory starts without these folders, so the PDF file cannot be created:
    // here a printer object exists but refuses to start, unlike the null one in the test above.
    printToPdf(calculator, path("no/such/folder/hodograph.pdf"));
    HodographWindow* hodograph = openHodograph(calculator);
    QVERIFY(hodograph != nullptr);
    QTRY_VERIFY(hodograph->isVisible());
    MessageBoxAnswerer answerer;
    click(hodograph, "printPicture");
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(answerer.seen().front().text.startsWith("Printing failed"), qPrintable(answerer.seen().front().text));
}

// Supplies `main` with an application object and runs the slots. The moc file is included after it
// because a class with Q_OBJECT defined in a .cpp needs its generated code in the same translation
// unit.
QTEST_MAIN(HodographWindowTest)
#include "test_hodograph_window.moc"
