// ventolux-calculator-shots DIR [--screen]
// Fills each calculator window with a sample profile, calculates, and writes
// DIR/low.png, DIR/middle.png and DIR/high.png (the window drawn by itself).
// With --screen each window is also shown and the whole screen is captured to
// DIR/screen-<name>.png, to see its position and frame under a real X server.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include "calculator_layout.hpp"
#include "calculator_window.hpp"
#include "fonts.hpp"

using namespace ventolux;

namespace {

// A veering, strengthening profile, surface first, then the storms and CAPE.
const QStringList SAMPLE_LEVELS{"150", "10",  "180", "25",  "200", "30",  "220",
                                "35",  "240", "40",  "250", "45",  "255", "50"};
const QStringList SAMPLE_TAIL{"240", "25", "260.5", "30", "2500"};

void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installProgramFont(app);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: ventolux-calculator-shots DIR [--screen]\n";
        return 2;
    }
    const QDir dir(args[1]);
    const bool screen = args.contains(QStringLiteral("--screen"));

    for (const ElevationCategory category : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        const CalculatorLayout& layout = calculatorLayout(category);
        auto* window = new CalculatorWindow(category);
        const int levelTexts = 2 * levelCount(category);
        const QStringList texts = SAMPLE_LEVELS.mid(0, levelTexts) + SAMPLE_TAIL;
        for (int i = 0; i < layout.fieldNames.size(); ++i)
            window->findChild<QLineEdit*>(layout.fieldNames[i])->setText(texts[i]);
        window->findChild<QPushButton*>(layout.calculateName)->click();

        if (screen) {
            window->show();
            wait(800);
            window->screen()->grabWindow(0).save(dir.filePath(QStringLiteral("screen-%1.png").arg(layout.windowName)));
        }
        const QString path = dir.filePath(layout.windowName + QStringLiteral(".png"));
        if (!window->grab().save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        window->close();
    }
    return 0;
}
