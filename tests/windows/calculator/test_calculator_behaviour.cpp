// The calculator windows at work: the Enter-key chain, Tab order, focus on
// activation, Calculate with its three outcomes, Clear, Clear all, hiding,
// closing and the menu items. Real key and mouse events on real widgets.

#include <QClipboard>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "calculator_test_support.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

// Builds real calculator windows, drives them with simulated keys and mouse clicks, and reads the
// outcome from their fields, two lists, focus and signals. Tests over several windows mostly take
// the words "low", "middle" and "high" from a _data slot, and the support header turns such a word
// into control names, a category and a sample profile. The usual order is to show and activate the
// window, start a MessageBoxAnswerer before anything that may open a box, type, click Calculate,
// and compare. Each row runs in a temporary working directory of its own, made in init() and
// dropped in cleanup().
const QStringList WINDOWS{"low", "middle", "high"};

// No widget has the focus while no window of the program is active. The placeholder then makes a
// failed comparison readable instead of crashing on a null pointer.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString("(none)");
}

// The window manager hands the focus back to the window under a closed
// message box; the offscreen platform leaves that to the test.
void returnFromMessageBox(QWidget* window) {
    // QVERIFY leaves only the function it stands in. If activation fails, the test is marked as
    // failed but the caller still goes on to its next line.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// For example "calculatel", "calculatem" and "calculateh".
QString calculateName(const QString& window) { return "calculate" + suffixOf(window); }

}  // namespace

// Qt Test finds the private slots by their names and runs them in the order declared here. A slot
// ending in _data fills the table of its namesake, which then runs once per row, with init() and
// cleanup() around each run.
class CalculatorBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void init() { directory_ = std::make_unique<TemporaryWorkingDirectory>(); }
    // The old directory must go before init() makes the next one. Otherwise the new object would
    // remember a temporary directory as the place to return to, and that one would be deleted.
    void cleanup() { directory_.reset(); }

    void enterWalksTheChain_data();
    void enterWalksTheChain();
    void enterInCapeOnlyMovesFocus();
    void tabOrder_data();
    void tabOrder();
    void activationFocus_data();
    void activationFocus();
    void activationFocusNotAfterOwnMessageBox();
    void refusedCalculation_data();
    void refusedCalculation();
    void aLongPastedTextIsQuotedByItsStart();
    void workedExampleOnHigh();
    void rewrittenFieldsAndLinesOnLow();
    void twoCalculationsInARow();
    void appendingDoesNotScroll();
    void clearAndClearAll();
    void windowsKeepTheirOwnContent();
    void hideAndShowKeepContent();
    void closeDestroysTheWindow();
    void menuItemsAskForWindows_data();
    void menuItemsAskForWindows();
    void exitAsksToEndTheProgram();

private:
    // Held by pointer so that each run can make and drop its own. The exit test also looks into it
    // for a saved file.
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
};

void CalculatorBehaviourTest::enterWalksTheChain_data() {
    QTest::addColumn<QString>("window");
    // The key travels as an int, a type the data table already knows, and is turned back into
    // Qt::Key where it is pressed.
    QTest::addColumn<int>("key");
    for (const QString& window : WINDOWS) {
        // Qt has separate codes for the main Return key and the keypad's Enter, so a window that
        // handles one could still miss the other.
        QTest::addRow("%s Return", qPrintable(window)) << window << int(Qt::Key_Return);
        QTest::addRow("%s keypad Enter", qPrintable(window)) << window << int(Qt::Key_Enter);
    }
}

// Every other field holds text and the rest are empty: Enter moves on from
// both, changes no text and shows nothing.
void CalculatorBehaviourTest::enterWalksTheChain() {
    QFETCH(QString, window);
    QFETCH(int, key);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;

    const QStringList names = chainFieldNames(window);
    // High has six levels where the others have seven, so it lacks one direction and one speed: 17
    // fields instead of 19.
    QCOMPARE(names.size(), window == "high" ? 17 : 19);
    QStringList texts;
    for (int i = 0; i < names.size(); ++i) {
        // Even places get "x0", "x2" and so on, and odd ones stay empty. Neither would pass as a
        // profile, so a calculation started by mistake would show a message box, which the
        // answerer would record.
        texts << (i % 2 == 0 ? QString("x%1").arg(i) : QString());
        if (!texts.back().isEmpty()) typeInto(field(&calculator, names[i]), texts.back());
    }

    QTest::mouseClick(field(&calculator, names.front()), Qt::LeftButton);
    QCOMPARE(focusName(), names.front());
    // A real keypad Enter carries the keypad modifier, so the simulated one does too.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    for (int i = 0; i < names.size(); ++i) {
        // The key goes to whatever holds the focus now, not to a named field, so each step really
        // starts from where the last one ended. After the last field the chain leads to Calculate.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        const QString expected = i + 1 < names.size() ? names[i + 1] : calculateName(window);
        QCOMPARE(focusName(), expected);
    }
    // On the button Enter does not calculate.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(fieldTexts(&calculator, window), texts);
    QCOMPARE(list(&calculator, "output" + suffixOf(window))->count(), 0);
    QVERIFY(answerer.seen().isEmpty());
}

void CalculatorBehaviourTest::enterInCapeOnlyMovesFocus() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // A complete and valid profile, unlike the texts of the walk above: if Enter in the CAPE field
    // did calculate, it would succeed and fill both lists.
    typeProfile(&calculator, "middle", sampleTexts("middle"));

    QTest::keyClick(field(&calculator, "capem"), Qt::Key_Return);
    QCOMPARE(focusName(), QString("calculatem"));
    QCOMPARE(list(&calculator, "outputm")->count(), 0);
    QCOMPARE(list(&calculator, "outputm2")->count(), 0);
    QCOMPARE(fieldTexts(&calculator, "middle"), sampleTexts("middle"));
    QVERIFY(answerer.seen().isEmpty());
}

void CalculatorBehaviourTest::tabOrder_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : WINDOWS) QTest::newRow(qPrintable(window)) << window;
}

void CalculatorBehaviourTest::tabOrder() {
    QFETCH(QString, window);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    const QString s = suffixOf(window);
    // On Low, two of the buttons have names without the window's suffix, "print" and "Command1",
    // where the other windows have "printm" or "Command1h".
    const bool low = window == "low";
    QStringList expected = chainFieldNames(window);
    // Five stops follow the fields, which makes 24 on Low and Middle and 22 on High. The Results
    // list is the last of them, and the fixed-width list is not a stop at all.
    expected << "calculate" + s << "reset" + s << (low ? "print" : "print" + s) << (low ? "Command1" : "Command1" + s)
             << "output" + s;

    QTest::mouseClick(field(&calculator, expected.front()), Qt::LeftButton);
    QStringList visited{focusName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The names are gathered first and compared as one list, so the whole route is walked even
        // if one stop is out of place.
        visited << focusName();
    }
    QCOMPARE(visited, expected);
    // And round again to the first field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), expected.front());
}

void CalculatorBehaviourTest::activationFocus_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : WINDOWS) QTest::newRow(qPrintable(window)) << window;
}

// Coming back from another window of the program, and being shown again,
// puts the focus on the surface direction field.
void CalculatorBehaviourTest::activationFocus() {
    QFETCH(QString, window);
    const QStringList names = chainFieldNames(window);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    // Showing the window for the first time already puts the focus on the surface direction.
    QCOMPARE(focusName(), names.front());

    QWidget converter;  // stands for the converter or a guidance window
    converter.setObjectName("Wind");
    converter.resize(200, 100);

    // One field in the middle of the chain, a level speed, and the last one, the CAPE. Neither is
    // the first field, so the focus has to move for the check below to pass.
    for (const QString& typingIn : {names[7], names.back()}) {
        QTest::mouseClick(field(&calculator, typingIn), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QCOMPARE(focusName(), typingIn);

        showAndActivate(&converter);
        // The converter must really have become active. Otherwise activating the calculator again
        // would not be a return from another window, and the test would prove nothing.
        QCOMPARE(QApplication::activeWindow(), &converter);
        calculator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&calculator));
        // Retried for a while, because the focus may move slightly later than the window becomes
        // active. The typed "12" must survive the move.
        QTRY_COMPARE(focusName(), names.front());
        QCOMPARE(field(&calculator, typingIn)->text(), QString("12"));
    }

    // Hidden, and shown again while another window of the program is active
    // (the chooser's Continue).
    QTest::mouseClick(field(&calculator, names[3]), Qt::LeftButton);
    // Hiding takes another path than losing activation: the window comes back through show(), with
    // the converter active in between.
    calculator.hide();
    showAndActivate(&converter);
    showAndActivate(&calculator);
    QTRY_COMPARE(focusName(), names.front());
}

// The window's own message box is not another window: after it the focus
// is where the user left it.
void CalculatorBehaviourTest::activationFocusNotAfterOwnMessageBox() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // One field is filled and the rest are empty, so Calculate refuses with the message that
    // blames no particular field, and nothing else has a reason to move the focus.
    typeInto(field(&calculator, "d70l"), "250");

    // The modal box runs its own event loop inside this click. The answerer's timer fires in that
    // loop and presses OK, so the click returns with the box already closed.
    QTest::mouseClick(control<QPushButton>(&calculator, "calculatel"), Qt::LeftButton);
    QCOMPARE(answerer.seen().size(), 1);
    returnFromMessageBox(&calculator);
    // A check that something does not happen needs time to fail. Compared at once, the focus could
    // still be right just before a late move to the first field.
    QTest::qWait(50);
    QCOMPARE(focusName(), QString("calculatel"));
}

void CalculatorBehaviourTest::refusedCalculation_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("changedField");  // chain index
    QTest::addColumn<QString>("changedText");
    QTest::addColumn<QString>("message");  // exact, or the parts it must name, separated by |
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("focusField");  // chain index, -1 for "stays on Calculate"

    // An empty field gives the general message and leaves the focus on Calculate, even when just
    // one field is empty, as in these first three rows. Index 18 is the CAPE on Low.
    QTest::newRow("low, CAPE empty") << "low" << 18 << ""
                                     << "All fields are required!" << true << -1;
    QTest::newRow("high, one level speed empty") << "high" << 7 << ""
                                                 << "All fields are required!" << true << -1;
    QTest::newRow("middle, Storm 2 direction empty") << "middle" << 16 << ""
                                                     << "All fields are required!" << true << -1;
    QTest::newRow("low, letters in the 800 mb speed") << "low" << 5 << "30kt"
                                                      << "800 mb speed|\"30kt\"|not a number" << false << 5;
    // Blanks do not count as empty: the field is named as not a number, and the focus goes to it.
    // Index 13 is the Storm 1 speed on High, but the last level's speed on the other two.
    QTest::newRow("high, blanks only in Storm 1 speed") << "high" << 13 << "   "
                                                        << "Storm 1 speed|not a number" << false << 13;
    QTest::newRow("middle, decimal comma in CAPE") << "middle" << 18 << "2500,5"
                                                   << "CAPE|\"2500,5\"" << false << 18;
    // The text is a proper number but lies above 32767, the limit that the message has to name.
    QTest::newRow("low, speed too large to round") << "low" << 1 << "40000"
                                                   << "SFC speed|\"40000\"|32767" << false << 1;
    // A computed value names its unit and the fields it comes from, and the
    // focus goes to the first of them.
    QTest::newRow("high, EHI too large to show") << "high" << 16 << "1e12"
                                                 << "EHI|cannot show|It comes from the CAPE field" << false << 16;
    // The message is about the motion in m/s, which is worked out from the speed. It must
    // therefore lead back to the field the user can change, index 17.
    QTest::newRow("middle, Storm 2 motion too large to show")
        << "middle" << 17 << "100000"
        << "Storm 2 MOTION|m/s|It comes from the Storm 2 speed field." << false << 17;
}

// A refusal shows a warning titled "Oh no!" and changes nothing: fields,
// both lists (holding an earlier report) and, without a field at fault, the focus.
void CalculatorBehaviourTest::refusedCalculation() {
    QFETCH(QString, window);
    QFETCH(int, changedField);
    QFETCH(QString, changedText);
    QFETCH(QString, message);
    QFETCH(bool, exact);
    QFETCH(int, focusField);
    const QString s = suffixOf(window);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;

    // A good calculation comes first so that both lists hold a report. With empty lists, a refusal
    // that wrongly cleared them would go unnoticed.
    calculateTimes(calculator, window, 1);
    QVERIFY(answerer.seen().isEmpty());
    const QStringList results = itemTexts(list(&calculator, "output" + s));
    const QStringList fixedWidth = itemTexts(list(&calculator, "output" + s + "2"));
    QVERIFY(!results.isEmpty());

    const QStringList names = chainFieldNames(window);
    typeInto(field(&calculator, names[changedField]), changedText);
    // Taken after the change, because the faulty text must also stay in its field for the user to
    // correct.
    const QStringList texts = fieldTexts(&calculator, window);
    click(&calculator, calculateName(window));

    QCOMPARE(answerer.seen().size(), 1);
    const SeenMessage seen = answerer.seen().front();
    QCOMPARE(seen.title, QString("Oh no!"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    if (exact) {
        QCOMPARE(seen.text, message);
    } else {
        // The message is checked piece by piece, so its other wording may change. For
        // "CAPE|\"2500,5\"" it must contain the field's name and the quoted text.
        for (const QString& part : message.split('|')) QVERIFY2(seen.text.contains(part), qPrintable(seen.text));
    }
    QCOMPARE(fieldTexts(&calculator, window), texts);
    QCOMPARE(itemTexts(list(&calculator, "output" + s)), results);
    QCOMPARE(itemTexts(list(&calculator, "output" + s + "2")), fixedWidth);
    returnFromMessageBox(&calculator);
    // With -1 the focus stays on Calculate, where the click put it. Otherwise it goes to the field
    // at fault once the box is gone.
    QTRY_COMPARE(focusName(), focusField >= 0 ? names[focusField] : calculateName(window));
}

// The worked High profile: every figure below is computed by hand from the
// vector formulas (SFC 180/10, 800-400 mb from 270 at 10 to 50 kt, Storm 1
// calm, Storm 2 270/20, CAPE 3000).
// Four megabytes pasted into one field: the warning quotes the start of the
// text and its length, not the whole text, and the field keeps all of it.
void CalculatorBehaviourTest::aLongPastedTextIsQuotedByItsStart() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    // The phrase has 38 characters, and 110400 copies make 4195200, just over the 4194304 wanted,
    // so left() cuts the end to the exact length.
    const QString pasted = QString("35 knots, pasted from the discussion. ").repeated(110400).left(4 * 1024 * 1024);
    QApplication::clipboard()->setText(pasted);
    QLineEdit* speed = field(&calculator, "s80m");
    // Typing an empty text only deletes the sample speed, so that the field holds nothing but what
    // is pasted next.
    typeInto(speed, "");
    QTest::keyClick(speed, Qt::Key_V, Qt::ControlModifier);
    // A QLineEdit takes at most 32767 characters by default, so this check fails if the window
    // does not raise that limit, and the text would then have been cut before Calculate saw it.
    QCOMPARE(speed->text().size(), 4 * 1024 * 1024);

    click(&calculator, "calculatem");
    QTRY_COMPARE(answerer.seen().size(), 1);
    const QString text = answerer.seen().front().text;
    // If this fails, no more than 300 characters are printed, so a message holding the whole text
    // cannot flood the log.
    QVERIFY2(text.size() < 200, qPrintable(text.left(300)));
    QVERIFY2(text.contains("800 mb speed"), qPrintable(text));
    // Forty characters are one full phrase and the first two of the next, so the quote ends in
    // "discussion. 35...".
    QVERIFY2(text.contains('"' + pasted.left(40) + "...\""), qPrintable(text));
    QVERIFY2(text.contains("4194304 characters"), qPrintable(text));
    QCOMPARE(speed->text(), pasted);
    QCOMPARE(list(&calculator, "outputm")->count(), 0);
    returnFromMessageBox(&calculator);
    QTRY_COMPARE(QApplication::focusWidget(), speed);
}

void CalculatorBehaviourTest::workedExampleOnHigh() {
    CalculatorWindow calculator(ventolux::ElevationCategory::High);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // In chain order: the surface, five levels, Storm 1, Storm 2, and the CAPE last.
    const QStringList texts{"180", "10",  "270", "10", "270", "20",  "270", "30",  "270",
                            "40",  "270", "50",  "0",  "0",   "270", "20",  "3000"};
    typeProfile(&calculator, "high", texts);
    click(&calculator, "calculateh");
    QVERIFY(answerer.seen().isEmpty());

    const QStringList results = itemTexts(list(&calculator, "outputh"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputh2"));
    // The Results list has one line more than the fixed-width list, an empty one at its end.
    QCOMPARE(results.size(), 52);
    QCOMPARE(fixedWidth.size(), 51);
    QCOMPARE(fieldTexts(&calculator, "high"), texts);

    // Fixed-width lines by their row in the report (0-based).
    QCOMPARE(fixedWidth[0], QString("********************** Environmental Parameters *******************"));
    QCOMPARE(fixedWidth[1], QString("  "));
    // The surface wind is (0, 10) kt and the 800 mb wind (10, 0), so their cross product is 100
    // kt². Times 0.5144 squared, that is 26.5, shown as 26. The levels above lie on the same line
    // and add nothing.
    QCOMPARE(fixedWidth[5], QString(" 0-3 KM HELICITY     26 M2/S2"));
    QCOMPARE(fixedWidth[7], QString(" CAPE                3000 J/KG"));
    // 3000 times 26.5, divided by 160000, is 0.496, which is shown as 0.5.
    QCOMPARE(fixedWidth[9], QString(" EHI                 0.5"));
    QCOMPARE(fixedWidth[13], QString(" MOTION              0/ 0 KT ( 0 M/S)"));
    QCOMPARE(fixedWidth[14], QString(" 0-3 KM SRH          26 M2/S2"));
    QCOMPARE(fixedWidth[15], QString(" 500 MB SR WIND      40 KT ( 21 M/S)"));
    QCOMPARE(fixedWidth[16], QString(" 0-2 KM INFLOW       14 KT ( 7 M/S)"));
    // Storm 1 is calm, so the storm-relative winds on the right equal the measured ones on the
    // left, here and in the 400 mb row.
    QCOMPARE(fixedWidth[22], QString(" SFC     180     10                      SFC     180     10"));
    QCOMPARE(fixedWidth[27], QString(" 400     270     50                      400     270     50"));
    // Storm 2 starts one row earlier than on Low, after the six-level table.
    QCOMPARE(fixedWidth[30], QString("*************************** Storm 2 Analysis **********************"));
    QCOMPARE(fixedWidth[32], QString(" MOTION              270/ 20 KT ( 10 M/S)"));
    // Relative to a storm moving at (20, 0), the surface wind is (-20, 10) and the 800 mb wind
    // (-10, 0). The cross product turns to -100 kt², and the sign must survive into the report.
    QCOMPARE(fixedWidth[33], QString(" 0-3 KM SRH         -26 M2/S2"));
    QCOMPARE(fixedWidth[34], QString(" 500 MB SR WIND      20 KT ( 10 M/S)"));
    QCOMPARE(fixedWidth[35], QString(" 0-2 KM INFLOW       7 KT ( 3 M/S)"));
    // The relative wind (-20, 10) has a speed of 22.4 and comes from 116.6 degrees, shown as 117
    // and 22.
    QCOMPARE(fixedWidth[41], QString(" SFC     180     10                      SFC     117     22"));
    // The 700 mb wind equals the storm's motion, so nothing is left. A calm wind has no direction
    // and is shown as 0 and 0.
    QCOMPARE(fixedWidth[43], QString(" 700     270     20                      700       0      0"));
    QCOMPARE(fixedWidth[50], QString(QString(67, '#')));

    // The Results list's own forms on High.
    QCOMPARE(results[5], QString(" 0-3 KM HELICITY         26 M2/S2"));
    QCOMPARE(results[9], QString(" EHI                               0.5"));
    QCOMPARE(results[41], QString(" SFC       180      10         SFC       117    22"));
    QCOMPARE(results[51], QString());

    // Exactly the engine's lines, in order.
    compareWithEngineReport(results, fixedWidth, "high", texts);
}

// Halves round to the even neighbour in the level and Storm 1 fields; Storm 2
// and CAPE keep their texts; the focus stays on the button that was pressed.
void CalculatorBehaviourTest::rewrittenFieldsAndLinesOnLow() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // Halves stand in two level speeds and in both storms. The direction 240.5 is typed for Storm
    // 1 and for Storm 2 alike, to show that one is rewritten and the other is not.
    const QStringList typed{"180", "10", "200", "20.5", "220",   "30",   "240",   "35", "250",   "40",
                            "260", "45", "265", "50.5", "240.5", "28.5", "240.5", "30", "2500.0"};
    // Rounding up at a half would give 21, 51, 241 and 29 instead of 20, 50, 240 and 28.
    const QStringList rewritten{"180", "10", "200", "20", "220", "30", "240",   "35", "250",   "40",
                                "260", "45", "265", "50", "240", "28", "240.5", "30", "2500.0"};
    typeProfile(&calculator, "low", typed);
    click(&calculator, "calculatel");

    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(fieldTexts(&calculator, "low"), rewritten);
    QCOMPARE(focusName(), QString("calculatel"));

    const QStringList results = itemTexts(list(&calculator, "outputl"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputl2"));
    // Two rows more than on High in either list, because each of the two storm tables has a
    // seventh level.
    QCOMPARE(results.size(), 54);
    QCOMPARE(fixedWidth.size(), 53);
    // 28.5 kt is 14.66 m/s: the m/s figure comes from the typed speed.
    QCOMPARE(fixedWidth[13], QString(" MOTION              240/ 28 KT ( 15 M/S)"));
    // The rounded 28 kt would be 14.4 m/s and show as 14, so the 15 can come only from the typed
    // 28.5.
    QCOMPARE(results[13], QString(" MOTION                      240/ 28 KT ( 15 M/S)"));
    // Storm 2 keeps its half degree in the report too, just as in its field.
    QCOMPARE(fixedWidth[33], QString(" MOTION              240.5/ 30 KT ( 15 M/S)"));
    // The report drops the ".0" of the CAPE, while the field goes on showing "2500.0" as it was
    // typed.
    QCOMPARE(fixedWidth[7], QString(" CAPE                2500 J/KG"));
    QCOMPARE(results[7], QString(" CAPE                             2500 J/KG"));
    // Storm-relative winds of Storm 1 at the surface (81/25) and 450 mb (291/27).
    QCOMPARE(fixedWidth[22], QString(" SFC     180     10                      SFC      81     25"));
    QCOMPARE(fixedWidth[28], QString(" 450     265     50                      450     291     27"));
    QCOMPARE(results[22], QString(" SFC      180       10          SFC        81     25"));
    QCOMPARE(results[53], QString());
    QCOMPARE(fixedWidth[52], QString(67, '#'));

    compareWithEngineReport(results, fixedWidth, "low", typed);
}

void CalculatorBehaviourTest::twoCalculationsInARow() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    typeProfile(&calculator, "low", sampleTexts("low"));
    click(&calculator, "calculatel");
    const QStringList first = itemTexts(list(&calculator, "outputl"));
    const QStringList firstFixed = itemTexts(list(&calculator, "outputl2"));

    // Only the CAPE changes between the two runs, so the second report can be told from the first
    // by its CAPE line.
    typeInto(field(&calculator, "capel"), "1500.75");
    click(&calculator, "calculatel");
    QVERIFY(answerer.seen().isEmpty());

    const QStringList both = itemTexts(list(&calculator, "outputl"));
    const QStringList bothFixed = itemTexts(list(&calculator, "outputl2"));
    QCOMPARE(both.size(), 108);
    QCOMPARE(bothFixed.size(), 106);
    // The second report is added below the first, which must stay as it was, line for line.
    QCOMPARE(both.mid(0, 54), first);
    QCOMPARE(bothFixed.mid(0, 53), firstFixed);
    QCOMPARE(firstFixed[7], QString(" CAPE                2500 J/KG"));
    // Row 7 of the second fixed-width report comes after the 53 lines of the first, at index 60.
    // The fraction is kept here.
    QCOMPARE(bothFixed[53 + 7], QString(" CAPE                1500.75 J/KG"));
    QStringList second = sampleTexts("low");
    second.back() = "1500.75";
    compareWithEngineReport(both.mid(54), bothFixed.mid(53), "low", second);
}

// The Results list keeps showing the part the user last looked at.
void CalculatorBehaviourTest::appendingDoesNotScroll() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    QListWidget* results = list(&calculator, "outputm");
    QScrollBar* scroll = results->verticalScrollBar();

    click(&calculator, "calculatem");
    // Waits until the list has become longer than its view. Before that the scroll bar can stand
    // only at 0, and the next check would pass for no reason.
    QTRY_VERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), 0);
    click(&calculator, "calculatem");
    QCOMPARE(scroll->value(), 0);

    // Scrolled down by the user with the keyboard.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(results, Qt::Key_PageDown);
    QTest::keyClick(results, Qt::Key_PageDown);
    const int shown = scroll->value();
    // Guards the check that follows: if the keys had not scrolled the list, it would only repeat
    // the case at the top.
    QVERIFY(shown > 0);
    click(&calculator, "calculatem");
    // Three presses of Calculate have each added 54 lines, so the list did grow while its position
    // stayed the same.
    QCOMPARE(results->count(), 3 * 54);
    QCOMPARE(scroll->value(), shown);

    // At the very bottom it stays on the lines it showed, not the new end.
    QTest::keyClick(results, Qt::Key_End);
    const int bottom = scroll->value();
    // Confirms that the End key reached the very bottom, the one place where a list might follow
    // its new end.
    QCOMPARE(bottom, scroll->maximum());
    click(&calculator, "calculatem");
    // The bar must have grown first. Until the new lines count, the old bottom is still the
    // maximum, and the comparison below could not fail.
    QTRY_VERIFY(scroll->maximum() > bottom);
    QCOMPARE(scroll->value(), bottom);
}

void CalculatorBehaviourTest::clearAndClearAll() {
    for (const QString& window : WINDOWS) {
        const QString s = suffixOf(window);
        CalculatorWindow calculator(categoryOf(window));
        showAndActivate(&calculator);
        MessageBoxAnswerer answerer;
        // Gives both lists something to clear. The field texts are read after it, since Calculate
        // may rewrite them.
        calculateTimes(calculator, window, 1);
        const QStringList rewritten = fieldTexts(&calculator, window);

        // This button empties the two lists and leaves the fields alone, while the reset button
        // below empties both.
        click(&calculator, window == "low" ? "Command1" : "Command1" + s);
        QCOMPARE(list(&calculator, "output" + s)->count(), 0);
        QCOMPARE(list(&calculator, "output" + s + "2")->count(), 0);
        QCOMPARE(fieldTexts(&calculator, window), rewritten);

        click(&calculator, calculateName(window));
        // The lists have to be filled again, or the reset check on them would pass on lists that
        // were empty already.
        QVERIFY(list(&calculator, "output" + s + "2")->count() > 0);
        click(&calculator, "reset" + s);
        QCOMPARE(fieldTexts(&calculator, window), QStringList(chainFieldNames(window).size(), QString()));
        QCOMPARE(list(&calculator, "output" + s)->count(), 0);
        QCOMPARE(list(&calculator, "output" + s + "2")->count(), 0);
        // The focus stays on the button that was pressed and does not jump to the first field, as
        // it does on activation.
        QCOMPARE(focusName(), "reset" + s);
        QVERIFY(answerer.seen().isEmpty());
    }
}

void CalculatorBehaviourTest::windowsKeepTheirOwnContent() {
    // Both windows are alive at the same time, so content shared between them would show.
    CalculatorWindow low(ventolux::ElevationCategory::Low);
    CalculatorWindow high(ventolux::ElevationCategory::High);
    showAndActivate(&low);
    typeProfile(&low, "low", sampleTexts("low"));
    click(&low, "calculatel");
    showAndActivate(&high);
    typeInto(field(&high, "dblh"), "90");
    // The reset clears the "90" typed on High and must leave the report and the fields of Low
    // untouched.
    click(&high, "reseth");
    QCOMPARE(list(&low, "outputl")->count(), 54);
    QCOMPARE(fieldTexts(&low, "low"), sampleTexts("low"));
    QCOMPARE(field(&high, "dblh")->text(), QString());
}

void CalculatorBehaviourTest::hideAndShowKeepContent() {
    CalculatorWindow calculator(ventolux::ElevationCategory::High);
    showAndActivate(&calculator);
    typeProfile(&calculator, "high", sampleTexts("high"));
    click(&calculator, "calculateh");
    // Changed after the calculation, so fields and lists no longer belong together. Showing the
    // window again must bring back both as they were and not calculate anew.
    typeInto(field(&calculator, "stormd2h"), "275.5");
    const QStringList texts = fieldTexts(&calculator, "high");
    const QStringList results = itemTexts(list(&calculator, "outputh"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputh2"));

    calculator.hide();
    QVERIFY(!calculator.isVisible());
    showAndActivate(&calculator);
    QCOMPARE(fieldTexts(&calculator, "high"), texts);
    QCOMPARE(itemTexts(list(&calculator, "outputh")), results);
    QCOMPARE(itemTexts(list(&calculator, "outputh2")), fixedWidth);
    // The fixed-width list holds its lines without being shown, even while its window is visible.
    QVERIFY(!list(&calculator, "outputh2")->isVisible());
}

// The user's close is never refused; the shell hears of it while the window
// still exists, then the window and its content are gone.
void CalculatorBehaviourTest::closeDestroysTheWindow() {
    // Created with new because the window deletes itself after closing. The QPointer turns null at
    // that moment, which is how the test sees it.
    QPointer<CalculatorWindow> calculator = new CalculatorWindow(ventolux::ElevationCategory::Mid);
    showAndActivate(calculator);
    typeProfile(calculator, "middle", sampleTexts("middle"));
    QSignalSpy closing(calculator.data(), &CalculatorWindow::closing);
    QSignalSpy exit(calculator.data(), &CalculatorWindow::exitRequested);
    QString seenWhileClosing;
    // The lambda runs while the signal is being sent, so reading a field in it proves that the
    // controls still exist then. A check after close() would come too late for that.
    connect(calculator.data(), &CalculatorWindow::closing, this,
            [&] { seenWhileClosing = field(calculator, "dblm")->text(); });

    QVERIFY(calculator->close());
    QCOMPARE(closing.count(), 1);
    QCOMPARE(seenWhileClosing, QString("180"));
    // Retried, because the deletion may wait for the event loop instead of happening inside
    // close().
    QTRY_VERIFY(calculator.isNull());
    // Closing one window is not a wish to end the program.
    QCOMPARE(exit.count(), 0);

    // A new window for the same category starts empty, so the closed one has left nothing behind.
    CalculatorWindow again(ventolux::ElevationCategory::Mid);
    QCOMPARE(fieldTexts(&again, "middle"), QStringList(19, QString()));
    QCOMPARE(list(&again, "outputm")->count(), 0);
}

void CalculatorBehaviourTest::menuItemsAskForWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("path");  // menus to open, then the item
    QTest::addColumn<QString>("opens");
    for (const QString& window : WINDOWS) {
        // The menu names differ between the windows in spelling and even in case, and findChild
        // matches them exactly, so they are chosen here for each window.
        const bool middle = window == "middle";
        const QString tornadic = middle ? "mnuTornadic" : "mnutornadic";
        const QString wind = window == "low" ? "mnuWindspeed" : middle ? "mnuWind" : "mnuWInd";
        // Kept in a variable of its own because w points into its bytes. Taken straight from the
        // temporary, the pointer would dangle in the rows below.
        const QByteArray name = window.toLatin1();
        const char* w = name.constData();
        QTest::addRow("%s Elevation", w) << window << QStringList{"mnuElev"} << "Elevation";
        QTest::addRow("%s Help", w) << window << QStringList{"mnuHelp"} << "help";
        QTest::addRow("%s Wind", w) << window << QStringList{"mnuTools", wind} << "Wind";
        // The guidance items add a digit to the window's own spelling, such as "mnutornadic2" on
        // Low and "mnuTornadic2" on Middle.
        QTest::addRow("%s qmax", w) << window << QStringList{"mnuTools", "mnuGuide", tornadic + "2"} << "qmax";
        QTest::addRow("%s sr500", w) << window << QStringList{"mnuTools", "mnuGuide", tornadic + "3"} << "sr500";
        QTest::addRow("%s tornadic", w) << window << QStringList{"mnuTools", "mnuGuide", tornadic} << "tornadic";
        QTest::addRow("%s BRNform", w) << window << QStringList{"mnuTools", "mnuGuide", "mnuBRN"} << "BRNform";
        QTest::addRow("%s EHIform", w) << window << QStringList{"mnuTools", "mnuGuide", "mnuEHI"} << "EHIform";
    }
}

void CalculatorBehaviourTest::menuItemsAskForWindows() {
    QFETCH(QString, window);
    QFETCH(QStringList, path);
    QFETCH(QString, opens);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    // Marks the window with a text, so that the last check can tell whether choosing an item
    // disturbed its content.
    typeInto(field(&calculator, chainFieldNames(window)[2]), "77");
    QSignalSpy requests(&calculator, &CalculatorWindow::openRequested);

    clickMenuPath(calculator, path);
    QTRY_COMPARE(requests.count(), 1);
    // The window opens nothing itself here. It sends one signal whose argument is the name of the
    // window wanted, and it stays visible.
    QCOMPARE(requests.front().front().toString(), opens);
    QVERIFY(calculator.isVisible());
    QCOMPARE(field(&calculator, chainFieldNames(window)[2])->text(), QString("77"));
}

void CalculatorBehaviourTest::exitAsksToEndTheProgram() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    typeProfile(&calculator, "low", sampleTexts("low"));
    click(&calculator, "calculatel");
    QSignalSpy exit(&calculator, &CalculatorWindow::exitRequested);
    QSignalSpy closing(&calculator, &CalculatorWindow::closing);

    clickMenuPath(calculator, {"mnuFile", "mnuExit"});
    QTRY_COMPARE(exit.count(), 1);
    // Exit is a request and nothing more: the window neither closes itself nor asks the user a
    // question.
    QCOMPARE(closing.count(), 0);
    QVERIFY(answerer.seen().isEmpty());
    // The working directory was new and empty, so a "shear.txt" in it could come only from this
    // test. Exit must not save the results on its own.
    QVERIFY(!QFile::exists(directory_->filePath("shear.txt")));
}

// Supplies main() with a QApplication, which widgets need. The class is defined in a .cpp file, so
// the generated .moc text has to be included after it.
QTEST_MAIN(CalculatorBehaviourTest)
#include "test_calculator_behaviour.moc"
