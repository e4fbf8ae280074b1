#pragma once
// The chooser "Elevation": three option buttons for the Elevation category,
// "Continue" and a second button (object name Command1) reading "Cancel" or,
// after the visible calculator window was closed, "Exit". It decides nothing
// itself: both buttons and its own close control are reported to whoever
// owns it.

#include <QWidget>

#include "text/wind_profile.hpp"

class QPushButton;
class QRadioButton;

namespace ventolux {

class ElevationChooser : public QWidget {
    Q_OBJECT
public:
    explicit ElevationChooser(QWidget* parent = nullptr);

    // The category of the selected option, tested in the order Low, Mid, High.
    ElevationCategory selectedCategory() const;

    // After the visible calculator window was closed the button reads "Exit".
    void offerExit();

signals:
    void continueClicked(ventolux::ElevationCategory category);
    // "Cancel" (or "Exit"), or the window's close control, which acts the same way.
    void cancelClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QRadioButton* options_[3];
    QPushButton* cancel_;
};

}  // namespace ventolux
