// The floor of the start-up comparison: the least a Qt Widgets program does
// to put one small window with a few controls on the screen.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(258, 172);
    QPushButton button(QStringLiteral("Continue"), &window);
    button.setGeometry(32, 136, 121, 25);
    window.move(268, 204);
    window.show();
    return app.exec();
}
