#pragma once
// Helpers for the shell's window tests: finding windows by object name the
// way a user sees them, typing with real key events, letting deferred
// deletions happen.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "fonts.hpp"

namespace shell_test {

// Runs the deletions windows asked for with deleteLater().
inline void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The existing top-level window of that object name, or nullptr; windows
// waiting for their deferred deletion are deleted first.
inline QWidget* topLevel(const QString& name) {
    settleDeletes();
    QWidget* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != name) continue;
        if (found) QTest::qFail("two top-level windows share one name", __FILE__, __LINE__);
        found = widget;
    }
    return found;
}

inline bool isShown(const QString& name) {
    QWidget* window = topLevel(name);
    return window && window->isVisible();
}

// Replaces the field's text by typing, as a user would: select all, type.
inline void typeInto(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

inline void pressEnter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

// What closing the last window does while the tests run: as in the program,
// whose registry alone ends it, or Qt's default.
enum class LastWindowClosed { KeepsRunning, Quits };

// The test's main(): the program's font installed, then every test function.
template <typename Test>
int runTests(int argc, char** argv, LastWindowClosed lastWindowClosed) {
    QApplication app(argc, argv);
    ventolux::installProgramFont(app);
    if (lastWindowClosed == LastWindowClosed::KeepsRunning) app.setQuitOnLastWindowClosed(false);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace shell_test
