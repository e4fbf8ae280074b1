#pragma once
// One calculator window (low, middle or high), built from its category's
// layout table. It holds the field texts and the two results lists; it asks
// the shell to open other windows and never owns them.

#include <QMainWindow>
#include <QString>

#include "wind_profile.hpp"

class CalculatorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CalculatorWindow(ventolux::ElevationCategory category, QWidget* parent = nullptr);

    ventolux::ElevationCategory category() const;

signals:
    // A menu item asks for another window by its object name: "Elevation",
    // "qmax", "sr500", "tornadic", "BRNform", "EHIform", "Wind", "help".
    void openRequested(const QString& windowName);
    // The user is closing this window; emitted before it is destroyed.
    void closing();
    // File > Exit: end the program at once, no close events, no chooser.
    void exitRequested();
};
