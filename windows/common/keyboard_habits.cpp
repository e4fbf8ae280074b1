#include "keyboard_habits.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ventolux {

namespace {

bool isEnter(const QKeyEvent* key) {
    const bool enterKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return enterKey && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The program's own push buttons are never default buttons; the buttons of
// message boxes are, and keep the dialog's own Enter handling.
QPushButton* ownPushButton(QObject* watched) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || button->autoDefault() || button->isDefault()) return nullptr;
    return button;
}

bool pressEnterOnButton(QObject* watched, const QKeyEvent* key) {
    QPushButton* button = ownPushButton(watched);
    if (button == nullptr || !isEnter(key) || !button->isEnabled()) return false;
    button->click();
    return true;
}

// The toolkit's styles draw the focus of a button only once the keyboard has
// moved the focus in that window; the Enter chain and the window's first focus
// count as keyboard moves here, a mouse click does not.
void showButtonFocus(QObject* watched, const QFocusEvent* focus) {
    QPushButton* button = ownPushButton(watched);
    if (button == nullptr || focus->reason() == Qt::MouseFocusReason || focus->reason() == Qt::PopupFocusReason) return;
    button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    button->update();
}

QMenuBar* menuBarOf(QWidget* window) {
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    if (mainWindow == nullptr) return nullptr;
    auto* bar = qobject_cast<QMenuBar*>(mainWindow->menuWidget());
    return bar != nullptr && bar->isVisible() ? bar : nullptr;
}

// The window of a plain F10 key event that has a menu bar, or nullptr.
QWidget* f10MenuWindow(QObject* watched, const QKeyEvent* key) {
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier) return nullptr;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || menuBarOf(widget->window()) == nullptr) return nullptr;
    return widget->window();
}

// The menu bar enters its keyboard mode on a lone Alt press and release
// delivered to its window; F10 hands it exactly that, the only public way in.
void enterMenuBar(QWidget* window) {
    QKeyEvent altPress(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &altPress);
    QCoreApplication::sendEvent(window, &altRelease);
}

bool isTextField(QObject* watched) {
    return qobject_cast<QLineEdit*>(watched) != nullptr || qobject_cast<QPlainTextEdit*>(watched) != nullptr ||
           qobject_cast<QTextEdit*>(watched) != nullptr;
}

bool isStandardShortcut(const QKeyEvent* key) {
    for (int standard = QKeySequence::HelpContents; standard <= QKeySequence::Cancel; ++standard)
        if (key->matches(static_cast<QKeySequence::StandardKey>(standard))) return true;
    return false;
}

// A character typed with Alt or Ctrl held is a command the program does not
// have, not text.
bool ignoreCommandCharacter(QObject* watched, const QKeyEvent* key) {
    if (!isTextField(watched) || !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    return !isStandardShortcut(key);
}

}  // namespace

bool KeyboardHabits::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (f10MenuWindow(watched, key) != nullptr) {
                f10Pressed_ = true;
                return true;
            }
            f10Pressed_ = false;
            return pressEnterOnButton(watched, key) || ignoreCommandCharacter(watched, key);
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            QWidget* window = f10MenuWindow(watched, key);
            if (window == nullptr) return false;
            if (f10Pressed_ && !key->isAutoRepeat()) enterMenuBar(window);
            f10Pressed_ = false;
            return true;
        }
        case QEvent::FocusIn: showButtonFocus(watched, static_cast<QFocusEvent*>(event)); return false;
        default: return false;
    }
}

void installKeyboardHabits(QApplication& app) {
    if (app.findChild<KeyboardHabits*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) return;
    app.installEventFilter(new KeyboardHabits(&app));
}

}  // namespace ventolux
