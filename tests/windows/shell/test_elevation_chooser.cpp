// The chooser on its own: captions with their runs of blanks, places,
// colours, tab order, and that neither button answers Enter or Escape.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "elevation_chooser.hpp"
#include "fonts.hpp"
#include "shell_test_support.hpp"

using namespace ventolux;
using namespace shell_test;

class ElevationChooserTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ElevationChooser> chooser_;

    template <typename T>
    T* child(const char* name) {
        auto* found = chooser_->findChild<T*>(name);
        if (!found) qFatal("no %s", name);
        return found;
    }

private slots:
    void init() {
        chooser_ = std::make_unique<ElevationChooser>();
        chooser_->show();
        chooser_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chooser_.get()));
    }
    void cleanup() { chooser_.reset(); }

    void windowAtItsScreenPlace() {
        QCOMPARE(chooser_->windowTitle(), QString("Welcome to the Ventolux!"));
        QCOMPARE(chooser_->geometry(), QRect(268, 204, 258, 172));
        QCOMPARE(chooser_->palette().color(QPalette::Window), QColor(192, 192, 192));
        auto* frame = child<QGroupBox>("Frame1");
        QCOMPARE(frame->title(), QString("Choose an elevation..."));
        QCOMPARE(frame->geometry(), QRect(0, 0, 257, 169));
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QColor>("background");  // invalid: not checked
        QTest::newRow("option1") << "option1" << QString("Low") + QString(6, ' ') + "<= 2000 FT MSL"
                                 << QRect(32, 32, 193, 33) << QColor(192, 255, 192);
        QTest::newRow("option2") << "option2"
                                 << QString("Mid") + QString(7, ' ') + ">" + QString(3, ' ') + "2000 FT MSL"
                                 << QRect(32, 64, 193, 33) << QColor(128, 255, 128);
        QTest::newRow("option3") << "option3" << QString("High") + QString(5, ' ') + ">= 5000 FT MSL"
                                 << QRect(32, 96, 193, 33) << QColor(0, 255, 0);
        QTest::newRow("continue") << "continue"
                                  << "Continue" << QRect(32, 136, 121, 25) << QColor();
        QTest::newRow("Command1") << "Command1"
                                  << "Cancel" << QRect(160, 136, 65, 25) << QColor();
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, rect);
        QFETCH(QColor, background);
        auto* control = child<QAbstractButton>(name.toLatin1().constData());
        QCOMPARE(control->text(), caption);
        // Frame1 sits at the client's origin, so these are window positions too.
        QCOMPARE(control->geometry(), rect);
        QCOMPARE(control->parentWidget(), child<QGroupBox>("Frame1"));
        QCOMPARE(control->font().pixelSize(), ventolux::pixelsForPoints(9.75));
        QVERIFY(control->font().bold());
        if (background.isValid()) {
            QVERIFY(control->autoFillBackground());
            QCOMPARE(control->palette().color(QPalette::Window), background);
        }
    }

    void midIsSelectedAndTheOptionsExcludeEachOther() {
        QVERIFY(child<QRadioButton>("option2")->isChecked());
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::Mid);
        QTest::mouseClick(child<QRadioButton>("option3"), Qt::LeftButton);
        QVERIFY(!child<QRadioButton>("option2")->isChecked());
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::High);
        // Far right of the option, past its caption, still selects it.
        auto* low = child<QRadioButton>("option1");
        QTest::mouseClick(low, Qt::LeftButton, {}, QPoint(low->width() - 3, low->height() / 2));
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::Low);
    }

    void continueReportsTheSelectedCategory() {
        QSignalSpy spy(chooser_.get(), &ElevationChooser::continueClicked);
        QTest::mouseClick(child<QRadioButton>("option1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("continue"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ventolux::ElevationCategory>(), ventolux::ElevationCategory::Low);
    }

    // As in any group of option buttons, Tab stops at the selected option
    // only and the arrow keys move the selection within the group.
    void tabAndArrowKeysFollowTheOrderOfTheControls_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("focused");  // after each key
        QTest::newRow("Tab from the selected Mid")
            << "option2" << QStringList{"Tab", "Tab", "Tab"} << QStringList{"continue", "Command1", "option2"};
        QTest::newRow("Shift+Tab from Command1") << "Command1" << QStringList{"Backtab"} << QStringList{"continue"};
        QTest::newRow("arrows walk the options in order") << "option2" << QStringList{"Down", "Up", "Up", "Tab"}
                                                          << QStringList{"option3", "option2", "option1", "continue"};
    }
    void tabAndArrowKeysFollowTheOrderOfTheControls() {
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, focused);
        child<QWidget>(start.toLatin1().constData())->setFocus();
        for (int i = 0; i < keys.size(); ++i) {
            const Qt::Key key = keys[i] == "Tab"       ? Qt::Key_Tab
                                : keys[i] == "Backtab" ? Qt::Key_Backtab
                                : keys[i] == "Down"    ? Qt::Key_Down
                                                       : Qt::Key_Up;
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget()->objectName(), focused[i]);
        }
    }

    // The window opens with the focus on the selected Mid: Space keeps Mid,
    // and Tab goes round Continue, Command1 and back to Mid only.
    void theFirstFocusIsTheSelectedOption() {
        QCOMPARE(QApplication::focusWidget(), child<QWidget>("option2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::Mid);
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"continue", "Command1", "option2"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command1"));
    }

    // Once the arrows moved the selection, Tab enters the group at the new one.
    void tabEntersTheGroupAtTheSelectedOption() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::Low);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("option1"));
    }

    // Inside the frame, away from the controls, the window's own grey shows.
    void theFrameIsFilledWithTheWindowsGrey() {
        const QImage shot = chooser_->grab().toImage();
        for (const QPoint spot :
             {QPoint(10, 80), QPoint(240, 80), QPoint(128, 132), QPoint(20, 163), QPoint(240, 163), QPoint(128, 24)})
            QCOMPARE(shot.pixelColor(spot), QColor(192, 192, 192));
        // The frame's line is still drawn: left edge and right edge.
        QVERIFY(shot.pixelColor(QPoint(0, 80)) != QColor(192, 192, 192));
        QVERIFY(shot.pixelColor(QPoint(256, 80)) != QColor(192, 192, 192));
    }

    void arrowKeysChangeTheSelection() {
        child<QRadioButton>("option2")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::High);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(chooser_->selectedCategory(), ventolux::ElevationCategory::Low);
    }

    // Neither button is a default or cancel button: Escape presses neither,
    // and Enter presses a button only when that button has the focus.
    void enterAndEscapeTriggerNeitherButton_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("pressEnter");
        QTest::newRow("on an option") << "option2" << true;
        QTest::newRow("on Continue") << "continue" << false;
    }
    void enterAndEscapeTriggerNeitherButton() {
        QFETCH(QString, focused);
        QFETCH(bool, pressEnter);
        QSignalSpy continued(chooser_.get(), &ElevationChooser::continueClicked);
        QSignalSpy cancelled(chooser_.get(), &ElevationChooser::cancelClicked);
        auto* widget = child<QWidget>(focused.toLatin1().constData());
        widget->setFocus();
        if (pressEnter) {
            QTest::keyClick(widget, Qt::Key_Return);
            QTest::keyClick(widget, Qt::Key_Enter);
        }
        QTest::keyClick(widget, Qt::Key_Escape);
        QCOMPARE(continued.count(), 0);
        QCOMPARE(cancelled.count(), 0);
    }

    void theCloseControlActsAsCommand1AndLeavesTheDecisionToTheOwner() {
        QSignalSpy cancelled(chooser_.get(), &ElevationChooser::cancelClicked);
        QVERIFY(!chooser_->close());
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(chooser_->isVisible());
    }

    void offerExitChangesOnlyTheCaption() {
        QTest::mouseClick(child<QRadioButton>("option3"), Qt::LeftButton);
        chooser_->offerExit();
        QCOMPARE(child<QPushButton>("Command1")->text(), QString("Exit"));
        QVERIFY(child<QRadioButton>("option3")->isChecked());
    }
};

int main(int argc, char** argv) { return runTests<ElevationChooserTest>(argc, argv, LastWindowClosed::Quits); }

#include "test_elevation_chooser.moc"
