// The keyboard habits on every window of the program, driven with real key
// events through the registry: Enter on a focused push button presses it and
// the button shows its focus; Enter elsewhere keeps its meaning; F10 and a
// lone Alt reach the menu bar, where arrows, Enter and Escape work; fields
// ignore characters typed with Alt or Ctrl but keep their editing shortcuts;
// the information window's uncaptioned entry shows its "Hide" tooltip.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "shell_test_support.hpp"
#include "window_registry.hpp"

using namespace ventolux;
using namespace shell_test;

namespace {

// Every push button of the program, by window.
const QList<QPair<QString, QStringList>> PUSH_BUTTONS{
    {"low", {"calculatel", "resetl", "print", "Command1"}},
    {"middle", {"calculatem", "resetm", "printm", "Command1m"}},
    {"high", {"calculateh", "reseth", "printh", "Command1h"}},
    {"Elevation", {"continue", "Command1"}},
    {"Wind", {"close"}},
    {"qmax", {"close"}},
    {"sr500", {"close"}},
    {"tornadic", {"close"}},
    {"BRNform", {"close"}},
    {"EHIform", {"close"}},
    {"help", {"Command1", "Command2"}},
    {"information", {"Command1"}},
    {"guide", {"close"}},
};

// A complete Mid profile in chain order.
const QStringList MID_PROFILE{"180", "10", "200", "20", "220", "30", "240", "35", "250", "40",
                              "260", "45", "265", "50", "240", "25", "260", "30", "2500"};

// Dismisses every message box a press brings up, as the user would with OK,
// and cancels any other dialog (the file dialog of a Save).
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++closed_;
                box->button(QMessageBox::Ok)->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                ++closed_;
                dialog->reject();
            }
        });
        timer_.start();
    }
    int closed() const { return closed_; }

private:
    QTimer timer_;
    int closed_ = 0;
};

// How the button looks now, and how it looks without the focus.
QPair<QImage, QImage> focusedAndUnfocused(QPushButton* button) {
    const QImage focused = button->grab().toImage();
    QWidget* holder = button->window();
    holder->setFocus(Qt::OtherFocusReason);  // windows take no focus: the button just loses it
    button->clearFocus();
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::OtherFocusReason);
    return {focused, unfocused};
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
}

}  // namespace

class KeyboardHabitsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowRegistry> registry_;

    QWidget* open(const QString& name) {
        QWidget* window = registry_->show(name);
        if (!window) qFatal("cannot open %s", qPrintable(name));
        if (!QTest::qWaitForWindowActive(window)) qFatal("%s does not become active", qPrintable(name));
        return window;
    }
    template <typename T>
    static T* child(QWidget* window, const QString& name) {
        auto* found = window->findChild<T*>(name);
        if (!found) qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
        return found;
    }
    static QMenuBar* menuBarOf(QWidget* window) { return child<QMenuBar>(window, "menuBar"); }
    static QString activeEntry(QMenuBar* bar) {
        QAction* action = bar->activeAction();
        if (!action) return "(none)";
        return action->menu() ? action->menu()->objectName() : action->objectName();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private slots:
    void init() {
        registry_ = std::make_unique<WindowRegistry>();
        registry_->setQuitHook([] {});
    }
    void cleanup() {
        QToolTip::hideText();
        registry_.reset();
        settleDeletes();
    }

    void everyPushButtonIsInTheTable() {
        for (const auto& [windowName, buttons] : PUSH_BUTTONS) {
            QWidget* window = open(windowName);
            QStringList found;
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                found << button->objectName();
                QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
            }
            found.sort();
            QStringList expected = buttons;
            expected.sort();
            QCOMPARE(found, expected);
        }
    }

    void enterOnAFocusedButtonPressesIt_data() {
        QTest::addColumn<QString>("windowName");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const auto& [windowName, buttons] : PUSH_BUTTONS)
            for (const QString& button : buttons) {
                QTest::addRow("%s %s Enter", qPrintable(windowName), qPrintable(button))
                    << windowName << button << int(Qt::Key_Return) << int(Qt::NoModifier);
                QTest::addRow("%s %s keypad Enter", qPrintable(windowName), qPrintable(button))
                    << windowName << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
            }
    }
    void enterOnAFocusedButtonPressesIt() {
        QFETCH(QString, windowName);
        QFETCH(QString, buttonName);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget* window = open(windowName);
        auto* button = child<QPushButton>(window, buttonName);
        // Focus given as the Enter chain gives it: no Tab was pressed in this window.
        button->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        const auto [focused, unfocused] = focusedAndUnfocused(button);
        QVERIFY2(focused != unfocused, "the focused button does not show its focus");

        MessageBoxCloser closer;
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.count(), 1);
    }

    // The calculators' hodograph windows have push buttons of their own.
    void theHodographsButtonsAnswerEnter_data() {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("Save as PNG...") << "savePicture";
        QTest::newRow("Print") << "printPicture";
    }
    void theHodographsButtonsAnswerEnter() {
        QFETCH(QString, buttonName);
        QWidget* middle = open("middle");
        child<QAction>(middle, "mnuHodograph")->trigger();
        QWidget* hodograph = child<QWidget>(middle, "hodographm");
        hodograph->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), hodograph);
        auto* button = child<QPushButton>(hodograph, buttonName);
        button->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        const auto [focused, unfocused] = focusedAndUnfocused(button);
        QVERIFY2(focused != unfocused, "the focused button does not show its focus");
        MessageBoxCloser closer;
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }

    // After the chain the focus is on Calculate, visibly, and Enter calculates.
    void enterAfterTheChainCalculates() {
        QWidget* middle = open("middle");
        auto* calculate = child<QPushButton>(middle, "calculatem");
        const QImage before = calculate->grab().toImage();
        QCOMPARE(focusName(), QString("dblm"));
        for (const QString& text : MID_PROFILE) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            press(Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), calculate);
        QVERIFY2(calculate->grab().toImage() != before, "Calculate does not show its focus");
        MessageBoxCloser closer;
        press(Qt::Key_Return);
        QVERIFY(child<QListWidget>(middle, "outputm")->count() > 0);
        QCOMPARE(child<QListWidget>(middle, "outputm2")->count(), 53);  // one report
        QCOMPARE(closer.closed(), 0);
        QCOMPARE(QApplication::focusWidget(), calculate);
    }

    // A mouse click gives a button the focus without the keyboard's marks.
    void aClickedButtonShowsNoKeyboardFocus() {
        QWidget* middle = open("middle");
        auto* clearAll = child<QPushButton>(middle, "resetm");
        QCOMPARE(focusName(), QString("dblm"));
        QTest::mouseClick(clearAll, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), clearAll);
        QVERIFY(!middle->testAttribute(Qt::WA_KeyboardFocusChange));
    }

    void enterElsewhereKeepsItsMeaning() {
        QWidget* low = open("low");
        QSignalSpy calculated(child<QPushButton>(low, "calculatel"), &QAbstractButton::clicked);
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QString("sbll"));
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(focusName(), QString("d90l"));
        QCOMPARE(calculated.count(), 0);

        QWidget* converter = open("Wind");
        QCOMPARE(focusName(), QString("knots"));
        QTest::keyClicks(QApplication::focusWidget(), "10");
        press(Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(converter, "meterspersecond")->text(), QString("5.14444444444444"));
        QCOMPARE(focusName(), QString("knots"));

        QWidget* chooser = open("Elevation");
        QSignalSpy continued(child<QPushButton>(chooser, "continue"), &QAbstractButton::clicked);
        QCOMPARE(focusName(), QString("option2"));
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(continued.count(), 0);
        QVERIFY(chooser->isVisible());
    }

    void theMenuBarIsReachedFromTheKeyboard_data() {
        QTest::addColumn<bool>("withF10");  // otherwise a lone Alt press
        QTest::newRow("F10") << true;
        QTest::newRow("lone Alt") << false;
    }
    void theMenuBarIsReachedFromTheKeyboard() {
        QFETCH(bool, withF10);
        QWidget* middle = open("middle");
        QMenuBar* bar = menuBarOf(middle);
        const auto enterBar = [withF10] {
            if (withF10) {
                press(Qt::Key_F10);
            } else {
                QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
            }
        };
        QCOMPARE(focusName(), QString("dblm"));
        enterBar();
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(activeEntry(bar), QString("mnuFile"));
        QVERIFY(!child<QMenu>(middle, "mnuFile")->isVisible());

        // Escape gives the focus back to the field it came from.
        press(Qt::Key_Escape);
        QCOMPARE(focusName(), QString("dblm"));
        QCOMPARE(activeEntry(bar), QString("(none)"));

        // Right along the bar, Down into Tools, Down to the converter, Enter.
        enterBar();
        press(Qt::Key_Right);
        QCOMPARE(activeEntry(bar), QString("mnuElev"));
        press(Qt::Key_Right);
        QCOMPARE(activeEntry(bar), QString("mnuTools"));
        press(Qt::Key_Down);
        auto* tools = child<QMenu>(middle, "mnuTools");
        QTRY_VERIFY(tools->isVisible());
        QCOMPARE(tools->activeAction(), child<QMenu>(middle, "mnuGuide")->menuAction());
        QTest::keyClick(tools, Qt::Key_Down);
        QCOMPARE(tools->activeAction(), child<QAction>(middle, "mnuWind"));
        QTest::keyClick(tools, Qt::Key_Return);
        QTRY_VERIFY(isShown("Wind"));

        // Enter on an entry of the bar itself: Left from File wraps round to Help.
        open("middle");
        enterBar();
        press(Qt::Key_Left);
        QCOMPARE(activeEntry(bar), QString("mnuHelp"));
        press(Qt::Key_Return);
        QTRY_VERIFY(isShown("help"));
    }

    void fieldsIgnoreCharactersTypedWithAltOrCtrl_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier);
        QTest::newRow("Alt+E") << int(Qt::Key_E) << int(Qt::AltModifier);
        QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier);
        QTest::newRow("Alt+5") << int(Qt::Key_5) << int(Qt::AltModifier);
        QTest::newRow("Alt+Shift+F") << int(Qt::Key_F) << int(Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+F") << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+7") << int(Qt::Key_7) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void fieldsIgnoreCharactersTypedWithAltOrCtrl() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget* middle = open("middle");
        auto* field = child<QLineEdit>(middle, "dblm");
        QTest::keyClicks(field, "1");
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->text(), QString("1"));
        // Alt with a letter is no lone Alt: the menu bar stays where it was.
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(activeEntry(menuBarOf(middle)), QString("(none)"));
        // The converter's fields and the information box are fields too.
        QWidget* converter = open("Wind");
        auto* knots = child<QLineEdit>(converter, "knots");
        QTest::keyClick(knots, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(knots->text(), QString());
        QWidget* information = open("information");
        auto* box = child<QPlainTextEdit>(information, "Text1");
        box->setFocus();
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->toPlainText(), QString());
    }

    void fieldsKeepTheirEditingShortcuts() {
        QWidget* middle = open("middle");
        auto* field = child<QLineEdit>(middle, "dblm");
        QTest::keyClicks(field, "12");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("12"));
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("1212"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("12"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("12"));
        QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(field->cursorPosition(), 0);
    }

    void theHideEntryShowsItsTooltip_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("F10") << "F10";
        QTest::newRow("lone Alt") << "Alt";
    }
    void theHideEntryShowsItsTooltip() {
        QFETCH(QString, way);
        QWidget* information = open("information");
        QMenuBar* bar = information->findChild<QMenuBar*>();
        QAction* hide = child<QAction>(information, "mnuExit");
        QVERIFY(hide->text().isEmpty());
        QVERIFY(!QToolTip::isVisible());
        if (way == "mouse") {
            // Through the window, as the window system delivers a move.
            const QPoint over = bar->mapTo(information, bar->actionGeometry(hide).center());
            QTest::mouseMove(information->windowHandle(), over + QPoint(1, 0));
            QTest::mouseMove(information->windowHandle(), over);
        } else if (way == "F10") {
            press(Qt::Key_F10);
        } else {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
        }
        QCOMPARE(bar->activeAction(), hide);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Hide"));
        if (way != "mouse") {
            // Enter on the entry does what a click does: it hides the window.
            press(Qt::Key_Return);
            QVERIFY(!information->isVisible());
        }
    }
};

int main(int argc, char** argv) { return runTests<KeyboardHabitsTest>(argc, argv, LastWindowClosed::KeepsRunning); }

#include "test_keyboard_habits.moc"
