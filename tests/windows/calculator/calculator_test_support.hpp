#pragma once
// What the calculator window tests share: finding controls by name, typing,
// clicking and dropping files with real events, answering message boxes, and running in a
// temporary working directory.

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "calculator_window.hpp"
#include "report/calculate.hpp"

namespace calculator_test {

// A message box the window showed, as the user saw it.
struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Watches for modal message boxes while alive; each one is read and then
// dismissed by clicking its OK button, as the user would.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    const QList<SeenMessage>& seen() const { return seen_; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        seen_.append({box->windowTitle(), box->text(), box->icon()});
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    }
    QTimer timer_;
    QList<SeenMessage> seen_;
};

// Each test runs in its own empty working directory: Save writes there.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

template <typename T>
T* control(const QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (found == nullptr) qFatal("no control named %s", qPrintable(name));
    return found;
}

inline QLineEdit* field(const QWidget* window, const QString& name) { return control<QLineEdit>(window, name); }
inline QListWidget* list(const QWidget* window, const QString& name) { return control<QListWidget>(window, name); }

inline void click(const QWidget* window, const QString& buttonName) {
    QTest::mouseClick(control<QPushButton>(window, buttonName), Qt::LeftButton);
}

// Replaces a field's text by typing it, after selecting what is there.
inline void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

inline QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
}

// Field names in the Enter-key chain order, written out from the window tables.
inline QStringList chainFieldNames(const QString& window) {
    if (window == "low")
        return {"dbll", "sbll", "d90l", "s90l", "d80l",    "s80l",    "d70l",     "s70l",     "d60l", "s60l",
                "d50l", "s50l", "d45l", "s45l", "stormdl", "stormsl", "stormd2l", "storms2l", "capel"};
    if (window == "middle")
        return {"dblm", "sblm", "d85m", "s85m", "d80m",    "s80m",    "d70m",     "s70m",     "d60m", "s60m",
                "d50m", "s50m", "d40m", "s40m", "stormdm", "stormsm", "stormd2m", "storms2m", "capem"};
    return {"dblh", "sblh", "d80h", "s80h",    "d70h",    "s70h",     "d60h",     "s60h", "d50h",
            "s50h", "d40h", "s40h", "stormdh", "stormsh", "stormd2h", "storms2h", "capeh"};
}

inline ventolux::ElevationCategory categoryOf(const QString& window) {
    if (window == "low") return ventolux::ElevationCategory::Low;
    if (window == "high") return ventolux::ElevationCategory::High;
    return ventolux::ElevationCategory::Mid;
}

// The one-letter suffix of the names of controls that every window has.
inline QString suffixOf(const QString& window) { return window.left(1); }

// A complete profile per window, in chain order: levels veering and
// strengthening with height, two storms, CAPE.
inline QStringList sampleTexts(const QString& window) {
    QStringList levels{"180", "10", "200", "20", "220", "30", "240", "35", "250", "40", "260", "45", "265", "50"};
    if (window == "high") levels.remove(12, 2);
    return levels + QStringList{"240", "25", "260", "30", "2500"};
}

inline void typeProfile(const QWidget* window, const QString& name, const QStringList& texts) {
    const QStringList names = chainFieldNames(name);
    for (int i = 0; i < names.size(); ++i) typeInto(field(window, names[i]), texts[i]);
}

// Types the window's sample profile, then presses Calculate that many times.
inline void calculateTimes(QWidget& window, const QString& name, int times) {
    typeProfile(&window, name, sampleTexts(name));
    for (int i = 0; i < times; ++i) click(&window, "calculate" + suffixOf(name));
}

inline QStringList fieldTexts(const QWidget* window, const QString& name) {
    QStringList texts;
    for (const QString& fieldName : chainFieldNames(name)) texts << field(window, fieldName)->text();
    return texts;
}

// What the engine makes of these texts: the window must append exactly these lines.
inline ventolux::ResultsReport engineReport(const QString& window, const QStringList& texts) {
    std::vector<std::string> chain;
    for (const QString& text : texts) chain.push_back(text.toStdString());
    ventolux::CalculateOutcome outcome;
    ventolux::calculate(ventolux::profileFromChain(categoryOf(window), chain), outcome);
    if (outcome.status != ventolux::CalculateStatus::Done) qFatal("sample profile refused");
    return outcome.report;
}

inline QStringList toStringList(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines) result << QString::fromStdString(line);
    return result;
}

// The window's two lists hold exactly the engine's report of these texts, in order.
inline void compareWithEngineReport(const QStringList& results, const QStringList& fixedWidth, const QString& window,
                                    const QStringList& texts) {
    const ventolux::ResultsReport report = engineReport(window, texts);
    QCOMPARE(results, toStringList(report.resultsLines.toStrings()));
    QCOMPARE(fixedWidth, toStringList(report.fixedWidthLines.toStrings()));
}

inline void showAndActivate(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Drags files (or other data) over a widget and drops them there, as the
// window system delivers a drop: enter, move, drop. Returns whether the
// widget accepted the drag.
inline bool dropOn(QWidget* target, const QMimeData& data) {
    const QPoint spot = target->rect().center();
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// A file manager's drag: the files' URLs and their paths as plain text.
inline bool dropFiles(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    data.setText(paths.join('\n'));
    return dropOn(target, data);
}

// Clicks through the menu bar and drop-downs with the mouse, as the user does.
inline void clickMenuPath(ventolux::CalculatorWindow& window, const QStringList& path) {
    QWidget* current = window.menuBar();
    for (const QString& name : path) {
        QAction* action = nullptr;
        if (auto* menu = window.findChild<QMenu*>(name)) {
            action = menu->menuAction();
        } else {
            action = control<QAction>(&window, name);
        }
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(current)) place = bar->actionGeometry(action);
        if (auto* menu = qobject_cast<QMenu*>(current)) place = menu->actionGeometry(action);
        QVERIFY2(place.isValid(), qPrintable(name));
        QTest::mouseClick(current, Qt::LeftButton, {}, place.center());
        if (QMenu* opened = action->menu()) {
            QTRY_VERIFY(opened->isVisible());
            current = opened;
        }
    }
}

}  // namespace calculator_test
