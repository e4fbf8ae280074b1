// ventolux-sounding-shot DIR FILE
// Drops the sounding FILE on the Mid calculator window, as a user drops it
// from a file manager, and writes DIR/sounding.png: the window with its fields
// filled and, at its lower right, the message that tells what was loaded.

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include "calculator_window.hpp"
#include "fonts.hpp"

using namespace ventolux;

namespace {

void dropFile(QWidget* window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint spot = window->rect().center();
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

// The window with the message box drawn where it stands over it.
QPixmap windowWithMessage(QWidget* window, QMessageBox* box) {
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    const QPoint place = box->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    painter.drawPixmap(place, box->grab());
    // A thin edge stands in for the frame a window manager would draw.
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(QRect(place, box->size()).adjusted(0, 0, -1, -1));
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installProgramFont(app);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: ventolux-sounding-shot DIR FILE\n";
        return 2;
    }
    const QString out = QDir(args[1]).filePath(QStringLiteral("sounding.png"));

    auto* window = new CalculatorWindow(ElevationCategory::Mid);
    window->show();
    int status = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        // Lower right, over the Results list and clear of the filled fields
        // and of Calculate, which holds the focus.
        box->move(
            window->mapToGlobal(QPoint(window->width() - box->width() - 4, window->height() - box->height() - 4)));
        if (box->icon() != QMessageBox::Information) {
            QTextStream(stderr) << "the sounding was refused: " << box->text() << "\n";
        } else if (!windowWithMessage(window, box).save(out)) {
            QTextStream(stderr) << "cannot write " << out << "\n";
        } else {
            status = 0;
        }
        box->accept();
        QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    poll.start(20);
    QTimer::singleShot(0, window, [window, path = args[2]] { dropFile(window, path); });
    QTimer::singleShot(10000, &app, [&app] {
        QTextStream(stderr) << "no message appeared\n";
        app.exit(1);
    });
    const int loop = app.exec();
    delete window;
    return loop != 0 ? loop : status;
}
