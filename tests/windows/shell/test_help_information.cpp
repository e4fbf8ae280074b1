// The help and information windows, opened through the registry the way the
// program opens them: texts byte for byte, the option rules, hiding through
// the menu entry and discarding through "Close".
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "fonts.hpp"
#include "information_window.hpp"
#include "program_settings.hpp"
#include "shell_test_support.hpp"
#include "window_registry.hpp"

using namespace ventolux;
using namespace shell_test;

namespace {

const char* const WIND_LEVELS_TEXT =
    "Wind Level Definitions\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "\r\n"
    "Low Elevation-    0-2 KM = SFC-775 MB\r\n"
    "                           0-3 KM = SFC-670 MB\r\n"
    "                           0-6 KM = SFC-450 MB\r\n"
    "\r\n"
    "Mid Elevation-     0-2 KM = SFC-700 MB\r\n"
    "                           0-3 KM = SFC-650 MB\r\n"
    "                           0-6 KM = SFC-400 MB\r\n"
    "\r\n"
    "High Elevation-   0-2 KM = SFC-650 MB\r\n"
    "                           0-3 KM = SFC-600 MB\r\n"
    "                           0-6 KM = SFC-400 MB\r\n"
    "\r\n"
    "\r\n"
    "Shear Calculations\r\n"
    "------------------------------------------------------------------------------------------\r\n"
    "The above pressure levels were derived by simply looking\r\n"
    "at a Skew-T and determining which pressure levels fit the\r\n"
    "average AGL heights the best.  The calculated parameters\r\n"
    "are therefore not exact...but well within the range of\r\n"
    "forecasting error.";

QString programCodeText() {
    return QString(
               "Trust me...you don't want to see it.\r\n"
               "\r\n"
               "Drop me an email and I'll send it to you.\r\n"
               "\r\n") +
           QString::fromUtf8(ventolux::CONTACT_ADDRESS);
}

}  // namespace

class HelpInformationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowRegistry> registry_;

    template <typename T>
    static T* child(const QString& window, const char* name) {
        QWidget* top = topLevel(window);
        if (!top) qFatal("window %s does not exist", qPrintable(window));
        auto* found = top->findChild<T*>(name);
        if (!found) qFatal("%s has no %s", qPrintable(window), name);
        return found;
    }
    static void click(const QString& window, const char* button) {
        QTest::mouseClick(child<QAbstractButton>(window, button), Qt::LeftButton);
    }
    static InformationWindow* information() { return qobject_cast<InformationWindow*>(topLevel("information")); }
    static QPlainTextEdit* text1() { return child<QPlainTextEdit>("information", "Text1"); }
    // Opens help from nothing and information through its button.
    void openInformation() {
        QVERIFY(registry_->show("help"));
        click("help", "Command1");
        QVERIFY(isShown("information"));
    }
    static void clickMenuEntry() {
        auto* window = qobject_cast<QMainWindow*>(topLevel("information"));
        QAction* entry = window->findChild<QAction*>("mnuExit");
        QVERIFY(entry);
        const QRect face = window->menuBar()->actionGeometry(entry);
        QVERIFY2(face.width() >= 12 && face.height() >= 12, "the entry must be big enough to see and click");
        QTest::mouseClick(window->menuBar(), Qt::LeftButton, {}, face.center());
    }

private slots:
    void init() {
        registry_ = std::make_unique<WindowRegistry>();
        registry_->setQuitHook([] { QFAIL("nothing here ends the program"); });
    }
    void cleanup() {
        registry_.reset();
        settleDeletes();
    }

    void optionsSetTheWholeTextByteForByte() {
        openInformation();
        QVERIFY(!child<QRadioButton>("information", "Option1")->isChecked());
        QVERIFY(!child<QRadioButton>("information", "Option3")->isChecked());
        QCOMPARE(information()->text(), QString());

        click("information", "Option1");
        QCOMPARE(information()->text().toUtf8(), QByteArray(WIND_LEVELS_TEXT));
        // The box shows the 23 lines as lines, carrying no stray carriage returns.
        QCOMPARE(text1()->document()->blockCount(), 23);
        QCOMPARE(text1()->document()->findBlockByNumber(3).text(), QString("Low Elevation-    0-2 KM = SFC-775 MB"));
        QVERIFY(!text1()->toPlainText().contains('\r'));

        click("information", "Option3");
        QVERIFY(!child<QRadioButton>("information", "Option1")->isChecked());
        QCOMPARE(information()->text(), programCodeText());
        QCOMPARE(text1()->document()->blockCount(), 5);
    }

    void choosingAnOptionReplacesWhateverWasTyped_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed over the wind levels, then program code")
            << QStringList{"Option1", "type", "Option3"} << programCodeText();
        QTest::newRow("back to the wind levels after program code")
            << QStringList{"Option1", "Option3", "type", "Option1"} << QString(WIND_LEVELS_TEXT);
        QTest::newRow("the selected option clicked again")
            << QStringList{"Option1", "type", "Option1"} << QString(WIND_LEVELS_TEXT);
    }
    void choosingAnOptionReplacesWhateverWasTyped() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, expected);
        openInformation();
        for (const QString& step : clicks) {
            if (step == "type") {
                text1()->setFocus();
                QTest::keyClick(text1(), Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(text1(), "typed by the user");
                QTest::keyClick(text1(), Qt::Key_Return);
                QVERIFY(information()->text().contains("typed by the user"));
            } else {
                click("information", step.toLatin1().constData());
            }
        }
        QCOMPARE(information()->text(), expected);
    }

    void aLineBreakTypedIntoTheBoxIsHeldAsCrLf() {
        openInformation();
        text1()->setFocus();
        QTest::keyClicks(text1(), "one");
        QTest::keyClick(text1(), Qt::Key_Return);
        QTest::keyClicks(text1(), "two");
        QCOMPARE(information()->text(), QString("one\r\ntwo"));
    }

    void menuEntryHidesAndInformationShowsItAgainAsItWas() {
        openInformation();
        click("information", "Option3");
        QPointer<QWidget> before = topLevel("information");
        clickMenuEntry();
        QVERIFY(before);
        QVERIFY(!before->isVisible());
        QVERIFY(isShown("help"));

        click("help", "Command1");
        QCOMPARE(topLevel("information"), before.data());
        QVERIFY(before->isVisible());
        QVERIFY(child<QRadioButton>("information", "Option3")->isChecked());
        QCOMPARE(information()->text(), programCodeText());
    }

    void closeDiscardsAndTheNextOpeningStartsAfresh() {
        openInformation();
        click("information", "Option1");
        click("information", "Command1");
        QVERIFY(topLevel("information") == nullptr);
        QVERIFY(isShown("help"));

        click("help", "Command1");
        QVERIFY(isShown("information"));
        QVERIFY(!child<QRadioButton>("information", "Option1")->isChecked());
        QCOMPARE(information()->text(), QString());
    }

    void informationWhileOpenChangesNothing() {
        openInformation();
        click("information", "Option1");
        text1()->setFocus();
        QTest::keyClicks(text1(), "kept");
        const QString held = information()->text();
        QWidget* before = topLevel("information");
        click("help", "Command1");
        QCOMPARE(topLevel("information"), before);
        QCOMPARE(information()->text(), held);
        QVERIFY(child<QRadioButton>("information", "Option1")->isChecked());
    }

    void closingHelpLeavesInformationOpen() {
        openInformation();
        click("help", "Command2");
        QVERIFY(topLevel("help") == nullptr);
        QVERIFY(isShown("information"));
        // Help comes back fresh and still reaches the same information window.
        QWidget* information = topLevel("information");
        QVERIFY(registry_->show("help"));
        click("help", "Command1");
        QCOMPARE(topLevel("information"), information);
    }

    void helpShowsTheProgramAndItsContact() {
        QVERIFY(registry_->show("help"));
        QWidget* help = topLevel("help");
        QCOMPARE(help->windowTitle(), QString("The Ventolux-Help"));
        QCOMPARE(help->size(), QSize(242, 360));
        QCOMPARE(child<QLabel>("help", "Label2")->text(), QString("Version 1.0   8/2000"));
        QCOMPARE(child<QLabel>("help", "Label3")->text(), QString::fromUtf8(ventolux::AUTHOR_LINE));
        QCOMPARE(child<QLabel>("help", "Label4")->text(), QString::fromUtf8(ventolux::CONTACT_ADDRESS));
        QCOMPARE(child<QLabel>("help", "Label4")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(!child<QLabel>("help", "Label1")->autoFillBackground());
        // The picture is drawn behind the labels: the top-left pixel is not
        // the plain window colour.
        const QImage face = help->grab().toImage();
        const QImage picture(":/pictures/tornado.png");
        QCOMPARE(picture.size(), QSize(258, 361));
        QCOMPARE(face.pixelColor(2, 300), picture.pixelColor(2, 300));
    }

    void informationLayout() {
        openInformation();
        InformationWindow* window = information();
        QCOMPARE(window->windowTitle(), QString("The Ventolux-Information"));
        QCOMPARE(window->centralWidget()->size(), QSize(378, 488));
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(text1()->geometry(), QRect(8, 136, 361, 313));
        QCOMPARE(text1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!text1()->isReadOnly());
        QAction* entry = window->findChild<QAction*>("mnuExit");
        QVERIFY(entry);
        QCOMPARE(entry->text(), QString());
        QVERIFY(!entry->icon().isNull());
    }
};

int main(int argc, char** argv) { return runTests<HelpInformationTest>(argc, argv, LastWindowClosed::KeepsRunning); }

#include "test_help_information.moc"
