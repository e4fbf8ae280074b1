#pragma once
// The chooser "Elevation": three option buttons for the Elevation category,
// "Continue" and a second button reading "Cancel" or, after the visible
// calculator window was closed, "Exit". It decides nothing itself: both
// buttons and its own close control are reported to whoever owns it.

#include <QWidget>

#include "wind_profile.hpp"

class QPushButton;
class QRadioButton;

class ElevationChooser : public QWidget {
    Q_OBJECT
public:
    explicit ElevationChooser(QWidget* parent = nullptr);

    // The category of the selected option, tested in the order Low, Mid, High.
    ventolux::ElevationCategory selectedCategory() const;

    // After the visible calculator window was closed the button reads "Exit".
    void offerExit();

signals:
    void continueClicked(ventolux::ElevationCategory category);
    // Command1, or the window's close control, which acts the same way.
    void command1Clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QRadioButton* options_[3];
    QPushButton* command1_;
};
