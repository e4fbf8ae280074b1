#pragma once
// The keyboard habits of the desktop the layouts were drawn for, given to
// every window of the program by one application-wide event filter:
// - Enter and keypad Enter on a focused push button click it, and a push
//   button that took the focus without the mouse shows it has the focus;
// - F10 puts the focus on the window's menu bar (a lone Alt press does so
//   through the menu bar itself); arrows, Enter and Escape then work there;
// - a text field ignores characters typed with Alt or Ctrl held, while its
//   standard editing shortcuts (copy, paste, undo, ...) keep working.
// No button becomes a default or cancel button and no access keys or
// shortcuts are added.

#include <QObject>

class QApplication;

namespace ventolux {

class KeyboardHabits : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F10 acts when it is released, as the menu bar's own Alt does, so that
    // no later key release takes away what the menu bar shows.
    bool f10Pressed_ = false;
};

// Installs the habits on the whole application, once.
void installKeyboardHabits(QApplication& app);

}  // namespace ventolux
