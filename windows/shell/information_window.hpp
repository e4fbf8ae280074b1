#pragma once
// The information window "information": two option buttons choose which
// fixed text the box Text1 shows. "Close" discards the window; the menu bar
// entry mnuExit only hides it.

#include <QMainWindow>
#include <QString>

class QPlainTextEdit;
class QRadioButton;

namespace ventolux {

class InformationWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit InformationWindow(QWidget* parent = nullptr);

    // The text of Text1 as the program holds it: its lines joined by CR LF.
    // The box itself keeps one paragraph per line, which is how it shows
    // them; a line break typed by the user is a CR LF here too.
    QString text() const;

private:
    void showLinesIfSelected(QRadioButton* option, const QString& textWithCrLf);

    QPlainTextEdit* text1_;
};

}  // namespace ventolux
