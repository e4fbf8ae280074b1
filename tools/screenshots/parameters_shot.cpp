// ventolux-parameters-shot DIR NAME low|mid|high FILE [SECONDS]
// Loads the sounding FILE into the calculator of that category, as a paste
// does, and writes DIR/NAME.png, its Tools > Sounding parameters window,
// DIR/NAME-message.png, the load message, and DIR/NAME-hodograph.png and
// DIR/NAME-skewt.png, its Tools > Hodograph and Tools > Skew-T windows. With
// SECONDS the windows stay on the screen that long afterwards, for a look at
// the whole screen.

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
            // Each Tools window in turn, grabbed once it has been shown a moment.
            const QList<std::pair<QString, QString>> shots{
                {QStringLiteral("mnuSoundingParameters"), QStringLiteral("parameters")},
                {QStringLiteral("mnuHodograph"), QStringLiteral("hodograph")},
                {QStringLiteral("mnuSkewT"), QStringLiteral("skewt")}};
            status = 0;
            for (qsizetype i = 0; i < shots.size(); ++i) {
                QTimer::singleShot(int(i) * 400, window, [&, i, shots] {
                    window->findChild<QAction*>(shots[i].first)->trigger();
                    QTimer::singleShot(300, window, [&, i, shots] {
                        QWidget* shown = nullptr;
                        for (QWidget* top : QApplication::topLevelWidgets())
                            if (top->objectName().startsWith(shots[i].second) && top->isVisible()) shown = top;
                        const QString file = name + (i == 0 ? QString() : "-" + shots[i].second) + ".png";
                        if (shown == nullptr) {
                            QTextStream(stderr) << "no " << shots[i].second << " window\n";
                            status = 1;
                        } else if (!shown->grab().save(out.filePath(file))) {
                            QTextStream(stderr) << "cannot write " << file << "\n";
                            status = 1;
                        }
                        if (i + 1 == shots.size()) QTimer::singleShot(holdMs, &app, [&app] { app.exit(0); });
                    });
                });
            }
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
