// The sounding a calculator holds: loadedSounding() and soundingLoaded(),
// which the picture windows follow, the three whole-sounding figures of the
// load message, and Tools > Sounding parameters, the window of the whole
// sounding's figures. Real windows, real menu clicks and key presses; the
// expected figures come from the engine's own analysis of the same text.

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include <QFileDialog>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>
#include "calculator_test_support.hpp"
#include "sounding/analysis.hpp"
#include "sounding/analysis_text.hpp"
#include "sounding/parameter_columns.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

// The folder depends on the name: spc_oax.txt is read from SOUNDING_FIXTURES and every other name
// from STATION_FIXTURES. An unreadable file ends the whole run through qFatal, so no test goes on
// with an empty text.
QByteArray fixture(const QString& name) {
    const QString folder = name == "spc_oax.txt" ? QStringLiteral(SOUNDING_FIXTURES) : QStringLiteral(STATION_FIXTURES);
    QFile file(folder + '/' + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

// The expected side of the comparisons, made from the fixture's bytes without a window or the
// clipboard. The view only borrows the array's bytes and takes its length from size(), so content
// must live through the call.
SoundingAnalysis engineAnalysis(const QByteArray& content) {
    return analyseSoundingText(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
}

// Takes the user's route: the bytes are decoded as UTF-8, put on the clipboard and loaded through
// the menu. Each caller has a MessageBoxAnswerer running first, because the load ends in a modal
// message that something must answer.
void paste(CalculatorWindow& calculator, const QByteArray& content) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
}

// Clicks the menu item, then finds the window by object name among the application's top-level
// widgets. The pointer is only borrowed. A window that is not found ends the run, so callers need
// no null check.
QWidget* openParameters(CalculatorWindow& calculator) {
    clickMenuPath(calculator, {"mnuTools", "mnuSoundingParameters"});
    // The name ends in the first letter of the calculator's own object name, which keeps the
    // windows of different calculators apart: a calculator named "xyz" would give "parametersx".
    const QString name = "parameters" + calculator.objectName().left(1);
    QWidget* window = nullptr;
    // topLevelWidgets() also lists hidden windows, so a match shows that the window exists, not
    // that it is on screen. Tests that care about that check isVisible() themselves.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name) window = top;
    if (window == nullptr) qFatal("no window %s", qPrintable(name));
    return window;
}

// The parcel table's cells, row by row, with the row names first.
QStringList parcelCells(const QWidget* window) {
    const auto* table = control<QTableWidget>(window, "parcelTable");
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r) {
        cells << table->verticalHeaderItem(r)->text();
        // item() is null for a cell that was not filled. Reading it as an empty text turns a gap
        // into a failed comparison instead of a crash, and keeps the later cells at their places.
        for (int c = 0; c < table->columnCount(); ++c) cells << (table->item(r, c) ? table->item(r, c)->text() : "");
    }
    return cells;
}

// Flattens the engine's rows in the same order as parcelCells(), name first and then the values,
// so the two lists can be compared whole and a missing or swapped row shows up.
QStringList engineParcelCells(const SoundingAnalysis& analysis) {
    QStringList cells;
    for (const ParcelRowTexts& row : parcelRows(analysis)) {
        cells << QString::fromStdString(row.parcel);
        for (const std::string& value : row.values) cells << QString::fromStdString(value);
    }
    return cells;
}

// Every line of the figures list: "Section", then "label = value" under it.
QStringList figureLines(const QWidget* window) {
    // Only two levels are read, sections and their direct children. The label is trimmed, so
    // padding in the tree does not count, but the value is compared as it stands.
    const auto* tree = control<QTreeWidget>(window, "figures");
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* section = tree->topLevelItem(i);
        lines << section->text(0);
        for (int k = 0; k < section->childCount(); ++k)
            lines << section->child(k)->text(0).trimmed() + " = " + section->child(k)->text(1);
    }
    return lines;
}

// Must build its lines exactly as figureLines() does, with the same " = " between label and value;
// a change to one needs the same change to the other.
QStringList engineFigureLines(const SoundingAnalysis& analysis) {
    QStringList lines;
    for (const FigureSection& section : figureSections(analysis)) {
        lines << QString::fromStdString(section.title);
        for (const FigureRow& row : section.rows)
            lines << QString::fromStdString(row.label) + " = " + QString::fromStdString(row.value);
    }
    return lines;
}

// Types a file name into the next file dialog and presses Enter.
class SaveDialogAnswerer {
public:
    // A modal dialog holds up the click that opened it, so the answer has to come from a timer
    // that fires inside the dialog's own event loop. Create this object before that click.
    explicit SaveDialogAnswerer(QString name) : name_(std::move(name)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (answered_ || dialog == nullptr || !dialog->isVisible()) return;
            // Set before any key is sent: the timer keeps running, and a later tick must not type
            // the name a second time. One object therefore answers one dialog.
            answered_ = true;
            // Read before the name is typed, so it is the folder the dialog opened in.
            directory_ = dialog->directory().absolutePath();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (edit == nullptr) qFatal("the file dialog has no file name field");
            // Typing replaces a selection, so a name already suggested in the field does not end
            // up joined to the new one.
            edit->selectAll();
            QTest::keyClicks(edit, name_);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        timer_.start();
    }
    bool answered() const { return answered_; }
    QString directory() const { return directory_; }

private:
    QString name_;
    QTimer timer_;
    bool answered_ = false;
    QString directory_;
};

}  // namespace

// Each test builds its own CalculatorWindow, so no sounding carries over from one to the next. The
// clipboard is shared by the whole process, and each test that loads a sounding puts its own text
// there first.
class SoundingParametersTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so each
    // row gets a new directory.
    void init() { directory_ = std::make_unique<TemporaryWorkingDirectory>(); }
    // Releases the directory before the next init(). Without this, make_unique would construct the
    // new one while the old one still existed.
    void cleanup() { directory_.reset(); }

    void theHookHoldsTheLoadedSoundingsAnalysis();
    void typingAndRefusalsLeaveTheHookAlone();
    void theLoadMessageLeadsWithThreeFigures_data();
    void theLoadMessageLeadsWithThreeFigures();
    void withoutASoundingItSaysHowToLoadOne();
    void showsTheEnginesFigures_data();
    void showsTheEnginesFigures();
    void followsANewLoadAndNotTheFields();
    void copiesTheFiguresAsText();
    void savesTheParameterColumns();

private:
    // Null outside a running test. The save test reads its path to know where the file must
    // appear.
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
};

void SoundingParametersTest::theHookHoldsTheLoadedSoundingsAnalysis() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    QVERIFY(calculator.loadedSounding() == nullptr);

    // The signal comes once the fields hold the sounding and before its message.
    QSignalSpy loaded(&calculator, &CalculatorWindow::soundingLoaded);
    // Starts as true, so the check below also fails if the signal does not come at all.
    bool messageShownAtSignal = true;
    QString surfaceFieldAtSignal;
    // Sender and receiver share a thread, so the lambda runs inside the emit and records the state
    // at that moment. Reading the same things after paste() would say nothing about the order.
    connect(&calculator, &CalculatorWindow::soundingLoaded, this, [&] {
        messageShownAtSignal = QApplication::activeModalWidget() != nullptr;
        surfaceFieldAtSignal = field(&calculator, "dblm")->text();
    });
    MessageBoxAnswerer messages;
    const QByteArray oax = fixture("spc_oax.txt");
    paste(calculator, oax);
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!messageShownAtSignal);
    QCOMPARE(surfaceFieldAtSignal, QString("150"));

    const SoundingAnalysis expected = engineAnalysis(oax);
    // The analysis belongs to the calculator. This pointer is used only up to the next load; after
    // that the test asks loadedSounding() again.
    const SoundingAnalysis* held = calculator.loadedSounding();
    QVERIFY(held != nullptr);
    QCOMPARE(held->station, std::string("OAX"));
    QCOMPARE(held->levels.size(), expected.levels.size());
    // Both mixed-layer parcels must be present before the next line dereferences them.
    QVERIFY(held->ml && expected.ml);
    QCOMPARE(held->ml->capeJkg, expected.ml->capeJkg);
    QCOMPARE(held->srh01M2s2, expected.srh01M2s2);
    // A fixed number instead of the engine's result, so a mistake shared by window and engine
    // would still show.
    QCOMPARE(held->stationElevationM, std::optional<double>(350.0));

    // A new load replaces it.
    const QByteArray jan = fixture("tornadic_jan.txt");
    paste(calculator, jan);
    QTRY_COMPARE(messages.seen().size(), 2);
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(calculator.loadedSounding()->station, std::string("JAN"));
    QCOMPARE(calculator.loadedSounding()->ml->capeJkg, engineAnalysis(jan).ml->capeJkg);
}

void SoundingParametersTest::typingAndRefusalsLeaveTheHookAlone() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    const QByteArray oax = fixture("spc_oax.txt");
    paste(calculator, oax);
    QTRY_COMPARE(messages.seen().size(), 1);
    // Created after the first load, so its count starts at 0 and any later signal counts as a
    // failure.
    QSignalSpy loaded(&calculator, &CalculatorWindow::soundingLoaded);
    // A copy of the number, not a pointer into the analysis: a change made in place would
    // otherwise alter both sides of the comparison.
    const double srh = *calculator.loadedSounding()->srh01M2s2;

    // The fields are the calculator's: typing a new wind does not touch the sounding.
    typeInto(field(&calculator, "dbll"), "300");
    typeInto(field(&calculator, "sbll"), "45");
    QTest::keyClick(field(&calculator, "sbll"), Qt::Key_Return);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(*calculator.loadedSounding()->srh01M2s2, srh);

    // A refused text changes nothing, the sounding held included.
    paste(calculator, "not a sounding at all\n");
    // The refusal has its own message, the second one. Waiting for it makes sure the text has been
    // dealt with before the signal count is checked.
    QTRY_COMPARE(messages.seen().size(), 2);
    QCOMPARE(messages.seen().back().icon, QMessageBox::Warning);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(calculator.loadedSounding()->station, std::string("OAX"));
}

// Three file types with different outcomes: a strong case, one whose effective-layer STP is 0, and
// one without temperatures, where parcel figures must be absent.
void SoundingParametersTest::theLoadMessageLeadsWithThreeFigures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("window");
    QTest::newRow("tornadic") << "tornadic_jan.txt"
                              << "low";
    QTest::newRow("capped") << "capped_ddc.html"
                            << "middle";
    QTest::newRow("winds only") << "winds_only_lbf.csv"
                                << "middle";
}

// The message is checked twice: against the engine's headline text, then against a fixed pattern
// that does not depend on the engine. The pattern needs two digits with no leading zero, so 10
// J/kg passes while 0 and 9 fail.
void SoundingParametersTest::theLoadMessageLeadsWithThreeFigures() {
    QFETCH(QString, file);
    QFETCH(QString, window);
    const QByteArray content = fixture(file);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    paste(calculator, content);
    QTRY_COMPARE(messages.seen().size(), 1);
    const SoundingAnalysis expected = engineAnalysis(content);
    const QString line = "\nWhole sounding: " + QString::fromStdString(headlineFigures(expected)) + ".";
    const QString text = messages.seen().front().text;
    QVERIFY2(text.contains(line), qPrintable(text + " lacks " + line));
    // Winds only: no parcel, so no MLCAPE, written as none and not as 0.
    if (file.startsWith("winds"))
        QVERIFY2(text.contains("MLCAPE none,"), qPrintable(text));
    else
        QVERIFY2(text.contains(QRegularExpression("MLCAPE [1-9][0-9]+ J/kg")), qPrintable(text));
}

void SoundingParametersTest::withoutASoundingItSaysHowToLoadOne() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    calculateTimes(calculator, "high", 1);  // typed figures are no sounding
    QWidget* window = openParameters(calculator);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("The Ventolux-Sounding parameters (High Elevation)"));
    const QString heading = control<QLabel>(window, "soundingName")->text();
    QVERIFY2(heading.startsWith("No sounding is loaded into the High Elevation calculator."), qPrintable(heading));
    QVERIFY(heading.contains("File > Open sounding..."));
    QVERIFY(!control<QTableWidget>(window, "parcelTable")->isVisible());
    QVERIFY(!control<QTreeWidget>(window, "figures")->isVisible());
    // With no analysis held there is nothing to copy or save, so both buttons must be disabled.
    QVERIFY(!control<QPushButton>(window, "copyText")->isEnabled());
    QVERIFY(!control<QPushButton>(window, "saveCsv")->isEnabled());
    // The item brings back the same window, one per calculator.
    QCOMPARE(openParameters(calculator), window);
}

void SoundingParametersTest::showsTheEnginesFigures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("window");
    QTest::newRow("tornadic") << "tornadic_jan.txt"
                              << "low";
    QTest::newRow("capped") << "capped_ddc.html"
                            << "middle";
    QTest::newRow("winds only") << "winds_only_lbf.csv"
                                << "middle";
}

// The whole table and list are compared with the engine's first. Fixed expectations for each file
// follow, because that comparison alone would pass if both sides were wrong in the same way.
void SoundingParametersTest::showsTheEnginesFigures() {
    QFETCH(QString, file);
    QFETCH(QString, window);
    const QByteArray content = fixture(file);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    paste(calculator, content);
    QTRY_COMPARE(messages.seen().size(), 1);
    QWidget* parameters = openParameters(calculator);
    QVERIFY(control<QTableWidget>(parameters, "parcelTable")->isVisible());

    const SoundingAnalysis expected = engineAnalysis(content);
    QCOMPARE(parcelCells(parameters), engineParcelCells(expected));
    QCOMPARE(figureLines(parameters), engineFigureLines(expected));
    const QString heading = control<QLabel>(parameters, "soundingName")->text();
    QCOMPARE(heading, "The pasted text\n" + QString::fromStdString(stationLine(expected)));

    const QStringList cells = parcelCells(parameters);
    const QStringList lines = figureLines(parameters);
    // Index 0 holds the first row's name, so mid(1, 5) takes the five cells after it.
    if (file.startsWith("winds")) {
        // No temperature: every parcel figure absent, none a number; the winds still give the kinematics.
        for (const QString& cell : cells.mid(1, 5)) QCOMPARE(cell, QString::fromStdString(std::string(ABSENT_TEXT)));
        // The pattern wants digits straight after "= ", so an absent value or a negative one
        // fails.
        QVERIFY2(lines.contains(QRegularExpression("^0-1 km SRH \\(right mover\\) = [0-9]+ m2/s2$")),
                 qPrintable(lines.join('\n')));
    } else if (file.startsWith("capped")) {
        // The mixed-layer LCL above 2000 m is what makes the effective-layer STP 0.
        QVERIFY2(lines.contains("STP (effective layer, CIN) = 0.0"), qPrintable(lines.join('\n')));
        // With an MLLCL of 2500 m the term would be (2000-2500)/1000 = -0.5. The expected line
        // shows 0.00, so the term is held at zero and the product becomes 0, not negative.
        QVERIFY2(lines.contains("(2000-MLLCL)/1000 = 0.00 (makes it 0)"), qPrintable(lines.join('\n')));
    } else {
        // The first digit must be 1 to 9, so a value such as 0.8 fails.
        QVERIFY2(lines.contains(QRegularExpression("^STP \\(effective layer, CIN\\) = [1-9].*")),
                 qPrintable(lines.join('\n')));
    }
}

// The parameters window is opened before any sounding is loaded, so it has to refresh itself while
// open; it is not reopened after either load.
void SoundingParametersTest::followsANewLoadAndNotTheFields() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    QWidget* parameters = openParameters(calculator);
    // Opening the parameters window can take the activation away, so the calculator is made active
    // again before its menu and fields are used.
    calculator.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&calculator));

    const QByteArray oax = fixture("spc_oax.txt");
    paste(calculator, oax);
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(parcelCells(parameters), engineParcelCells(engineAnalysis(oax)));

    // Typing and Calculate are the calculator's own business.
    const QStringList before = figureLines(parameters);
    calculateTimes(calculator, "middle", 1);
    QCOMPARE(figureLines(parameters), before);
    QCOMPARE(parcelCells(parameters), engineParcelCells(engineAnalysis(oax)));

    const QByteArray ddc = fixture("capped_ddc.html");
    paste(calculator, ddc);
    QTRY_COMPARE(messages.seen().size(), 2);
    QCOMPARE(parcelCells(parameters), engineParcelCells(engineAnalysis(ddc)));
    QCOMPARE(figureLines(parameters), engineFigureLines(engineAnalysis(ddc)));
    // Shows that the two fixtures give different figures; if they were equal, a window still
    // showing the first sounding would pass the comparison above.
    QVERIFY(figureLines(parameters) != before);
    QVERIFY(control<QLabel>(parameters, "soundingName")->text().contains("DDC"));
}

void SoundingParametersTest::copiesTheFiguresAsText() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    const QByteArray jan = fixture("tornadic_jan.txt");
    paste(calculator, jan);
    QTRY_COMPARE(messages.seen().size(), 1);
    QWidget* parameters = openParameters(calculator);
    // paste() left the sounding's own text on the clipboard. Clearing it means that whatever is
    // read next was put there by the button.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(control<QPushButton>(parameters, "copyText"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(analysisText(engineAnalysis(jan))));
    QCOMPARE(control<QLabel>(parameters, "status")->text(), QString("Copied to the clipboard."));
}

void SoundingParametersTest::savesTheParameterColumns() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    const QByteArray jan = fixture("tornadic_jan.txt");
    paste(calculator, jan);
    QTRY_COMPARE(messages.seen().size(), 1);
    QWidget* parameters = openParameters(calculator);

    // Must exist before the click, which may not return until the dialog is closed.
    SaveDialogAnswerer dialog("jan.csv");
    QTest::mouseClick(control<QPushButton>(parameters, "saveCsv"), Qt::LeftButton);
    QTRY_VERIFY(dialog.answered());
    QCOMPARE(dialog.directory(), QDir(directory_->path()).absolutePath());
    // Waits for the file to appear, since a answered dialog does not yet mean a written file.
    QTRY_VERIFY(QFile::exists(directory_->filePath("jan.csv")));
    QFile saved(directory_->filePath("jan.csv"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so a carriage return would stay at the end of a line
    // and fail the comparisons below.
    const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n');
    QCOMPARE(lines.size(), 3);  // header, row, and the end of the last line
    QVERIFY(lines[2].isEmpty());
    std::vector<std::string> header;
    for (const std::string_view column : parameterColumns()) header.emplace_back(column);
    QCOMPARE(lines[0], QString::fromStdString(csvLine(header)));
    // Spells out the first columns, so renaming or reordering them in parameterColumns() fails
    // here, although the comparison above would still pass.
    QVERIFY(lines[0].startsWith("file,station,time,surface_pressure_hpa,station_elevation_m,category,sb_cape"));
    const std::vector<std::string> row = parameterRow(engineAnalysis(jan), "The pasted text");
    QCOMPARE(lines[1], QString::fromStdString(csvLine(row)));
    // Pins the row's first values in the order of the header: file, station, time, surface
    // pressure, station elevation and category.
    QVERIFY2(lines[1].startsWith("The pasted text,JAN,110427/2100,1004.0,91,low,"), qPrintable(lines[1]));
    QVERIFY(control<QLabel>(parameters, "status")->text().startsWith("Saved to "));
}

// Supplies main() with the application object the widgets need. The moc include below is needed
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(SoundingParametersTest)
#include "test_sounding_parameters.moc"
