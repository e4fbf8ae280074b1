// The converter window driven with real key events: conversions of typical speeds, the
// drift of converting back and forth, fields that are not numbers, focus.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "fonts.hpp"
#include "shell_test_support.hpp"
#include "wind_converter.hpp"

using namespace ventolux;
using namespace shell_test;

// Types into one of three speed fields, presses Enter and compares the text of the fields with
// fixed strings. init() builds a new window for each test row and cleanup() removes it, so a row
// does not see text left by the one before. The data functions supply the rows, and texts() joins
// the fields in the order knots, m/s, mph, the layout of the expected strings in the conversion
// tests. window_ turns null when the window destroys itself, which the close test relies on and
// which leaves cleanup() deleting a null pointer, a no-op.
class WindConverterTest : public QObject {
    Q_OBJECT

    QPointer<WindConverter> window_;

    // A wrong name ends the whole run through qFatal, because the callers use the result without a
    // null check. The pointer belongs to the window, and window_ must not be null here.
    QLineEdit* field(const char* name) {
        auto* found = window_->findChild<QLineEdit*>(name);
        if (!found) qFatal("no field %s", name);
        return found;
    }
    // Joining the three texts lets one comparison also catch a field that was overwritten when it
    // should have kept its text. An empty field leaves nothing at its place between the bars.
    QString texts() {
        return field("knots")->text() + " | " + field("meterspersecond")->text() + " | " +
               field("milesperhour")->text();
    }

private slots:
    void init() {
        window_ = new WindConverter;
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup() {
        delete window_.data();
        settleDeletes();
    }

    // The expected numbers fit 1 kt = 1.15 mph and 1 kt = 0.51444... m/s, cut to fifteen
    // significant digits. mph and m/s are linked through knots: 10 mph gives 10 / 1.15 =
    // 8.69565217391304 kt, and that times 0.51444... gives 4.47342995169082 m/s. The field typed
    // into keeps its text exactly as typed.
    void enterConvertsFromTheField_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");  // knots | m/s | mph
        QTest::newRow("10 kt") << "knots"
                               << "10"
                               << "10 | 5.14444444444444 | 11.5";
        QTest::newRow("1 kt") << "knots"
                              << "1"
                              << "1 | 0.514444444444444 | 1.15";
        QTest::newRow("0 kt") << "knots"
                              << "0"
                              << "0 | 0 | 0";
        QTest::newRow("-10 kt") << "knots"
                                << "-10"
                                << "-10 | -5.14444444444444 | -11.5";
        // mph is worked out from the knots as written, after rounding: 19.438444924406 * 1.15 =
        // 22.3542116630669. The unrounded 19.43844492440605 would end in ...067 instead.
        QTest::newRow("10 m/s, mph from the knots text") << "meterspersecond"
                                                         << "10"
                                                         << "19.438444924406 | 10 | 22.3542116630669";
        QTest::newRow("5 m/s") << "meterspersecond"
                               << "5"
                               << "9.71922246220302 | 5 | 11.1771058315335";
        QTest::newRow("10 mph") << "milesperhour"
                                << "10"
                                << "8.69565217391304 | 4.47342995169082 | 10";
        QTest::newRow("115 mph") << "milesperhour"
                                 << "115"
                                 << "100 | 51.4444444444444 | 115";
        // Typed digits beyond the fifteenth still count: rounded to 15 digits
        // first, the m/s value would end in ...513 and 0.514444444444444.
        QTest::newRow("18 digits typed") << "knots"
                                         << "123.456789012345678"
                                         << "123.456789012345678 | 63.5116592363512 | 141.975307364198";
        // The small excess must survive parsing: times 0.51444... it gives 0.5144444444444447,
        // which rounds up to ...445. In mph the excess lies beyond the fifteenth digit and
        // vanishes, leaving 1.15.
        QTest::newRow("just above 1 kt") << "knots"
                                         << "1.00000000000000049"
                                         << "1.00000000000000049 | 0.514444444444445 | 1.15";
        // 514444444444444 has fifteen digits before the point and stays in plain form, while
        // 1.15E+15 would need sixteen and switches to the exponent. A lower-case e is accepted as
        // input.
        QTest::newRow("exponent form from 1E+15") << "knots"
                                                  << "1e15"
                                                  << "1e15 | 514444444444444 | 1.15E+15";
        // The blanks are ignored for the calculation but stay in the field, hence the two blanks
        // after the last bar in the expected text.
        QTest::newRow("blanks around the number") << "milesperhour"
                                                  << " 115 "
                                                  << "100 | 51.4444444444444 |  115 ";
    }
    void enterConvertsFromTheField() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // The temporary byte array lives until the end of this statement, long enough for field(),
        // which uses the name only during the call.
        QLineEdit* typedInto = field(fieldName.toLatin1().constData());
        typedInto->setFocus();
        typeInto(typedInto, typed);
        pressEnter(typedInto);
        QCOMPARE(texts(), expected);
        // The written fields show their numbers from the first digit.
        for (const char* name : {"knots", "meterspersecond", "milesperhour"})
            if (field(name) != typedInto) QCOMPARE(field(name)->cursorPosition(), 0);
        // Enter leaves the focus where it was.
        QCOMPARE(QApplication::focusWidget(), typedInto);
    }

    // Steps are "field=text" (type the text, then Enter) or "field" (Enter on
    // the text already there).
    void conversionsInSequence_data() {
        // Drift comes from each Enter reading the rounded text in the field, not a stored exact
        // value. 10 kt is written as 5.14444444444444 m/s, and dividing that by 0.51444... gives
        // 9.99999999999999 kt. mph still shows 11.5 because 9.99999999999999 * 1.15 rounds back to
        // it at fifteen digits.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kt to m/s and back drifts")
            << QStringList{"knots=10", "meterspersecond"} << "9.99999999999999 | 5.14444444444444 | 11.5";
        QTest::newRow("m/s to kt and back drifts")
            << QStringList{"meterspersecond=10", "knots"} << "19.438444924406 | 9.99999999999998 | 22.3542116630669";
        QTest::newRow("repeated Enter overwrites, never accumulates")
            << QStringList{"knots=10", "knots", "knots"} << "10 | 5.14444444444444 | 11.5";
        // Knots holds 8.69565217391304 from the first step when 1 is typed, so this row also needs
        // typeInto to replace the old text, not add to it.
        QTest::newRow("a new value replaces the old results")
            << QStringList{"milesperhour=10", "knots=1"} << "1 | 0.514444444444444 | 1.15";
    }
    void conversionsInSequence() {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        for (const QString& step : steps) {
            // "knots=10" splits into two parts and is typed; "knots" gives one part, so Enter
            // works on whatever the earlier steps left in the field.
            const QStringList parts = step.split('=');
            QLineEdit* target = field(parts[0].toLatin1().constData());
            target->setFocus();
            if (parts.size() == 2) typeInto(target, parts[1]);
            pressEnter(target);
        }
        QCOMPARE(texts(), expected);
    }

    // After 10 kt has been converted, Enter in a field holding something that
    // is not a usable number changes nothing in the other two fields.
    void enterOnSomethingThatIsNoNumberChangesNothing_data() {
        // The expected strings hold the rejected text in its own field and the results of 10 kt in
        // the others. For "blanks only" the five blanks between the bars are the three typed ones
        // plus one from each separator.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty knots") << "knots"
                                     << ""
                                     << " | 5.14444444444444 | 11.5";
        QTest::newRow("letters in m/s") << "meterspersecond"
                                        << "ten"
                                        << "10 | ten | 11.5";
        QTest::newRow("unit after the number") << "milesperhour"
                                               << "10mph"
                                               << "10 | 5.14444444444444 | 10mph";
        QTest::newRow("decimal comma") << "knots"
                                       << "5,5"
                                       << "5,5 | 5.14444444444444 | 11.5";
        QTest::newRow("blanks only") << "meterspersecond"
                                     << "   "
                                     << "10 |     | 11.5";
        // The input is a valid double, whose limit is about 1.8E+308, and 1.15 times it would be
        // too. The row pins that such a value is still refused as a whole.
        QTest::newRow("result would overflow") << "knots"
                                               << "1e306"
                                               << "1e306 | 5.14444444444444 | 11.5";
        // Knots alone would come to 1.7e308 / 1.15, about 1.48E+308, which is still finite, yet
        // the row expects 10 to stay there. A conversion that fails on its way to m/s must not
        // leave the knots result behind.
        QTest::newRow("overflow on the way to m/s") << "milesperhour"
                                                    << "1.7e308"
                                                    << "10 | 5.14444444444444 | 1.7e308";
    }
    void enterOnSomethingThatIsNoNumberChangesNothing() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // A good conversion comes first so that the other fields hold known results; with empty
        // fields, wrongly cleared ones would go unnoticed.
        typeInto(field("knots"), "10");
        pressEnter(field("knots"));
        QLineEdit* target = field(fieldName.toLatin1().constData());
        typeInto(target, typed);
        pressEnter(target);
        QCOMPARE(texts(), expected);
        // The refusal must be silent: the window stays open and no message box waits for an
        // answer.
        QVERIFY(window_);
        QVERIFY(window_->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void opensWithFocusInKnotsAndTabsInItsOwnOrder() {
        // focusWidget() reports the focus of the active window, so the window must be active
        // before the first comparison.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QCOMPARE(QApplication::focusWidget(), field("knots"));
        // These are the places where each Tab lands, starting from knots. The order is not that on
        // screen, where m/s stands above mph, and the fourth Tab closes the circle.
        const QStringList expected{"milesperhour", "meterspersecond", "close", "knots"};
        for (const QString& name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
    }

    // A result wider than its field still shows from its first digit, and its
    // tooltip, shown when the mouse rests on the field, holds all of it.
    void resultFieldsGiveTheirWholeValueAsTooltip_data() {
        // resultName names the field whose text, cursor and tooltip are checked. The tiny value
        // needs 20 characters in a field 57 pixels wide, so the cursor at 0 decides which end is
        // seen.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("resultName");
        QTest::addColumn<QString>("result");
        QTest::newRow("tiny m/s") << "knots"
                                  << "0.00001"
                                  << "meterspersecond"
                                  << "5.14444444444445E-06";
        QTest::newRow("long knots") << "meterspersecond"
                                    << "10"
                                    << "knots"
                                    << "19.438444924406";
        QTest::newRow("long mph") << "knots"
                                  << "123.456789012345678"
                                  << "milesperhour"
                                  << "141.975307364198";
    }
    void resultFieldsGiveTheirWholeValueAsTooltip() {
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, resultName);
        QFETCH(QString, result);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        QLineEdit* from = field(fieldName.toLatin1().constData());
        typeInto(from, typed);
        pressEnter(from);
        QLineEdit* shown = field(resultName.toLatin1().constData());
        QCOMPARE(shown->text(), result);
        QCOMPARE(shown->cursorPosition(), 0);
        QCOMPARE(shown->toolTip(), result);

        // Two moves one pixel apart make the second a real change of position even if the pointer
        // already rested on the centre. The field's geometry is relative to its parent, so it
        // serves as a window position only while that parent starts at the window's origin.
        QTest::mouseMove(window_->windowHandle(), shown->geometry().center() + QPoint(1, 0));
        QTest::mouseMove(window_->windowHandle(), shown->geometry().center());
        // A tooltip appears after a delay once the pointer rests, so the check polls for up to
        // three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), result);
        // The tooltip belongs to the whole application; left up, it could satisfy the visibility
        // check of the next row at once.
        QToolTip::hideText();
    }

    void closeButtonDestroysTheWindow() {
        auto* close = window_->findChild<QPushButton*>("close");
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        // The window is destroyed through the event loop, not inside the click, so pending
        // deletions must run before window_ is checked for null.
        settleDeletes();
        QVERIFY(window_.isNull());
    }

    void layoutAtItsScreenPlace() {
        QCOMPARE(window_->windowTitle(), QString("Wind Speed Converter"));
        // For a top-level window geometry() is in screen coordinates without the frame, while the
        // field rectangles further down are relative to their parent.
        QCOMPARE(window_->geometry(), QRect(290, 192, 226, 184));
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(255, 192, 128));
        auto* hint = window_->findChild<QLabel*>("Label3");
        QVERIFY(hint);
        QCOMPARE(hint->text(), QString(" Press Enter to calculate"));
        QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(64, 64, 64));
        QCOMPARE(field("meterspersecond")->geometry(), QRect(120, 88, 57, 25));
        QCOMPARE(field("milesperhour")->geometry(), QRect(120, 120, 57, 25));
    }
};

int main(int argc, char** argv) { return runTests<WindConverterTest>(argc, argv, LastWindowClosed::Quits); }

#include "test_wind_converter.moc"
