// ventolux-parameters-shot DIR NAME low|mid|high FILE [SECONDS]
// Loads the sounding FILE into the calculator of that category, as a paste
// does, and writes DIR/NAME.png, its Tools > Sounding parameters window, and
// DIR/NAME-message.png, the load message. With SECONDS the windows stay on
// the screen that long afterwards, for a look at the whole screen.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include "calculator_window.hpp"
#include "fonts.hpp"

using namespace ventolux;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installProgramFont(app);
    const QStringList args = app.arguments();
    const std::optional<ElevationCategory> category =
        args.size() >= 5 ? categoryFromName(args[3].toStdString()) : std::nullopt;
    if (args.size() < 5 || args.size() > 6 || !category) {
        QTextStream(stderr) << "usage: ventolux-parameters-shot DIR NAME low|mid|high FILE [SECONDS]\n";
        return 2;
    }
    const QDir out(args[1]);
    const QString name = args[2];
    QFile file(args[4]);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << args[4] << "\n";
        return 2;
    }
    const QByteArray content = file.readAll();
    const int holdMs = args.size() == 6 ? args[5].toInt() * 1000 : 0;

    auto* window = new CalculatorWindow(*category);
    window->show();
    int status = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        if (!box->grab().save(out.filePath(name + "-message.png"))) QTextStream(stderr) << "cannot write the message\n";
        box->accept();
        QTimer::singleShot(0, window, [&] {
            window->findChild<QAction*>(QStringLiteral("mnuSoundingParameters"))->trigger();
            QTimer::singleShot(300, window, [&] {
                QWidget* parameters = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName().startsWith("parameters") && top->isVisible()) parameters = top;
                if (parameters == nullptr) {
                    QTextStream(stderr) << "no parameters window\n";
                } else if (!parameters->grab().save(out.filePath(name + ".png"))) {
                    QTextStream(stderr) << "cannot write " << name << ".png\n";
                } else {
                    status = 0;
                }
                QTimer::singleShot(holdMs, &app, [&app] { app.exit(0); });
            });
        });
    });
    poll.start(20);
    QTimer::singleShot(0, window, [&] { window->loadSoundingText(QFileInfo(args[4]).fileName(), content); });
    QTimer::singleShot(20000 + holdMs, &app, [&app] {
        QTextStream(stderr) << "the windows did not appear\n";
        app.exit(1);
    });
    const int loop = app.exec();
    delete window;
    return loop != 0 ? loop : status;
}
