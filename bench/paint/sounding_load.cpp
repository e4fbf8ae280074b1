// Time of one sounding load in a real window of the middle calculator: from
// a file dropped on the window to its message on screen, with every field
// filled (the file read, the engine's load with its CAPE, the fields
// written, the message box built and shown). Run it on an X server (Xvfb)
// or the offscreen platform: ventolux-bench-sounding-load FILE [ROUNDS]
#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "calculator_window.hpp"
#include "fonts.hpp"
#include "sounding/load.hpp"

namespace {

// Notes when a message box is shown and closes it, as the user would.
class MessageProbe : public QObject {
public:
    bool shown = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shown = true;
                QTimer::singleShot(0, box, &QMessageBox::accept);
            }
        }
        return false;
    }
};

void dropFile(QWidget* window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint spot = window->rect().center();
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

void printFigures(const char* what, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    std::printf("  %s: %zu rounds, median %.0f us, 90th percentile %.0f us, max %.0f us\n", what, micros.size(),
                micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ventolux::installProgramFont(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ventolux-bench-sounding-load FILE [ROUNDS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;

    auto* window = new ventolux::CalculatorWindow(ventolux::ElevationCategory::Mid);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the calculator window was never exposed\n");
        return 1;
    }
    auto* clearAll = window->findChild<QPushButton*>("resetm");
    auto* surface = window->findChild<QLineEdit*>("dblm");
    auto* cape = window->findChild<QLineEdit*>("capem");  // the last field a load writes
    MessageProbe probe;
    app.installEventFilter(&probe);

    QElapsedTimer timer;
    std::vector<double> filledMicros;
    QObject::connect(cape, &QLineEdit::textChanged, [&] {
        if (!cape->text().isEmpty()) filledMicros.push_back(timer.nsecsElapsed() / 1000.0);
    });
    std::vector<double> windowMicros;
    for (int round = 0; round < rounds; ++round) {
        QTest::mouseClick(clearAll, Qt::LeftButton);
        QCoreApplication::processEvents();
        probe.shown = false;
        timer.start();
        dropFile(window, path);
        while (!probe.shown) QCoreApplication::processEvents(QEventLoop::AllEvents);
        windowMicros.push_back(timer.nsecsElapsed() / 1000.0);
        while (QApplication::activeModalWidget() != nullptr) QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (surface->text().isEmpty()) {
            std::fprintf(stderr, "the sounding did not fill the window (refused?)\n");
            return 1;
        }
    }
    printFigures("drop to every field filled", filledMicros);
    printFigures("drop to message shown", windowMicros);

    // The engine's share of it: the same text through loadSounding alone.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray content = file.readAll();
    std::vector<double> engineMicros;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        const auto load =
            ventolux::loadSounding(std::string_view(content.constData(), static_cast<std::size_t>(content.size())),
                                   ventolux::ElevationCategory::Mid);
        engineMicros.push_back(timer.nsecsElapsed() / 1000.0);
        if (!load.loaded()) return 1;
    }
    printFigures("loadSounding alone", engineMicros);
    delete window;
    return 0;
}
