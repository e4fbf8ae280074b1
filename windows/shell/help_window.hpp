#pragma once
// The help window "help": the program's title card over the tornado picture,
// with "Information" (asks for the information window) and "Close".

#include <QPixmap>
#include <QWidget>

namespace ventolux {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

signals:
    void informationRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace ventolux
