// Time from a click on Calculate to the refusal's message box painted, with a
// long text pasted into one speed field of a real middle calculator window.
// Run it on an X server (Xvfb).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "calculator_window.hpp"
#include "fonts.hpp"
#include "typed_mid_window.hpp"

namespace {

// Notes the elapsed time when a message box has been painted, then closes it.
class MessageBoxProbe : public QObject {
public:
    explicit MessageBoxProbe(const QElapsedTimer& timer) : m_timer(timer) {}
    qint64 paintedAtNs = -1;
    QString text;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Paint && paintedAtNs < 0) {
            // After this paint event has been handled and flushed.
            QTimer::singleShot(0, box, [this, box] {
                paintedAtNs = m_timer.nsecsElapsed();
                text = box->text();
                box->done(QMessageBox::Ok);
            });
        }
        return false;
    }

private:
    const QElapsedTimer& m_timer;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ventolux::installProgramFont(app);
    ventolux::CalculatorWindow* window = ventolux::bench::showTypedMidWindow();
    if (window == nullptr) return 1;
    auto* speed = window->findChild<QLineEdit*>("s85m");
    auto* calculate = window->findChild<QPushButton*>("calculatem");

    QElapsedTimer timer;
    MessageBoxProbe probe(timer);
    app.installEventFilter(&probe);
    const int rounds = 20;
    // Unfocused: the text set while the field has no focus. Pasted: the field
    // has the focus and its cursor after the pasted text, as after Ctrl+V, so
    // the click on Calculate also takes the focus from it.
    for (const bool pasted : {false, true})
        for (const int length : {10, 1 << 20, 4 << 20, 16 << 20}) {
            // Words of varied letters and blanks, as a pasted page holds.
            QString text;
            text.reserve(length);
            const QString words = QStringLiteral("wind 850 mb speed Omaha 1900Z veering shear ");
            while (text.size() < length) text += words;
            text.truncate(length);
            speed->setText(text);
            // The field lays its new text out when next painted: not part of the click.
            QTest::qWait(100);
            std::vector<double> millis;
            for (int round = 0; round < rounds; ++round) {
                if (pasted) {
                    speed->setFocus(Qt::OtherFocusReason);
                    speed->end(false);
                    QTest::qWait(20);
                }
                probe.paintedAtNs = -1;
                timer.start();
                QTest::mouseClick(calculate, Qt::LeftButton);
                if (probe.paintedAtNs < 0) {
                    std::fprintf(stderr, "no message box was painted\n");
                    return 1;
                }
                millis.push_back(probe.paintedAtNs / 1e6);
            }
            std::sort(millis.begin(), millis.end());
            std::printf(
                "  %s %9d characters: median %.1f ms, 90th percentile %.1f ms, max %.1f ms; message of %lld "
                "characters\n",
                pasted ? "pasted   " : "unfocused", length, millis[millis.size() / 2], millis[millis.size() * 9 / 10],
                millis.back(), static_cast<long long>(probe.text.size()));
        }
    delete window;
    return 0;
}
