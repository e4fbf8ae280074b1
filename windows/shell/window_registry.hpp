#pragma once
// Owns every top-level window of the program by its object name: the chooser
// "Elevation", the calculators "low", "middle", "high", the converter "Wind",
// the five guidance windows, "help", "information" and the user guide
// "guide". Each exists at most
// once; show() creates on demand, hide() keeps the content, a window the
// user closes destroys itself and is forgotten. Windows never reach
// each other: their requests arrive here as signals (a calculator asking for
// a sounding to be loaded into the calculator of another category among them).

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "text/wind_profile.hpp"

class QWidget;

namespace ventolux {

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    explicit WindowRegistry(QObject* parent = nullptr);
    // Deletes every window it made that still exists.
    ~WindowRegistry() override;

    // Every name show() knows.
    static QStringList windowNames();

    // Makes the window visible, creating it first if it does not exist, and
    // brings it back from minimised, raised and active; its content stays as
    // it is. nullptr for an unknown name or once the program is ending.
    QWidget* show(const QString& name);
    // Hides the window if it exists; a window that does not exist stays absent.
    void hide(const QString& name);
    // The live window of that name, or nullptr.
    QWidget* window(const QString& name) const;

    // "Continue" on the chooser: show the chosen calculator, then hide the
    // other two, then destroy the chooser.
    void applyCategory(ElevationCategory category);
    // "Cancel"/"Exit" on the chooser (or its close control): only the chooser
    // goes when a calculator is visible, otherwise the program ends.
    void cancelChooser();
    // Hides and destroys every window, then calls the quit hook once.
    void endProgram();

    // What ending the program finally does; QCoreApplication::exit(0) unless
    // replaced (tests replace it to stay alive).
    void setQuitHook(std::function<void()> hook);

private:
    QWidget* create(const QString& name);
    void wire(QWidget* window);
    void forget(QObject* window);
    void destroyWindow(const QString& name);
    void calculatorClosing();
    bool anyCalculatorVisible() const;

    QMap<QString, QPointer<QWidget>> windows_;
    // Every window ever made here, so none outlives the registry.
    std::vector<QPointer<QWidget>> made_;
    std::function<void()> quitHook_;
    bool ending_ = false;
};

}  // namespace ventolux
