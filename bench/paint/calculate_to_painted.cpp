// Time from a click on Calculate to the report painted in the Results list,
// on a real window of the middle calculator. Run it on an X server (Xvfb).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "calculator_window.hpp"
#include "fonts.hpp"
#include "typed_mid_window.hpp"

namespace {

// Notes when the watched widget has been painted.
class PaintProbe : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void waitForPaint(PaintProbe& probe) {
    while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Let the paint event itself finish and the backing store flush.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ventolux::installProgramFont(app);
    ventolux::CalculatorWindow* window = ventolux::bench::showTypedMidWindow();
    if (window == nullptr) return 1;
    auto* calculate = window->findChild<QPushButton*>("calculatem");
    auto* clear = window->findChild<QPushButton*>("Command1m");
    auto* results = window->findChild<QListWidget*>("outputm");

    PaintProbe probe;
    results->viewport()->installEventFilter(&probe);
    const int rounds = 300;
    std::vector<double> micros;
    for (int round = 0; round < rounds; ++round) {
        probe.painted = false;
        QTest::mouseClick(clear, Qt::LeftButton);
        waitForPaint(probe);

        probe.painted = false;
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(calculate, Qt::LeftButton);
        waitForPaint(probe);
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("  %d rounds: median %.0f us, 90th percentile %.0f us, max %.0f us (%d lines in the list)\n", rounds,
                micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back(), results->count());
    delete window;
    return 0;
}
