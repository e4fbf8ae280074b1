// The chooser and the calculator windows through every state of the program:
// Start, Working, Choosing, Orphan and its end. Each row is a sequence of
// user actions on the real windows (buttons clicked with the mouse, menu
// items triggered, windows closed with close()) and what must be on screen
// afterwards.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "calculator_layout.hpp"
#include "fonts.hpp"
#include "shell_test_support.hpp"
#include "window_registry.hpp"

using namespace ventolux;
using namespace shell_test;

namespace {

const QStringList CALCULATORS{"low", "middle", "high"};
const QStringList AUXILIARY{"Wind", "qmax", "sr500", "tornadic", "BRNform", "EHIform", "help", "information"};

const ventolux::CalculatorLayout& layoutOf(const QString& calculator) {
    using ventolux::ElevationCategory;
    const ElevationCategory category = calculator == "low"      ? ElevationCategory::Low
                                       : calculator == "middle" ? ElevationCategory::Mid
                                                                : ElevationCategory::High;
    return ventolux::calculatorLayout(category);
}

// A complete profile for any category: the same wind at every level.
QString fillText(int chainIndex, int fieldCount) {
    if (chainIndex == fieldCount - 1) return "1500";                         // CAPE
    if (chainIndex >= fieldCount - 5) return chainIndex % 2 ? "15" : "240";  // storms
    return chainIndex % 2 ? QString::number(10 + chainIndex) : "200";
}

}  // namespace

class ChooserLifecycleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowRegistry> registry_;
    int quitCalls_ = 0;
    QMap<QString, int> filledLines_;  // results lines of each filled calculator

    static QString visibleCalculator() {
        QString visible;
        for (const QString& name : CALCULATORS)
            if (isShown(name)) {
                if (!visible.isEmpty()) QTest::qFail("two calculator windows visible", __FILE__, __LINE__);
                visible = name;
            }
        return visible;
    }
    static QWidget* chooser() { return topLevel("Elevation"); }
    // "Mid Cancel": the selected option and the caption of Command1.
    static QString chooserState() {
        QWidget* window = chooser();
        if (!window) return "none";
        if (!window->isVisible()) return "hidden";
        const char* options[] = {"option1", "option2", "option3"};
        const char* categories[] = {"Low", "Mid", "High"};
        QString selected;
        for (int i = 0; i < 3; ++i)
            if (window->findChild<QRadioButton*>(options[i])->isChecked()) selected += categories[i];
        return selected + " " + window->findChild<QPushButton*>("Command1")->text();
    }
    static QString contentOf(const QString& calculator) {
        QWidget* window = topLevel(calculator);
        if (!window) return "absent";
        const ventolux::CalculatorLayout& layout = layoutOf(calculator);
        QStringList texts;
        for (const QString& field : layout.fieldNames) texts << window->findChild<QLineEdit*>(field)->text();
        const int lines = window->findChild<QListWidget*>(layout.resultsListName)->count();
        return texts.join(',') + " / " + QString::number(lines);
    }
    QString expectedFill(const QString& calculator) const {
        const QStringList& fields = layoutOf(calculator).fieldNames;
        QStringList texts;
        for (int i = 0; i < fields.size(); ++i) texts << fillText(i, int(fields.size()));
        return texts.join(',') + " / " + QString::number(filledLines_.value(calculator));
    }
    static QString emptyContent(const QString& calculator) {
        return QString(layoutOf(calculator).fieldNames.size() - 1, ',') + " / 0";
    }

    void fill(const QString& calculator) {
        QWidget* window = topLevel(calculator);
        const ventolux::CalculatorLayout& layout = layoutOf(calculator);
        const int count = int(layout.fieldNames.size());
        for (int i = 0; i < count; ++i) {
            auto* field = window->findChild<QLineEdit*>(layout.fieldNames[i]);
            typeInto(field, fillText(i, count));
        }
        QTest::mouseClick(window->findChild<QPushButton*>(layout.calculateName), Qt::LeftButton);
        const int lines = window->findChild<QListWidget*>(layout.resultsListName)->count();
        QVERIFY2(lines > 0, "the sample profile must calculate");
        filledLines_[calculator] = lines;
    }

    void perform(const QString& step) {
        const QString calculator = visibleCalculator();
        if (step == "continue" || step == "command1") {
            QVERIFY2(chooser() && chooser()->isVisible(), qPrintable(step + " needs the chooser"));
            const char* button = step == "continue" ? "continue" : "Command1";
            QTest::mouseClick(chooser()->findChild<QPushButton*>(button), Qt::LeftButton);
        } else if (step.startsWith("select ")) {
            const QString option = step == "select Low" ? "option1" : step == "select Mid" ? "option2" : "option3";
            QTest::mouseClick(chooser()->findChild<QRadioButton*>(option), Qt::LeftButton);
        } else if (step == "close chooser") {
            chooser()->close();
        } else if (step == "close calculator") {
            QVERIFY2(!calculator.isEmpty(), "no calculator to close");
            topLevel(calculator)->close();
        } else if (step == "fill") {
            QVERIFY2(!calculator.isEmpty(), "no calculator to fill");
            fill(calculator);
        } else if (step.startsWith("menu ")) {
            QVERIFY2(!calculator.isEmpty(), "no calculator for the menu");
            auto* item = topLevel(calculator)->findChild<QAction*>(step.mid(5));
            QVERIFY2(item, qPrintable(step));
            item->trigger();
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }

private slots:
    void init() {
        quitCalls_ = 0;
        filledLines_.clear();
        registry_ = std::make_unique<WindowRegistry>();
        registry_->setQuitHook([this] { ++quitCalls_; });
        QVERIFY(registry_->show("Elevation"));
    }
    void cleanup() {
        registry_.reset();
        settleDeletes();
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void startShowsOnlyTheChooser() {
        QCOMPARE(chooserState(), QString("Mid Cancel"));
        QCOMPARE(visibleCalculator(), QString());
        for (const QString& name : CALCULATORS) QVERIFY(topLevel(name) == nullptr);
    }

    void states_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("calculator");     // the visible one, "" for none
        QTest::addColumn<QString>("chooser");        // "none" or "<selected> <Command1 caption>"
        QTest::addColumn<QStringList>("filled");     // calculators holding what was filled in
        QTest::addColumn<QStringList>("empty");      // calculators that exist and are empty
        QTest::addColumn<QStringList>("auxiliary");  // auxiliary windows on screen

        const QStringList none;
        // Start
        QTest::newRow("Start: continue untouched gives Mid") << QStringList{"continue"} << false << "middle"
                                                             << "none" << none << QStringList{"middle"} << none;
        QTest::newRow("Start: continue with Low") << QStringList{"select Low", "continue"} << false << "low"
                                                  << "none" << none << none << none;
        QTest::newRow("Start: continue with High") << QStringList{"select High", "continue"} << false << "high"
                                                   << "none" << none << none << none;
        QTest::newRow("Start: Cancel ends at once") << QStringList{"command1"} << true << ""
                                                    << "none" << none << none << none;
        QTest::newRow("Start: Cancel after another selection ends")
            << QStringList{"select High", "command1"} << true << ""
            << "none" << none << none << none;
        QTest::newRow("Start: the close control ends") << QStringList{"close chooser"} << true << ""
                                                       << "none" << none << none << none;
        // Working(c)
        QTest::newRow("Working: Elevation opens a fresh chooser, Mid even from High")
            << QStringList{"select High", "continue", "fill", "menu mnuElev"} << false << "high"
            << "Mid Cancel" << QStringList{"high"} << none << none;
        QTest::newRow("Working: closing the calculator orphans")
            << QStringList{"select Low", "continue", "close calculator"} << false << ""
            << "Mid Exit" << none << none << none;
        QTest::newRow("Working: File Exit ends without the chooser")
            << QStringList{"continue", "fill", "menu mnuExit"} << true << ""
            << "none" << none << none << none;
        // Choosing(c)
        QTest::newRow("Choosing: continue with another category")
            << QStringList{"select High", "continue", "fill", "menu mnuElev", "select Low", "continue"} << false
            << "low"
            << "none" << QStringList{"high"} << QStringList{"low"} << none;
        QTest::newRow("Choosing: Cancel keeps the calculator")
            << QStringList{"continue", "fill", "menu mnuElev", "select High", "command1"} << false << "middle"
            << "none" << QStringList{"middle"} << none << none;
        QTest::newRow("Choosing: the close control acts as Cancel")
            << QStringList{"continue", "menu mnuElev", "close chooser"} << false << "middle"
            << "none" << none << QStringList{"middle"} << none;
        QTest::newRow("Choosing: Elevation again keeps the selection")
            << QStringList{"continue", "menu mnuElev", "select Low", "menu mnuElev"} << false << "middle"
            << "Low Cancel" << none << QStringList{"middle"} << none;
        QTest::newRow("Choosing: the same category leaves its window unchanged")
            << QStringList{"continue", "fill", "menu mnuElev", "continue"} << false << "middle"
            << "none" << QStringList{"middle"} << none << none;
        QTest::newRow("Choosing: closing the calculator keeps the chooser and offers Exit")
            << QStringList{"continue", "menu mnuElev", "select High", "close calculator"} << false << ""
            << "High Exit" << none << none << none;
        // Orphan
        QTest::newRow("Orphan: continue with another category brings its old contents")
            << QStringList{"select Low", "continue",         "fill",       "menu mnuElev", "continue",
                           "fill",       "close calculator", "select Low", "continue"}
            << false << "low"
            << "none" << QStringList{"low"} << none << none;
        QTest::newRow("Orphan: continue with the same category brings it back empty")
            << QStringList{"select Low", "continue",         "fill",    "menu mnuElev", "continue",
                           "fill",       "close calculator", "continue"}
            << false << "middle"
            << "none" << QStringList{"low"} << QStringList{"middle"} << none;
        QTest::newRow("Orphan: Exit ends although calculators exist hidden")
            << QStringList{"select Low", "continue", "fill", "menu mnuElev", "continue", "close calculator", "command1"}
            << true << ""
            << "none" << none << none << none;
        QTest::newRow("Orphan: the close control ends")
            << QStringList{"continue", "close calculator", "close chooser"} << true << ""
            << "none" << none << none << none;
        // Back and forth: hidden windows keep their fields and results.
        QTest::newRow("Low, Mid, Low again: both keep their contents")
            << QStringList{"select Low", "continue",     "fill",       "menu mnuElev", "continue",
                           "fill",       "menu mnuElev", "select Low", "continue"}
            << false << "low"
            << "none" << QStringList{"low", "middle"} << none << none;
        // Auxiliary windows
        QTest::newRow("switching category leaves auxiliary windows open")
            << QStringList{"continue", "menu mnuHelp", "menu mnuBRN", "menu mnuElev", "select High", "continue"}
            << false << "high"
            << "none" << none << QStringList{"high"} << QStringList{"help", "BRNform"};
        QTest::newRow("orphaned, auxiliary windows stay open")
            << QStringList{"continue", "menu mnuHelp", "close calculator"} << false << ""
            << "Mid Exit" << none << none << QStringList{"help"};
        QTest::newRow("Exit from the chooser closes auxiliary windows")
            << QStringList{"continue", "menu mnuHelp", "menu mnuEHI", "menu mnuWind", "close calculator", "command1"}
            << true << ""
            << "none" << none << none << none;
        QTest::newRow("File Exit closes auxiliary windows and a chooser")
            << QStringList{"select Low", "continue", "menu mnuWindspeed", "menu mnuElev", "menu mnuExit"} << true << ""
            << "none" << none << none << none;
    }
    void states() {
        QFETCH(QStringList, steps);
        QFETCH(bool, ended);
        QFETCH(QString, calculator);
        QFETCH(QString, chooser);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, empty);
        QFETCH(QStringList, auxiliary);

        for (const QString& step : steps) {
            const int before = quitCalls_;
            perform(step);
            if (QTest::currentTestFailed()) return;
            if (quitCalls_ != before) {
                // Only these end the program, and only once.
                QVERIFY2(step == "command1" || step == "close chooser" || step == "menu mnuExit", qPrintable(step));
                QCOMPARE(quitCalls_, 1);
                QVERIFY2(step == steps.last(), "the program ended before the last step");
            } else {
                // Never running with nothing on screen.
                QVERIFY2(isShown("Elevation") || !visibleCalculator().isEmpty(), qPrintable("after " + step));
            }
        }

        QCOMPARE(quitCalls_, ended ? 1 : 0);
        if (ended) {
            // Every window, auxiliary ones included, is gone.
            settleDeletes();
            QCOMPARE(QApplication::topLevelWidgets().size(), 0);
            for (const QString& name : WindowRegistry::windowNames()) QVERIFY(registry_->window(name) == nullptr);
            return;
        }
        QCOMPARE(visibleCalculator(), calculator);
        QCOMPARE(chooserState(), chooser);
        for (const QString& name : filled) QCOMPARE(contentOf(name), expectedFill(name));
        for (const QString& name : empty) QCOMPARE(contentOf(name), emptyContent(name));
        QStringList shownAuxiliary;
        for (const QString& name : AUXILIARY)
            if (isShown(name)) shownAuxiliary << name;
        auxiliary.sort();
        shownAuxiliary.sort();
        QCOMPARE(shownAuxiliary, auxiliary);
    }
};

int main(int argc, char** argv) { return runTests<ChooserLifecycleTest>(argc, argv, LastWindowClosed::KeepsRunning); }

#include "test_chooser_lifecycle.moc"
