#pragma once
// The wind speed converter window "Wind": three fields (knots, m/s, mph);
// Enter in one fills the other two. It deletes itself when closed.

#include <QWidget>

class QLineEdit;

namespace ventolux {

class WindConverter : public QWidget {
    Q_OBJECT
public:
    explicit WindConverter(QWidget* parent = nullptr);

private:
    QLineEdit* knots_;
    QLineEdit* metersPerSecond_;
    QLineEdit* milesPerHour_;
};

}  // namespace ventolux
