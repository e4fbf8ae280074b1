// What a forecaster waits for in the hodograph: the picture redrawn after a
// field edit in a calculator window, one picture drawn and encoded as PNG,
// and ventolux-hodograph turning profile lines into files. Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "calculator_window.hpp"
#include "fonts.hpp"
#include "hodograph_output.hpp"
#include "hodograph_painter.hpp"
#include "hodograph_window.hpp"
#include "pictures/hodograph_geometry.hpp"

namespace {

using namespace ventolux;

const char* const MID_FIELDS[] = {"dblm",    "sblm",    "d85m",     "s85m",     "d80m", "s80m", "d70m",
                                  "s70m",    "d60m",    "s60m",     "d50m",     "s50m", "d40m", "s40m",
                                  "stormdm", "stormsm", "stormd2m", "storms2m", "capem"};
const char* const MID_TEXTS[] = {"160", "15", "190", "25", "210", "30",   "240", "35", "250", "45",
                                 "255", "50", "260", "60", "240", "28.5", "250", "20", "2500"};
const std::string HIGH_LINE = "150 15 190 30 220 40 240 45 250 55 260 65 240 25 250 35 3000";

WindProfile veeringMid() {
    std::vector<std::string> texts(std::begin(MID_TEXTS), std::end(MID_TEXTS));
    return profileFromChain(ElevationCategory::Mid, texts);
}

// One edit of the 700 mb speed in a shown window, the hodograph's refresh that
// the edit triggers, and the picture painted at once (repaint, not update).
void BM_RepaintAfterFieldEdit(benchmark::State& state) {
    CalculatorWindow calculator(ElevationCategory::Mid);
    for (int i = 0; i < 19; ++i) calculator.findChild<QLineEdit*>(MID_FIELDS[i])->setText(MID_TEXTS[i]);
    calculator.show();
    calculator.findChild<QAction*>("mnuHodograph")->trigger();
    auto* hodograph = calculator.findChild<HodographWindow*>();
    auto* picture = hodograph->findChild<QWidget*>("picture");
    QApplication::processEvents();
    QLineEdit* speed = calculator.findChild<QLineEdit*>("s70m");
    bool odd = false;
    for (auto _ : state) {
        speed->setText(odd ? QStringLiteral("35") : QStringLiteral("36"));
        odd = !odd;
        picture->repaint();
    }
    state.counters["picture_px"] = picture->width() * picture->height();
}
BENCHMARK(BM_RepaintAfterFieldEdit)->Unit(benchmark::kMicrosecond);

// The geometry alone: what each edit costs before any painting.
void BM_Geometry(benchmark::State& state) {
    const WindProfile profile = veeringMid();
    for (auto _ : state) benchmark::DoNotOptimize(hodographGeometry(profile));
}
BENCHMARK(BM_Geometry)->Unit(benchmark::kMicrosecond);

// One picture of the tool's default size drawn, not encoded.
void BM_Render(benchmark::State& state) {
    const HodographGeometry geometry = hodographGeometry(veeringMid());
    for (auto _ : state) benchmark::DoNotOptimize(renderHodograph(geometry));
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

// One picture of the tool's default size drawn and encoded as PNG, in process.
void BM_RenderAndEncode(benchmark::State& state) {
    const HodographGeometry geometry = hodographGeometry(veeringMid());
    for (auto _ : state) benchmark::DoNotOptimize(encodePng(renderHodograph(geometry)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderAndEncode)->Unit(benchmark::kMillisecond);

// The encoding alone, as savePng does it and, beside it, the toolkit's own
// PNG writer at its fastest level (its adaptive row filters are the cost).
void BM_EncodePng(benchmark::State& state) {
    const QImage image = renderHodograph(hodographGeometry(veeringMid()));
    qsizetype size = 0;
    for (auto _ : state) size = encodePng(image)->size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_EncodePngToolkit(benchmark::State& state) {
    const QImage image = renderHodograph(hodographGeometry(veeringMid()));
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 80);
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodePngToolkit)->Unit(benchmark::kMillisecond);

// ventolux-hodograph as a process on a file of `range(0)` profile lines:
// pictures per second including its start-up and every file written.
void BM_ToolPicturesPerSecond(benchmark::State& state) {
    const QTemporaryDir dir;
    const std::string input = dir.filePath("profiles.txt").toStdString();
    {
        std::ofstream out(input);
        for (int i = 0; i < state.range(0); ++i) out << HIGH_LINE << "\n";
    }
    const std::string command = std::string("'") + VENTOLUX_HODOGRAPH_TOOL + "' --category high --output '" +
                                dir.filePath("pictures").toStdString() + "' '" + input + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ventolux-hodograph failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToolPicturesPerSecond)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    installProgramFont(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
