// What the Skew-T costs: one 800 x 800 diagram analysed and drawn, drawn and
// encoded as PNG, and ventolux-skewt turning sounding files into pictures
// (diagrams per second, start-up and every file written included). Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fonts.hpp"
#include "skewt_painter.hpp"
#include "sounding/analysis.hpp"

namespace {

using namespace ventolux;

const std::string CAPPED = std::string(VENTOLUX_EXAMPLES_DIR) + "/capped.txt";

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sounding read and analysed: what a new load costs before drawing.
void BM_Analyse(benchmark::State& state) {
    const std::string text = readWhole(CAPPED);
    for (auto _ : state) benchmark::DoNotOptimize(analyseSoundingText(text));
}
BENCHMARK(BM_Analyse)->Unit(benchmark::kMicrosecond);

// One diagram of the tool's default size drawn, not encoded.
void BM_Render(benchmark::State& state) {
    const SoundingAnalysis analysis = analyseSoundingText(readWhole(CAPPED));
    for (auto _ : state) benchmark::DoNotOptimize(renderSkewT(analysis, ParcelKind::SurfaceBased));
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

// One diagram drawn and encoded as PNG as the tool writes it, in process.
void BM_RenderAndEncode(benchmark::State& state) {
    const SoundingAnalysis analysis = analyseSoundingText(readWhole(CAPPED));
    for (auto _ : state) {
        const QImage image = renderSkewT(analysis, ParcelKind::SurfaceBased);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 80);  // as savePng writes it
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderAndEncode)->Unit(benchmark::kMillisecond);

// ventolux-skewt as a process on `range(0)` sounding files (the five
// examples over and over): diagrams per second, start-up included.
void BM_ToolDiagramsPerSecond(benchmark::State& state) {
    const QTemporaryDir dir;
    std::string command =
        std::string("'") + VENTOLUX_SKEWT_TOOL + "' --output '" + dir.filePath("pictures").toStdString() + "'";
    const char* const names[] = {"capped", "elevated", "saturated", "dry-microburst", "winter"};
    for (int i = 0; i < state.range(0); ++i) {
        const std::string file = dir.filePath(QStringLiteral("s%1.txt").arg(i)).toStdString();
        std::filesystem::copy_file(std::string(VENTOLUX_EXAMPLES_DIR) + "/" + names[i % 5] + ".txt", file);
        command += " '" + file + "'";
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ventolux-skewt failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToolDiagramsPerSecond)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
