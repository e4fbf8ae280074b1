// The calculator windows' menu items open their windows through the
// registry: each item one window, once; a closed window comes back fresh, a
// window still open keeps what it holds.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "fonts.hpp"
#include "shell_test_support.hpp"
#include "window_registry.hpp"

using namespace ventolux;
using namespace shell_test;

namespace {

// Closed windows linger until their deletion has run, so that is settled before counting. Hidden
// windows are counted too, which exposes a second copy even if it is not on screen.
int windowsNamed(const QString& name) {
    settleDeletes();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name) ++count;
    return count;
}

}  // namespace

// Starts each test row from a new registry with the chooser "Elevation" open, picks a calculator
// through real clicks and then triggers that calculator's menu actions. The tests look at the
// result from outside, through top-level widgets found by object name, and compare pointers to
// tell a window that was kept from one that was made again. registry_ and quitCalls_ are the
// shared state: init() sets both up, and cleanup() checks that nothing asked the program to quit
// before it drops the registry.
class WindowMenusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowRegistry> registry_;
    // Raised by the registry's quit hook. It must still be 0 when a row ends, so closing a window
    // in these tests may not end the program.
    int quitCalls_ = 0;

    // The calculator must already exist, so startWith() comes first. Action names are matched with
    // case, and they differ between calculators: "mnuWind" in middle is "mnuWInd" in high. A miss
    // stops the run through qFatal, as the callers trigger the result unchecked.
    static QAction* item(const QString& calculator, const QString& name) {
        QWidget* window = topLevel(calculator);
        if (!window) qFatal("no calculator %s", qPrintable(calculator));
        auto* action = window->findChild<QAction*>(name);
        if (!action) qFatal("%s has no item %s", qPrintable(calculator), qPrintable(name));
        return action;
    }
    // Start, pick the calculator's option and Continue, as a user would.
    void startWith(const QString& calculator) {
        QWidget* chooser = topLevel("Elevation");
        // Any name other than low or middle picks option3; a misspelt one is then caught by the
        // isShown check below.
        const QString option = calculator == "low" ? "option1" : calculator == "middle" ? "option2" : "option3";
        QTest::mouseClick(chooser->findChild<QAbstractButton*>(option), Qt::LeftButton);
        QTest::mouseClick(chooser->findChild<QPushButton*>("continue"), Qt::LeftButton);
        // A failing QVERIFY returns from this helper only. The failure is recorded, but the
        // calling test goes on.
        QVERIFY(isShown(calculator));
    }

private slots:
    void init() {
        quitCalls_ = 0;
        registry_ = std::make_unique<WindowRegistry>();
        // The hook captures this, which is sound because cleanup() destroys the registry while the
        // test object still exists.
        registry_->setQuitHook([this] { ++quitCalls_; });
        registry_->show("Elevation");
    }
    void cleanup() {
        // Compared before the registry goes, so quit calls made while it is torn down do not
        // count; init() sets the counter back to 0.
        QCOMPARE(quitCalls_, 0);
        registry_.reset();
        settleDeletes();
    }

    // Gives 21 rows: six tool items and Help for each of three calculators. The items stand in the
    // same order as windows[], so position i in a row opens windows[i]: "mnutornadic3" of low, at
    // position 1, opens "sr500".
    void eachItemOpensItsWindowOnce_data() {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("windowName");
        struct Row {
            const char* calculator;
            const char* items[6];
        };
        // The order here must match that of the items in each Row; swapping two names in one list
        // alone would pair items with the wrong windows.
        const char* windows[6] = {"qmax", "sr500", "tornadic", "BRNform", "EHIform", "Wind"};
        const Row rows[] = {
            {"low", {"mnutornadic2", "mnutornadic3", "mnutornadic", "mnuBRN", "mnuEHI", "mnuWindspeed"}},
            {"middle", {"mnuTornadic2", "mnuTornadic3", "mnuTornadic", "mnuBRN", "mnuEHI", "mnuWind"}},
            {"high", {"mnutornadic2", "mnutornadic3", "mnutornadic", "mnuBRN", "mnuEHI", "mnuWInd"}},
        };
        for (const Row& row : rows) {
            for (int i = 0; i < 6; ++i)
                QTest::addRow("%s %s", row.calculator, row.items[i]) << row.calculator << row.items[i] << windows[i];
            QTest::addRow("%s mnuHelp", row.calculator) << row.calculator << "mnuHelp"
                                                        << "help";
        }
    }
    void eachItemOpensItsWindowOnce() {
        QFETCH(QString, calculator);
        QFETCH(QString, itemName);
        QFETCH(QString, windowName);
        startWith(calculator);
        item(calculator, itemName)->trigger();
        QVERIFY(isShown(windowName));
        // Kept to compare after the second trigger. The count shows that no second window was
        // added, and the pointer that the first was not swapped for another.
        QWidget* first = topLevel(windowName);
        item(calculator, itemName)->trigger();
        QCOMPARE(windowsNamed(windowName), 1);
        QCOMPARE(topLevel(windowName), first);
        // The calculator itself stays as it was, and nothing else opened.
        QVERIFY(isShown(calculator));
        // For low with "mnuBRN", just low and BRNform may be on screen. The chooser has been
        // hidden by Continue.
        for (const QString& name : WindowRegistry::windowNames())
            if (name != windowName && name != calculator) QVERIFY2(!isShown(name), qPrintable(name));
    }

    void converterKeepsItsFieldsWhileOpenAndStartsEmptyAfterClose() {
        startWith("middle");
        item("middle", "mnuWind")->trigger();
        // This pointer dies with the window, so after the close below the fields are looked up
        // again in the new one.
        auto* knots = topLevel("Wind")->findChild<QLineEdit*>("knots");
        typeInto(knots, "10");
        pressEnter(knots);
        // The second trigger finds the converter open and must leave it alone; a rebuilt or
        // cleared window would lose the 5.14444444444444 checked next.
        item("middle", "mnuWind")->trigger();
        QCOMPARE(topLevel("Wind")->findChild<QLineEdit*>("meterspersecond")->text(), QString("5.14444444444444"));

        QTest::mouseClick(topLevel("Wind")->findChild<QPushButton*>("close"), Qt::LeftButton);
        QVERIFY(!isShown("Wind"));
        item("middle", "mnuWind")->trigger();
        QVERIFY(isShown("Wind"));
        // A null QString equals an empty one in Qt, so this accepts any field without text.
        for (const char* name : {"knots", "meterspersecond", "milesperhour"})
            QCOMPARE(topLevel("Wind")->findChild<QLineEdit*>(name)->text(), QString());
    }

    // A window the user closed is gone: opening it again makes a new window.
    void reopeningAfterCloseGivesAFreshWindow_data() {
        // The rows run from the middle calculator, so the item names are in its spelling.
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("windowName");
        QTest::newRow("converter") << "mnuWind"
                                   << "Wind";
        QTest::newRow("guidance") << "mnuEHI"
                                  << "EHIform";
        QTest::newRow("help") << "mnuHelp"
                              << "help";
    }
    void reopeningAfterCloseGivesAFreshWindow() {
        QFETCH(QString, itemName);
        QFETCH(QString, windowName);
        startWith("middle");
        item("middle", itemName)->trigger();
        // A QPointer shows the destruction itself. Comparing addresses would not do, since a new
        // window may be placed where the old one was.
        QPointer<QWidget> first = registry_->window(windowName);
        QVERIFY(first);
        first->close();
        // Deletion after close() is deferred, so without this first would still point to the
        // closed window.
        settleDeletes();
        QVERIFY(first.isNull());
        item("middle", itemName)->trigger();
        QVERIFY(isShown(windowName));
    }

    void elevationWhileTheChooserIsOpenKeepsIt() {
        startWith("high");
        item("high", "mnuElev")->trigger();
        QWidget* chooser = topLevel("Elevation");
        // The choice serves as a mark: a rebuilt or reset chooser could lose it, while one merely
        // brought forward keeps it.
        QTest::mouseClick(chooser->findChild<QAbstractButton*>("option3"), Qt::LeftButton);
        item("high", "mnuElev")->trigger();
        QCOMPARE(windowsNamed("Elevation"), 1);
        QCOMPARE(topLevel("Elevation"), chooser);
        QVERIFY(chooser->findChild<QAbstractButton*>("option3")->isChecked());
        QVERIFY(isShown("high"));
    }

    // Opening a window that is minimised brings it back, on top and active,
    // with what it holds.
    void openingAMinimisedWindowRestoresIt_data() {
        // Covers the chooser as well as the tool windows, since Tools and Elevation items should
        // restore alike.
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("windowName");
        QTest::newRow("chooser") << "mnuElev"
                                 << "Elevation";
        QTest::newRow("converter") << "mnuWind"
                                   << "Wind";
        QTest::newRow("guidance") << "mnuBRN"
                                  << "BRNform";
        QTest::newRow("help") << "mnuHelp"
                              << "help";
        QTest::newRow("user guide") << "mnuGuideText"
                                    << "guide";
    }
    void openingAMinimisedWindowRestoresIt() {
        QFETCH(QString, itemName);
        QFETCH(QString, windowName);
        startWith("middle");
        item("middle", itemName)->trigger();
        QWidget* window = topLevel(windowName);
        window->showMinimized();
        // Window state changes may arrive later from the window system, so they are polled instead
        // of checked once.
        QTRY_VERIFY(window->isMinimized());
        // Puts the calculator in front and active first. Otherwise the last check could pass
        // because the window had been active all along, not because the menu item activated it.
        registry_->show("middle");
        QTRY_VERIFY(topLevel("middle")->isActiveWindow());

        item("middle", itemName)->trigger();
        QCOMPARE(topLevel(windowName), window);
        // Checked apart from isVisible(), because Qt counts a minimised window as visible.
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        QTRY_VERIFY(window->isActiveWindow());
    }

    // Orphan: the chooser was minimised when the calculator was closed; it
    // comes back, offering Exit, so the program is never left without a window.
    void closingTheCalculatorBringsBackAMinimisedChooser() {
        startWith("high");
        item("high", "mnuElev")->trigger();
        QWidget* chooser = topLevel("Elevation");
        chooser->showMinimized();
        QTRY_VERIFY(chooser->isMinimized());
        // Closing the calculator leaves the minimised chooser as the window to fall back on. The
        // same object must return, and cleanup() adds that no quit was requested meanwhile.
        topLevel("high")->close();
        QCOMPARE(topLevel("Elevation"), chooser);
        QVERIFY(!chooser->isMinimized());
        QVERIFY(chooser->isVisible());
        QTRY_VERIFY(chooser->isActiveWindow());
        QCOMPARE(chooser->findChild<QPushButton*>("Command1")->text(), QString("Exit"));
    }

    // The user guide is the last item of Tools, after a separator, and opens
    // one read-only, scrolling window however often it is chosen.
    void theUserGuideItemOpensOneGuideWindow_data() {
        QTest::addColumn<QString>("calculator");
        QTest::newRow("low") << "low";
        QTest::newRow("middle") << "middle";
        QTest::newRow("high") << "high";
    }
    void theUserGuideItemOpensOneGuideWindow() {
        QFETCH(QString, calculator);
        startWith(calculator);
        // actions() lists the menu in display order and counts separators as actions, so the one
        // before the last item is at size() - 2.
        const QList<QAction*> tools = topLevel(calculator)->findChild<QMenu*>("mnuTools")->actions();
        QCOMPARE(tools.last(), item(calculator, "mnuGuideText"));
        QCOMPARE(tools.last()->text(), QString("User guide"));
        QVERIFY(tools.at(tools.size() - 2)->isSeparator());
        QVERIFY(tools.last()->shortcut().isEmpty());

        // Triggered twice in a row, so the count of 1 below proves that the second choice reused
        // the first window.
        item(calculator, "mnuGuideText")->trigger();
        item(calculator, "mnuGuideText")->trigger();
        QCOMPARE(windowsNamed("guide"), 1);
        QWidget* guide = topLevel("guide");
        QVERIFY(guide->isVisible());
        QCOMPARE(guide->windowTitle(), QString("The Ventolux-User Guide"));
        auto* text = guide->findChild<QTextBrowser*>("guideText");
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        // The scroll bar's maximum is above 0 only when the text is taller than the view. An empty
        // guide gives 0, so this also checks that the text was loaded.
        QVERIFY2(text->verticalScrollBar()->maximum() > 0, "the guide does not need scrolling: is it there?");
        QVERIFY(isShown(calculator));

        QTest::mouseClick(guide->findChild<QPushButton*>("close"), Qt::LeftButton);
        QVERIFY(!isShown("guide"));
    }

    // The guide's sections, and the sentence on the guidance pictures' points.
    void theUserGuideHoldsItsSections() {
        startWith("middle");
        item("middle", "mnuGuideText")->trigger();
        // simplified() turns line breaks and runs of blanks into single blanks, so a sentence
        // wrapped in the guide still matches. The pieces below must therefore hold single blanks
        // too, and their case counts.
        const QString text = topLevel("guide")->findChild<QTextBrowser*>("guideText")->toPlainText().simplified();
        for (const char* piece :
             {"Calculating a profile",
              "The keyboard",
              "Enter chain",
              "F10",
              "Reading soundings",
              "File > Open sounding...",
              "Paste sounding",
              "drop a sounding file",
              "SPC text sounding",
              "TEXT:LIST",
              "CSV",
              "Bunkers",
              "surface-based CAPE",
              "The hodograph",
              "Tools > Hodograph",
              "The report tools",
              "ventolux-report",
              "ventolux-sounding",
              "ventolux-hodograph",
              "The guidance charts",
              "The points of the five guidance pictures are reconstructions of the published figures' "
              "distributions, not the original cases."})
            QVERIFY2(text.contains(QLatin1String(piece)), piece);
    }

    // Continue puts the chosen calculator on screen before hiding the other,
    // so there is always a calculator on screen.
    void continueShowsTheChosenWindowBeforeHidingTheOther() {
        // low is the calculator to be replaced. The chooser is opened again from its menu and
        // option3, which stands for high, is chosen before recording starts.
        startWith("low");
        item("low", "mnuElev")->trigger();
        QTest::mouseClick(topLevel("Elevation")->findChild<QAbstractButton*>("option3"), Qt::LeftButton);

        // Installed on the application, this filter sees the events of every object in the main
        // thread. It keeps Show and Hide of windows and drops those of child widgets, which would
        // flood the list.
        struct Recorder : QObject {
            QStringList events;
            bool eventFilter(QObject* watched, QEvent* event) override {
                // isWidgetType() must come first: the filter also sees objects that are no
                // widgets, for which the cast would be invalid.
                if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
                    (event->type() == QEvent::Show || event->type() == QEvent::Hide))
                    events << watched->objectName() + (event->type() == QEvent::Show ? " shown" : " hidden");
                // Returning false passes the event on. True would swallow it and change the very
                // behaviour being recorded.
                return false;
            }
        } recorder;
        // Installed just before the click, so the windows opened during the set-up are not in the
        // list.
        qApp->installEventFilter(&recorder);
        QTest::mouseClick(topLevel("Elevation")->findChild<QPushButton*>("continue"), Qt::LeftButton);
        qApp->removeEventFilter(&recorder);
        // The exact list fixes the order and also rules out further windows: high appears while
        // low is still up, and the chooser goes last.
        QCOMPARE(recorder.events, (QStringList{"high shown", "low hidden", "Elevation hidden"}));
    }
};

int main(int argc, char** argv) { return runTests<WindowMenusTest>(argc, argv, LastWindowClosed::KeepsRunning); }

#include "test_window_menus.moc"
